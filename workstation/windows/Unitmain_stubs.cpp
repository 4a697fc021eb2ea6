// Handlers and steps still waiting for their units: each unit that implements one
// removes its empty body from here.
#include "Unitmain.h"

#include <QKeyEvent>

// Track|Overview...
void Tmainform::OverallView1Click() {}

// Track|Delete Slots...
void Tmainform::DeleteslotsClick() {}

// Utilities|Set System Time and Date...
void Tmainform::SetSystemTimeandDate1Click() {}

// button Overview
void Tmainform::BitBtn3Click() {}

