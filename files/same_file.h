#pragma once

#include <string>

// Whether two paths name the same file: for two files that exist, the same file behind any
// spelling, link or hard link; otherwise the same place once the folders on the way are
// resolved (letters compared without case on Windows). So that no output of a run can replace
// one of its inputs or another of its outputs.
bool SameFile(const std::string& first, const std::string& second);
