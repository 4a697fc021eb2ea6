// Handlers and steps still waiting for their units: each unit that implements one
// removes its empty body from here.
#include "Unitmain.h"

#include <QKeyEvent>

// Maps|New Map|Centered Map...
void Tmainform::NewBlankMap1Click() {}

// Maps|New Map|OnScreen Map
void Tmainform::RectangularMap1Click() {}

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

// Draw|Draw Geographic Coordinates...
void Tmainform::ShowGeographicCoordinates1Click() {}

// Draw|Draw Positions
void Tmainform::DrawPositions1Click() {}

// Utilities|Distance and Bearing...
void Tmainform::Distanceandbearing1Click() {}

// Utilities|Set System Time and Date...
void Tmainform::SetSystemTimeandDate1Click() {}

// pop-up: Center (same zoom)
void Tmainform::Center111Click() {}

// pop-up: Center (0.5NM/pixel)
void Tmainform::Center211Click() {}

// pop-up: Center (1NM/pixel)
void Tmainform::Center311Click() {}

// pop-up: Center (10NM/pixel)
void Tmainform::Center411Click() {}

// pop-up: Center (30NM/pixel)
void Tmainform::Center511Click() {}

// pop-up: Add Position (with mouse)
void Tmainform::AddPosition1Click() {}

// pop-up: Distance and Bearing (with mouse)
void Tmainform::CalculateDistance1Click() {}

// pop-up: New OnScreen Map
void Tmainform::NewRectMap1Click() {}

// pop-up: Abort OnScreen Map
void Tmainform::AbortRectMapClick() {}

// button Manual
void Tmainform::BitBtn2Click() {}

// button Overview
void Tmainform::BitBtn3Click() {}

// map picture pressed
void Tmainform::Image2MouseDown(Qt::MouseButton, int, int) {}

// mouse moved over the map picture
void Tmainform::Image2MouseMove(int, int) {}

// start-up: map click modes off
void Tmainform::DisarmClickModes() {}

