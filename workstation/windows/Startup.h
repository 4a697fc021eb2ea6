#pragma once

// Creates every window of the program once, the main window first; an error raised while
// one is created is shown in the error box and the next window is created all the same.
void CreateWindows();

// Frees the windows that CreateWindows made, last first, while the application object lives.
void DestroyWindows();

// Runs the whole start: splash window, title, help file, the windows, then the main window
// shown maximized. Returns when the main window is on screen.
void StartProgram();
