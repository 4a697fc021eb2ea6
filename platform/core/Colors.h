#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

// A colour as stored in settings: $00BBGGRR for a fixed colour, or -1 .. -21 for the
// system colours (scroll bar .. button highlight), resolved when drawn.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor clScrollBar = -1;
constexpr TColor clBackground = -2;
constexpr TColor clActiveCaption = -3;
constexpr TColor clInactiveCaption = -4;
constexpr TColor clMenu = -5;
constexpr TColor clWindow = -6;
constexpr TColor clWindowFrame = -7;
constexpr TColor clMenuText = -8;
constexpr TColor clWindowText = -9;
constexpr TColor clCaptionText = -10;
constexpr TColor clActiveBorder = -11;
constexpr TColor clInactiveBorder = -12;
constexpr TColor clAppWorkSpace = -13;
constexpr TColor clHighlight = -14;
constexpr TColor clHighlightText = -15;
constexpr TColor clBtnFace = -16;
constexpr TColor clBtnShadow = -17;
constexpr TColor clGrayText = -18;
constexpr TColor clBtnText = -19;
constexpr TColor clInactiveCaptionText = -20;
constexpr TColor clBtnHighlight = -21;

constexpr TColor LowestColor = clBtnHighlight;
constexpr TColor HighestColor = 0x2FFFFFF;

// The colour as drawn; system colours come from the application palette when a
// QGuiApplication exists.
QColor ToQColor(TColor color);
// An opaque colour as $00BBGGRR.
TColor FromQColor(const QColor& color);

// The colour's name ("clRed", "clBtnFace") or "$" and eight hexadecimal digits.
QString ColorToString(TColor color);
// A colour name in any letter case, or a decimal or "$"-hexadecimal number in range;
// anything else raises EConvertError.
TColor StringToColor(const QString& text);
// Only the name lookup; false when the text is no colour name.
bool IdentToColor(const QString& name, TColor& color);
