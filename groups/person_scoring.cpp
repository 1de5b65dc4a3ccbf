#include "groups/person_scoring.h"

#include <utility>

#include "model/tiral_error.h"

namespace {

void LeaveOut(ScoredPerson& scored, std::string message) {
  scored.leftOutKind = ReasonOf(message);
  scored.leftOut = std::move(message);
}

ScoredPerson ScoreRated(const InputOptions& input, const NormTables& norms,
                        const PersonRead& read) {
  ScoredPerson scored;
  const int minimum = input.GeneralMinimum();
  RatedScore score =
      ScoreRatedPerson(read.rated->self, read.rated->ratings,
                       PerspectiveMinimums(input, *read.perspectives), minimum, norms.se, norms.fe);
  if (!score.allOthers) {
    scored.leftOut = TooFewRaters(score.counted, minimum);
    // Told apart from the count, so that the persons it leaves out count as one kind.
    scored.leftOutKind = "fewer than " + std::to_string(minimum) + " raters counted";
  }
  scored.figures = std::move(score);
  return scored;
}

}  // namespace

ScoredPerson ScorePerson(const InputOptions& input, const NormTables& norms,
                         const PersonRead& person) {
  ScoredPerson scored;
  if (!person.Error().empty()) {
    LeaveOut(scored, person.Error());
    return scored;
  }
  try {
    if (person.rated != nullptr) {
      return ScoreRated(input, norms, person);
    }
    const Person& sheets = *person.person;
    if (input.reading.missing == MissingRule::Prorate) {
      scored.figures = ScoreProrated(sheets.seValues, sheets.feValues, norms.se, norms.fe,
                                     input.reading.maxMissing);
    } else {
      scored.figures = ScoreProfile(sheets.seValues, sheets.feValues, norms.se, norms.fe);
    }
  } catch (const TiralError& failure) {
    scored.figures = std::monostate();
    LeaveOut(scored, failure.what());
  }
  return scored;
}

std::string UnreadRatingMessage(const UnreadRating& rating) {
  return rating.reason + "; the rating is left out";
}

std::string TooFewRaters(int counted, int minimum) {
  return "only " + std::to_string(counted) + (counted == 1 ? " rater" : " raters") +
         " counted, fewer than " + std::to_string(minimum);
}

std::string ReasonOf(std::string_view error) {
  if (const std::size_t line = error.find("line "); line != std::string_view::npos) {
    if (const std::size_t colon = error.find(": ", line); colon != std::string_view::npos) {
      error.remove_prefix(colon + 2);
    }
  }
  if (error.starts_with('"')) {
    if (const std::size_t end = error.find("\" ", 1); end != std::string_view::npos) {
      error.remove_prefix(end + 2);
    }
  }
  return std::string(error);
}
