#pragma once

#include "app/command_line.h"

// tiral --report: the printed profile of every profile file given, as the window's "Profil als
// PDF speichern" writes it after the files were loaded and the profile computed, without a
// window or a display. Messages go to standard error; returns the exit status: 0, 1 when a
// profile failed (the others are written), 2 when nothing could be done (the output names
// clash, a label or norm file cannot be read).
int RunReports(const CommandLine& line);
