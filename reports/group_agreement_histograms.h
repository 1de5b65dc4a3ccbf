#pragma once

class GroupCanvas;
struct GroupReport;

// How far self and others agree: histograms of the persons' correlations, of the scale sums and
// of the scale means side by side, with how to read them, and of their shares of items answered
// alike, each with its median, n, mean and SD. Returns where they end.
double PaintAgreement(GroupCanvas& canvas, const GroupReport& report, double top);
