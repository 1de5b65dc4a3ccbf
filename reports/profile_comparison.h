#pragma once

class ProfileCanvas;
struct ProfileReport;

// The person report's comparison: the two result fields as the window labels them, and how
// many items differ (with several raters: where the self and the others part). Returns where
// it ends. The summary points to the items' table from `firstItemPage` on.
double PaintComparison(ProfileCanvas& canvas, const ProfileReport& report, double top,
                       int firstItemPage);
