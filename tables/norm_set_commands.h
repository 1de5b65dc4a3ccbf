#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "model/norm_set.h"
#include "model/window_ops.h"

// Either kind of norms into the window's norm table: a norm file of 24 lines as it always was
// read, or one group of a norm set.

// Which group of a set with groups, read from the file at `path`, to take; nothing when the
// operator cancelled.
using NormGroupChoice =
    std::function<std::optional<std::size_t>(const NormSet& set, const std::string& path)>;

// A norm file is loaded as LoadNormFile loads it. A norm set is read whole first, so that one
// that cannot be used changes nothing; of a set with groups, `choose` names the group (a cancel
// changes nothing). Its means and standard deviations then go into the norm table, which is
// derived and shown as after a norm file. Returns whether norms were loaded.
bool LoadNorms(const std::string& path, WindowOps& window, const NormGroupChoice& choose);

// "Norm&tabelle lesen": asks for the file, then loads it.
void ReadNormsCommand(WindowOps& window, const NormGroupChoice& choose);
