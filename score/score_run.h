#pragma once

#include <string>
#include <vector>

// Runs tiral-score with the arguments after the program name: reads the norms, scores every
// profile into a row of the output table and returns the exit status (cli/exit_status.h).
// Messages go to standard error.
int RunScore(const std::vector<std::string>& arguments);
