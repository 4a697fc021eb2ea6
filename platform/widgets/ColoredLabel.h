#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPixmap;
class QSize;
class QWidget;

// A label in the font given whose text has the colour given, as the program's banners, clock
// and info line show their captions.
QLabel* MakeColoredLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& color);

// The night-sky background of the program's banners: a dark blue to teal gradient crossed by
// green meridians every 40 pixels. Each banner draws its own title over it.
QPixmap BannerBackground(const QSize& size);
