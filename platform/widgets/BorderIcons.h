#pragma once

class QWidget;

// Asks the window manager to give a window a title and a border but no border icons: no
// system menu and no minimise, maximise or close button, and none of those commands. Where
// there is no window manager to ask (offscreen) this does nothing. A close request that comes
// anyway is handled by the window as before.
void RequestNoBorderIcons(QWidget* window);
