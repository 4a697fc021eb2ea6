#include "BorderIcons.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The Motif window manager hints, which X11 window managers read for a window's decorations
// and the commands they offer. Qt cannot ask for "no close" through its window flags: with no
// button flag it asks for every command.
constexpr std::uint32_t HintsFunctions = 1;
constexpr std::uint32_t HintsDecorations = 2;
constexpr std::uint32_t FunctionResize = 2;
constexpr std::uint32_t FunctionMove = 4;
constexpr std::uint32_t DecorationBorder = 2;
constexpr std::uint32_t DecorationResizeHandle = 4;
constexpr std::uint32_t DecorationTitle = 8;

void writeHints(QWidget* window)
{
    // Only the X11 platform itself: the offscreen one may answer to the X11 interface too.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->windowHandle())
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (!atom)
        return;
    const bool sizeable = window->minimumSize() != window->maximumSize();
    const std::uint32_t hints[5] = {
        HintsFunctions | HintsDecorations,
        FunctionMove | (sizeable ? FunctionResize : 0),
        DecorationBorder | DecorationTitle | (sizeable ? DecorationResizeHandle : 0),
        0,
        0,
    };
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                        atom->atom, atom->atom, 32, 5, hints);
    xcb_flush(connection);
    std::free(atom);
}

// Qt writes its own hints whenever it makes the native window or its flags change; ours go
// in after them, each time the window is shown and before the window manager maps it.
class NoBorderIcons final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            writeHints(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void RequestNoBorderIcons(QWidget* window)
{
    window->installEventFilter(new NoBorderIcons(window));
}
