#pragma once

// Opens the help window on the contents topic of "kestro.hlp" in the program's folder;
// false when the file cannot be shown (the user has been told).
bool ShowHelpContents();
