#pragma once

class GroupCanvas;
struct GroupReport;

// How far self and others agree: side by side, histograms of the persons' correlations r and
// of their shares of items answered alike, each with its median, n, mean and SD. Returns where
// they end.
double PaintAgreement(GroupCanvas& canvas, const GroupReport& report, double top);
