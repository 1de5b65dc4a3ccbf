#pragma once

// The exit statuses of both programs' command lines.

// Everything asked for was done.
inline constexpr int kExitDone = 0;
// Some rows, profiles or reports failed; the others were done.
inline constexpr int kExitSomeFailed = 1;
// A usage error, or an input or output that cannot be used: nothing was written.
inline constexpr int kExitUnusable = 2;
