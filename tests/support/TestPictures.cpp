/*
 * Turns pixels into sets of coordinates that a test can compare whole with an expected set.
 */
#include "TestPictures.h"

std::set<int> ColumnsOfColour(const QImage& picture, int row, QRgb colour, int from)
{
    std::set<int> columns;
    for (int x = from; x < picture.width(); ++x)
        if (picture.pixel(x, row) == colour)
            columns.insert(x);
    return columns;
}

std::set<int> RowsOfColour(const QImage& picture, int column, QRgb colour)
{
    std::set<int> rows;
    for (int y = 0; y < picture.height(); ++y)
        if (picture.pixel(column, y) == colour)
            rows.insert(y);
    return rows;
}

// Every(2, 9, 3) gives 2, 5 and 8. The step must be positive for the loop to end.
std::set<int> Every(int from, int to, int step)
{
    std::set<int> values;
    for (int v = from; v <= to; v += step)
        values.insert(v);
    return values;
}

std::array<QColor, 9> Layers()
{
    std::array<QColor, 9> colors;
    // Hues run from 40 to 320, all distinct. toRgb matters because QColor's comparison also looks
    // at the colour spec.
    for (int layer = 1; layer <= 8; ++layer)
        colors[size_t(layer)] = QColor::fromHsv(layer * 40, 255, 255).toRgb();
    return colors;
}
