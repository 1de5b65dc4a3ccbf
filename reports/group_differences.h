#pragma once

class GroupCanvas;
struct GroupReport;

// Self against others: SE − FE for each scale, the mean of the persons' differences of the
// sums with its SD and how many see themselves higher, the same or lower, each mean a bar
// from zero with a line of one SD either side. Returns where it ends.
double PaintDifferences(GroupCanvas& canvas, const GroupReport& report, double top);

// Against a norm set with reliabilities: per scale the persons whose self-view is meaningfully
// higher, and lower, than the others' view of them, of those for whom it could be judged.
// Returns `top` for a report without them.
double PaintMeaningfulDifferences(GroupCanvas& canvas, const GroupReport& report, double top);
