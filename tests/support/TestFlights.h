#pragma once

// A flight on the route ALFA (40N 20W), BRAVO (41N 21W), CHARLIE (42N 22W), DELTA (43N 23W):
// ALFA at 10:00, BRAVO at 10:30 and its present position, CHARLIE still to come. The slot's
// other positions stay as they were.
void FillRouteSlot(int slot);
