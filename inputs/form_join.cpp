/*
 * Words the problems that FormJoin finds with a person and strings them together with "; ",
 * keeping the kind of the first as the reason.
 */
#include "inputs/form_join.h"

std::string NamedMoreThanOnce(std::string_view id, std::uint32_t rows, std::string_view table) {
  return QuotedId(id) + " appears " + (rows == 2 ? "twice" : std::to_string(rows) + " times") +
         " in the " + std::string(table);
}

void AddProblem(std::string& problems, Reason& reason, const std::string& problem,
                const Reason& kind) {
  // Has to be asked before the problem is added below.
  if (problems.empty()) {
    reason = kind;
  }
  problems += (problems.empty() ? "" : "; ") + problem;
}

std::string NoExternalAssessment(std::string_view id) {
  return QuotedId(id) + " " + kNoExternalAssessmentReason.english;
}

std::string NoSelfAssessment(std::string_view id) {
  return QuotedId(id) + " " + kNoSelfAssessmentReason.english;
}
