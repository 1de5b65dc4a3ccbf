#include "groups/person_scoring.h"

#include <utility>

#include "model/tiral_error.h"
#include "tables/id_text.h"

namespace {

void LeaveOut(ScoredPerson& scored, std::string message) {
  scored.leftOutKind = ReasonOf(message);
  scored.leftOut = std::move(message);
}

void ScoreRated(const InputOptions& input, const NormTables& norms, const PersonRead& read,
                ScoredPerson& scored) {
  const int minimum = input.GeneralMinimum();
  const RatedScore& score = scored.figures.emplace<RatedScore>(
      ScoreRatedPerson(read.rated->self, read.rated->ratings,
                       RaterRulesOf(input, *read.perspectives), norms.se, norms.fe));
  if (!score.allOthers) {
    scored.leftOut = TooFewRaters(score.counted, minimum);
    // Told apart from the count, so that the persons it leaves out count as one kind.
    scored.leftOutKind = "fewer than " + std::to_string(minimum) + " raters counted";
  }
}

// The sums alone, for a run that makes norms: bands, r and agreement need norms it has not.
void SumsOnly(const InputOptions& input, const Person& sheets, ScoredPerson& scored) {
  if (input.reading.missing == MissingRule::Prorate) {
    ProratedScore& sums = scored.figures.emplace<ProratedScore>();
    sums.se = ProratedSumsOf(sheets.seValues, input.reading.maxMissing);
    sums.fe = ProratedSumsOf(sheets.feValues, input.reading.maxMissing);
    return;
  }
  ProfileScore& sums = scored.figures.emplace<ProfileScore>();
  sums.seSums = ScaleSumsOf(sheets.seValues);
  sums.feSums = ScaleSumsOf(sheets.feValues);
}

}  // namespace

ScoredPerson ScorePerson(const InputOptions& input, const NormTables* norms,
                         const PersonRead& person) {
  ScoredPerson scored;
  if (!person.Error().empty()) {
    LeaveOut(scored, person.Error());
    return scored;
  }
  try {
    if (person.rated != nullptr) {
      // Who counts decides the person's sums even where no norms are read.
      ScoreRated(input, norms != nullptr ? *norms : NormTables{}, person, scored);
    } else if (norms == nullptr) {
      SumsOnly(input, *person.person, scored);
    } else if (input.reading.missing == MissingRule::Prorate) {
      scored.figures.emplace<ProratedScore>(ScoreProrated(person.person->seValues,
                                                          person.person->feValues, norms->se,
                                                          norms->fe, input.reading.maxMissing));
    } else {
      scored.figures.emplace<ProfileScore>(
          ScoreProfile(person.person->seValues, person.person->feValues, norms->se, norms->fe));
    }
  } catch (const TiralError& failure) {
    scored.figures = std::monostate();
    LeaveOut(scored, failure.what());
  }
  return scored;
}

std::string UnreadRatingMessage(std::string_view source, const UnreadRating& rating) {
  return rating.reason + "; the rating of " + QuotedId(source) +
         (rating.perspectiveName.empty() ? std::string() : " by " + rating.perspectiveName) +
         " is left out";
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
