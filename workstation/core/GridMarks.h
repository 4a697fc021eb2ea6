#pragma once

#include "Colors.h"
#include "Real48.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class QPainter;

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
// Marks drawn one after another with one painter on the picture, each as DrawPositionMark
// draws it.
class PositionMarkPainter final {
public:
    explicit PositionMarkPainter(QImage& picture);
    ~PositionMarkPainter();
    PositionMarkPainter(const PositionMarkPainter&) = delete;
    PositionMarkPainter& operator=(const PositionMarkPainter&) = delete;

    void draw(Real48 latitude, Real48 longitude, const QString& name, const QString& comment);

private:
    std::unique_ptr<QPainter> painter;
    int ascent = 0;
};

// A mark for every row of the position table (fields by place: name, comment, longitude,
// latitude), reporting progress 0..100 each time it changes. A record being edited is posted
// first; the rows are read where they lie and the table is put on its last row at the end, so
// a grid showing it follows once. An error of the table ends the drawing at its row.
void DrawAllPositions(QImage& picture, DbfDataSet& table, const std::function<void(int)>& progress);
