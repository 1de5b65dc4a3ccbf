#pragma once

#include <optional>
#include <string>

#include "model/tables.h"

// The scale names of --scales FILE, which name the columns of SPSS files.
struct ScaleNamesOption {
  // False when the file cannot be read; the reason is said.
  bool read = true;
  std::optional<ScaleNames> names;

  // The names; nothing without --scales.
  const ScaleNames* Names() const { return names ? &*names : nullptr; }
};

// Reads the file at `path`, or nothing for an empty path.
ScaleNamesOption ReadScaleNamesOption(const std::string& path);
