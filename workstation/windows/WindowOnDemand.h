#pragma once

#include <utility>

// The windows are made at start-up. A command that needs one whose making failed makes it
// then; a making that fails again is shown in the error box and ends the command.
template <typename Window, typename... Arguments>
Window* WindowOnDemand(Window*& window, Arguments&&... arguments)
{
    if (!window)
        window = new Window(std::forward<Arguments>(arguments)...);
    return window;
}
