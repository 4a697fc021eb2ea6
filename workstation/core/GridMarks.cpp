#include "GridMarks.h"

#include "DbfDataSet.h"
#include "MapState.h"
#include "Settings.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

TColor GridColor = clRed;

namespace {
// Text is placed by its top-left corner, as the labels are laid out from the corner.
void DrawTextAt(QPainter& painter, int x, int y, const QString& text)
{
    painter.drawText(QPointF(x, y + QFontMetrics(painter.font()).ascent()), text);
}

// The labels' font: the mark font's style in small Arial, in the grid colour.
QFont GridLabelFont()
{
    QFont font = PositionFont;
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(6);
    return font;
}

void PrepareGridPainter(QPainter& painter)
{
    painter.setPen(ToQColor(GridColor));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(GridLabelFont());
}
} // namespace

int GridSpacing(const QString& text, int maximum)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return 1;
    return std::clamp(value, 1, maximum);
}

QString MeridianLabel(int longitude)
{
    QString label = QString::number(std::abs(longitude));
    if (longitude > 0 && longitude < 180)
        label += QLatin1Char('E');
    else if (longitude < 0 && longitude > -180)
        label += QLatin1Char('W');
    return label;
}

QString ParallelLabel(int latitude)
{
    QString label = QString::number(std::abs(latitude));
    if (latitude > 0)
        label += QLatin1Char('N');
    else if (latitude < 0)
        label += QLatin1Char('S');
    return label;
}

void DrawMeridians(QImage& picture, int spacing)
{
    spacing = std::clamp(spacing, 1, MaxMeridianSpacing);
    QPainter painter(&picture);
    PrepareGridPainter(painter);
    const int southRow = RoundToPixel(MapScale * (MapCenterLat + 90.0L) + picture.height() / 2.0L);
    for (int longitude = -180; longitude < 180; longitude += spacing) {
        int32_t top = 0;
        int32_t x = 0;
        GeoToPixel(90.0L, longitude, top, x);
        painter.drawLine(x, top, x, southRow);
        DrawTextAt(painter, x + 1, 2, MeridianLabel(longitude));
    }
}

void DrawParallels(QImage& picture, int spacing)
{
    spacing = std::clamp(spacing, 1, MaxParallelSpacing);
    QPainter painter(&picture);
    PrepareGridPainter(painter);
    for (int latitude = -90; latitude <= 90; latitude += spacing) {
        int32_t y = 0;
        int32_t x = 0;
        GeoToPixel(latitude, 0.0L, y, x);
        painter.drawLine(0, y, picture.width(), y);
        DrawTextAt(painter, 2, y + 1, ParallelLabel(latitude));
    }
}

QString PositionMarkText(const QString& name, const QString& comment)
{
    return QStringLiteral("* ") + name.left(9) + QLatin1Char('(') + comment.left(20) + QLatin1Char(')');
}

void DrawPositionMark(QImage& picture, Real48 latitude, Real48 longitude, const QString& name,
                      const QString& comment)
{
    PositionMarkPainter(picture).draw(latitude, longitude, name, comment);
}

PositionMarkPainter::PositionMarkPainter(QImage& picture) : painter(std::make_unique<QPainter>(&picture))
{
    painter->setFont(PositionFont);
    painter->setPen(ToQColor(PositionFont.Color));
    painter->setBrush(Qt::NoBrush);
    ascent = QFontMetrics(painter->font()).ascent();
}

PositionMarkPainter::~PositionMarkPainter() = default;

void PositionMarkPainter::draw(Real48 latitude, Real48 longitude, const QString& name, const QString& comment)
{
    int32_t y = 0;
    int32_t x = 0;
    GeoToPixel(latitude, longitude, y, x);
    painter->drawText(QPointF(x - 2, y - 2 + ascent), PositionMarkText(name, comment));
}

void DrawAllPositions(QImage& picture, DbfDataSet& table, const std::function<void(int)>& progress)
{
    Real48 done = 0.0L;
    table.first();
    const int count = table.recordCount();
    PositionMarkPainter marks(picture);
    int shown = -1;
    for (int row = 0; row < count; ++row) {
        try {
            marks.draw(table.floatAt(row, 3), table.floatAt(row, 2), table.valueAt(row, 0),
                       table.valueAt(row, 1));
        } catch (...) {
            table.setRecNo(row);
            throw;
        }
        done = done + 100.0L / count;
        const int percent = static_cast<int>(std::nearbyint(done.toLongDouble()));
        if (progress && percent != shown)
            progress(percent);
        shown = percent;
    }
    if (count > 0)
        table.setRecNo(count - 1);
}
