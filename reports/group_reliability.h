#pragma once

class GroupCanvas;
struct GroupReport;

// How reliable the scales are in this group: Cronbach's alpha for each scale and assessment,
// and the items that fit their scale poorly, with what was not counted. Returns where it ends.
double PaintReliability(GroupCanvas& canvas, const GroupReport& report, double top);
