#pragma once

class ProfileCanvas;
struct ProfileReport;

// The person report's table of the standard scores, against a norm set with reliabilities: per
// scale the T-value, percentile rank and confidence interval of each assessment, then the
// difference of self and others with its critical difference and whether it is meaningful; the
// notes on how to read them under it. Returns where it ends; draws nothing for a report without
// them.
double PaintStandardsTable(ProfileCanvas& canvas, const ProfileReport& report, double top);
