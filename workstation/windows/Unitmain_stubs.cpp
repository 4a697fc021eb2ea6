// Handlers and steps still waiting for their units: each unit that implements one
// removes its empty body from here.
#include "Unitmain.h"

#include <QKeyEvent>

// Track|Manual Mode...
void Tmainform::menu_manual_modeClick() {}

// Track|Overview...
void Tmainform::OverallView1Click() {}

// Track|Delete Slots...
void Tmainform::DeleteslotsClick() {}

// Track|Estimate ALL Times
void Tmainform::EstimateALLTimes1Click() {}

// Track|Estimate ALL Waypoints
void Tmainform::EstimateALLWaypoints1Click() {}

// Track|Estimate ALL (Times and Waypoints)
void Tmainform::EstimateALLTimesandWaypoints1Click() {}

// Track|Present to First ALL
void Tmainform::PresenttoFirstALL1Click() {}

// Track|Update ALL
void Tmainform::UpdateALL1Click() {}

// Utilities|Set System Time and Date...
void Tmainform::SetSystemTimeandDate1Click() {}

// button Manual
void Tmainform::BitBtn2Click() {}

// button Overview
void Tmainform::BitBtn3Click() {}

