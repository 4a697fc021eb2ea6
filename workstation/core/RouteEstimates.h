#pragma once

class DbfDataSet;

// The route table that EstimateWaypoints reads: one route per record, position names in
// fields 1 to 30. The Route Explorer registers its own table here so both share the one
// open view of ROUTES.DBF; with none registered, ROUTES.DBF of the program folder is opened
// for each search. Pass nullptr to unregister.
void SetRouteTable(DbfDataSet* table);
DbfDataSet* RegisteredRouteTable();

// Fills the positions after the slot's last named one from a route that holds its last two
// named positions as neighbours, forward or backward. Refreshes the manual-mode window when
// the table was searched.
void EstimateWaypoints(int slot);

// Gives a time to each named position from the first untimed one on, from the ground speed
// of the leg before it. A stored time that is not a time, or a leg of a day or more, raises
// EConvertError with the times written before it kept.
void EstimateTimes(int slot);

// The Track menu's commands for all 50 slots, in slot order; an error ends the command at
// the slot that raised it.
void EstimateAllTimes();
void EstimateAllWaypoints();
void EstimateAllTimesAndWaypoints();
void PresentToFirstAll();
void UpdateAll();
