#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/norm_file.h"
#include "groups/group_summary.h"
#include "groups/input_options.h"
#include "groups/item_analysis.h"
#include "model/rater_scores.h"

// Why persons were left out, one kind of reason with how often it came and the first person
// it came with.
struct LeftOutReason {
  std::string reason;
  std::uint64_t count = 0;
  std::string firstSource;
};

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

// The kind of reason in a person's error: without where in a table it was found and without
// the quoted id or answer it names first, so that the same fault in many rows counts as one.
std::string ReasonOf(std::string_view error);

// Reads the whole input the options name, scores every person against the norms and gathers
// the group. `leftOut` hears of each person left out, with the message, and of each rating that
// could not be read. Raises TiralError, naming the file, when the input cannot be read.
GatheredGroup GatherGroup(const InputOptions& input, const NormTables& norms,
                          const std::function<void(std::string_view, std::string_view)>& leftOut);
