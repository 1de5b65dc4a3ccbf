#pragma once

class GroupCanvas;
struct GroupReport;

// Self against others: SE − FE for each scale, the mean of the persons' differences of the
// sums with its SD and how many see themselves higher, the same or lower, each mean a bar
// from zero with a line of one SD either side. Returns where it ends.
double PaintDifferences(GroupCanvas& canvas, const GroupReport& report, double top);
