#pragma once

class GroupCanvas;
struct GroupReport;

// How the group spreads across the bands: for each scale, SE and FE, the persons in each band
// and a bar of their shares, with the shades' key. Without norms, a line that there are no
// bands. Returns where it ends.
double PaintBands(GroupCanvas& canvas, const GroupReport& report, double top);
