// Handlers and steps still waiting for their units: each unit that implements one
// removes its empty body from here.
#include "Unitmain.h"

#include <QKeyEvent>

