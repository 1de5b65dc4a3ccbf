#pragma once

#include <string>
#include <string_view>

#include "cli/progress_meter.h"

// The one progress line on standard error, redrawn in place; only when standard error is a
// terminal. It starts with the program's name, as its messages do.
class ProgressLine {
 public:
  ProgressLine(std::string_view program, std::string unit);

  void Update(const Progress& progress);
  // Removes the line, so that messages after it start on a clean line.
  void Clear();

 private:
  std::string prefix_;
  bool enabled_;
  ProgressMeter meter_;
};
