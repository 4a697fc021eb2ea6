#pragma once

#include <QFont>
#include <QString>

// A font of the family given, its size in pixels, so a window's texts keep the size they were
// laid out for whatever the screen's resolution.
QFont PixelFont(const QString& family, int pixels, bool bold = false, bool italic = false);
