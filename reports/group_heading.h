#pragma once

class GroupCanvas;
struct GroupReport;

// The top of the group report's page 1; each returns where it ends.

// The titles and when the report was made, and a rule under them.
double PaintGroupHeading(GroupCanvas& canvas, const GroupReport& report);

// What the report comes from and whom it counts: the inputs, the norms, those scored and
// those left out with their reasons, and what was not counted or could not be computed.
double PaintGroupBasis(GroupCanvas& canvas, const GroupReport& report, double y);
