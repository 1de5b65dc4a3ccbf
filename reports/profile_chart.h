#pragma once

class ProfileCanvas;
struct ProfileReport;

// The person report's chart: its title, the grid of scales and bands with the two profiles
// (with several raters, the raters' ranges and the perspectives' marks too), the band limits
// and the legend; each scale's row rowHeight high. Returns where it ends.
double PaintProfileChart(ProfileCanvas& canvas, const ProfileReport& report, double top,
                         double rowHeight);
