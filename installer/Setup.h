#pragma once

// Creates the installer's four windows in their order; an error raised while one is made
// is shown in the error box and the next one is made all the same.
void CreateInstallerWindows();
void DestroyInstallerWindows();
