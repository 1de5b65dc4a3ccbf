#pragma once

#include <string>

#include "score/progress_meter.h"

// The one progress line on standard error, redrawn in place; only when standard error is a
// terminal.
class ProgressLine {
 public:
  explicit ProgressLine(std::string unit);

  void Update(const Progress& progress);
  // Removes the line, so that messages after it start on a clean line.
  void Clear();

 private:
  bool enabled_;
  ProgressMeter meter_;
};
