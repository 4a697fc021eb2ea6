#include "Colors.h"

#include "Errors.h"
#include "ProfileFile.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace {

struct NamedColor {
    TColor value;
    const char* name;
};

constexpr std::array<NamedColor, 37> ColorNames{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
}};

struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    bool hasRole;
    QRgb fallback;
};

// Indexed by -color - 1. The fallbacks are the classic light-grey desktop scheme, used
// when no application (and so no palette) exists.
constexpr std::array<SystemColor, 21> SystemColors{{
    {QPalette::Active, QPalette::Button, true, 0xC0C0C0},          // scroll bar
    {QPalette::Active, QPalette::NoRole, false, 0x008080},         // desktop
    {QPalette::Active, QPalette::Highlight, true, 0x000080},       // active caption
    {QPalette::Inactive, QPalette::Mid, true, 0xFFFFFF},           // inactive caption
    {QPalette::Active, QPalette::Window, true, 0xFFFFFF},          // menu
    {QPalette::Active, QPalette::Base, true, 0xFFFFFF},            // window
    {QPalette::Active, QPalette::WindowText, true, 0x000000},      // window frame
    {QPalette::Active, QPalette::WindowText, true, 0x000000},      // menu text
    {QPalette::Active, QPalette::Text, true, 0x000000},            // window text
    {QPalette::Active, QPalette::HighlightedText, true, 0xFFFFFF}, // caption text
    {QPalette::Active, QPalette::Button, true, 0xC0C0C0},          // active border
    {QPalette::Inactive, QPalette::Button, true, 0xC0C0C0},        // inactive border
    {QPalette::Active, QPalette::Mid, true, 0x808080},             // application work space
    {QPalette::Active, QPalette::Highlight, true, 0x000080},       // highlight
    {QPalette::Active, QPalette::HighlightedText, true, 0xFFFFFF}, // highlight text
    {QPalette::Active, QPalette::Button, true, 0xC0C0C0},          // button face
    {QPalette::Active, QPalette::Dark, true, 0x808080},            // button shadow
    {QPalette::Disabled, QPalette::Text, true, 0x808080},          // grey text
    {QPalette::Active, QPalette::ButtonText, true, 0x000000},      // button text
    {QPalette::Inactive, QPalette::WindowText, true, 0x000000},    // inactive caption text
    {QPalette::Active, QPalette::Light, true, 0xFFFFFF},           // button highlight
}};

QString InvalidIntegerMessage(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

} // namespace

QColor ToQColor(TColor color)
{
    if (color < 0) {
        if (color < LowestColor)
            return QColor(Qt::black);
        const SystemColor& entry = SystemColors[static_cast<std::size_t>(-color - 1)];
        if (entry.hasRole && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return QGuiApplication::palette().color(entry.group, entry.role);
        return QColor::fromRgb(entry.fallback);
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return static_cast<TColor>(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

QString ColorToString(TColor color)
{
    for (const NamedColor& named : ColorNames)
        if (named.value == color)
            return QString::fromLatin1(named.name);
    return QStringLiteral("$%1").arg(static_cast<quint32>(color), 8, 16, QLatin1Char('0')).toUpper();
}

bool IdentToColor(const QString& name, TColor& color)
{
    for (const NamedColor& named : ColorNames) {
        if (name.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) {
            color = named.value;
            return true;
        }
    }
    return false;
}

TColor StringToColor(const QString& text)
{
    TColor color = clBlack;
    if (IdentToColor(text, color))
        return color;
    qint32 value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(InvalidIntegerMessage(text));
    if (value < LowestColor || value > HighestColor)
        throw EConvertError(QStringLiteral("'%1' is not a valid color value").arg(text));
    return value;
}
