#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/norm_file.h"
#include "groups/group_tally.h"
#include "groups/run_norms.h"
#include "inputs/input_options.h"

// A whole group scored: the figures of its summary and its item analysis, from the same
// computations tiral-score writes them with, and who was left out and why.
struct GatheredGroup {
  std::uint64_t scored = 0;
  std::uint64_t leftOut = 0;
  std::vector<LeftOutReason> reasons;  // in the order first met
  std::uint64_t unreadRatings = 0;     // with several raters: ratings that could not be read
  // Scored with unanswered items allowed: the persons with a scale left without a sum, and the
  // assessments the item analysis left out for an unanswered item.
  std::uint64_t withoutAllSums = 0;
  std::uint64_t incompleteSheets = 0;
  GroupFigures figures;
  ItemAnalysisFigures items;
};

// A person, or a rater's row, left out of the group: who (the id, or a profile file's path),
// where (the file name of the table and the line of the person's first row, or of the rating;
// none for a profile file, 0 for no line known) and why, as the message says it.
struct LeftOutEntry {
  std::string_view id;
  std::string table;
  long line = 0;
  std::string_view message;
};

// Reads the whole input the options name, scores every person against the norms and gathers
// the group. `leftOut` hears of each person left out and of each rating that could not be read.
// Raises TiralError, naming the file, when the input cannot be read.
GatheredGroup GatherGroup(const InputOptions& input, const RunNorms& norms,
                          const std::function<void(const LeftOutEntry&)>& leftOut);
