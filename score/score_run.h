#pragma once

#include <string>
#include <vector>

// Exit statuses of tiral-score.
inline constexpr int kExitAllScored = 0;
inline constexpr int kExitSomeRowsFailed = 1;
inline constexpr int kExitUnusable = 2;  // usage error, or an input or output that cannot be used

// Runs tiral-score with the arguments after the program name: reads the norms, scores every
// profile into a row of the output table and returns the exit status. Messages go to
// standard error.
int RunScore(const std::vector<std::string>& arguments);
