#pragma once

class ProfileCanvas;
struct ProfileReport;

// The person report's table of the scales with its title and the note under it: a name column,
// then groups of columns under captions of their own (SE and FE; with several raters the self,
// all the others, and the others by perspective). Returns where it ends.
double PaintScaleTable(ProfileCanvas& canvas, const ProfileReport& report, double top);
