#pragma once

#include "Colors.h"
#include "Real48.h"

#include <QImage>
#include <QString>

#include <functional>

class DbfDataSet;

// Colour of grid lines and their labels; red at start, changed only by the grid dialog.
extern TColor GridColor;

// Spacing bounds of the grid dialog, in whole degrees.
constexpr int MaxMeridianSpacing = 90;
constexpr int MaxParallelSpacing = 180;

// A spacing as typed, brought into 1..maximum; a text that is not a whole number counts as 1.
int GridSpacing(const QString& text, int maximum);

// Labels of the grid lines: "180", "5W", "0", "5E"; "90S", "0", "45N".
QString MeridianLabel(int longitude);
QString ParallelLabel(int latitude);

// The grid, drawn into the picture with the map state's projection over what is there.
void DrawMeridians(QImage& picture, int spacing);
void DrawParallels(QImage& picture, int spacing);

// "* NAME(comment)", the name cut to 9 characters and the comment to 20.
QString PositionMarkText(const QString& name, const QString& comment);
// One mark in PositionFont, its asterisk on the position; nothing is clipped beforehand.
void DrawPositionMark(QImage& picture, Real48 latitude, Real48 longitude, const QString& name,
                      const QString& comment);
// A mark for every row of the position table (fields by place: name, comment, longitude,
// latitude), reporting progress 0..100 after each row. The table stays on its last row; an
// error of the table ends the drawing there.
void DrawAllPositions(QImage& picture, DbfDataSet& table, const std::function<void(int)>& progress);
