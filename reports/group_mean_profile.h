#pragma once

class GroupCanvas;
struct GroupReport;

// The group's mean profile: a row per scale, SE above FE, each mean a mark with a bar of one
// SD either side, placed across the bands (without norms: across the scale's range); its
// legend, and the table of the figures it shows. Returns where it ends.
double PaintMeanProfile(GroupCanvas& canvas, const GroupReport& report, double top);
