#pragma once

#include <QColor>
#include <QImage>

#include <array>
#include <set>

// The columns of one row, from `from` on, that are exactly the colour.
std::set<int> ColumnsOfColour(const QImage& picture, int row, QRgb colour, int from = 0);
// The rows of one column that are exactly the colour.
std::set<int> RowsOfColour(const QImage& picture, int column, QRgb colour);
// from, from + step, ... up to to.
std::set<int> Every(int from, int to, int step);
// A colour of its own for each of the coastline's eight layers (index 0 unused).
std::array<QColor, 9> Layers();
