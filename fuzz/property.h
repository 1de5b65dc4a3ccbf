#pragma once

#include <string>
#include <string_view>

// Stops the fuzz run with a crash that libFuzzer records, naming the property that failed.
void Require(bool holds, std::string_view property);

// An error message as the error box receives it: a C string, so it ends at a NUL byte that a
// quoted line brings in.
std::string UpToNul(std::string message);
