#pragma once

class ProfileCanvas;
struct ProfileReport;

// The top of the person report's page 1, block after block; each returns where it ends.

// The titles, when the report was made and which files the answers come from, and a rule
// under them.
double PaintProfileHeading(ProfileCanvas& canvas, const ProfileReport& report);

// The norm set the standard scores come from: its group, the size of its sample and the level,
// then the lines that describe it; nothing for a report without standard scores.
double PaintNormSetLines(ProfileCanvas& canvas, const ProfileReport& report, double top);

// Who the external assessment comes from, with several raters, and what was withheld; nothing
// without.
double PaintRatersLine(ProfileCanvas& canvas, const ProfileReport& report, double top);

// What keeps the profile from being a finished one, before anything else on the page, so it
// cannot pass for one; nothing for a complete profile.
double PaintIncompleteness(ProfileCanvas& canvas, const ProfileReport& report, double top);
