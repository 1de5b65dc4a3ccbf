/*
 * Turns one person as read into a scored result, choosing the computation by whether there are
 * several raters, norms and prorated answers. Reading errors and missing norms end the work early
 * with a reason, and a failure while scoring is caught and turned into one as well. When a norm
 * set's group is known, the sums of whichever score was made are brought into one common form and
 * compared with that group. The messages about unread ratings and too few raters are also worded
 * here.
 */
#include "groups/person_scoring.h"

#include <utility>

#include "model/tiral_error.h"
#include "tables/id_text.h"

namespace {

// A figure the norms cannot place (a threshold that is no number) stops that person's bands.
const Reason kNoBandReason{"the norms place no band", "Band nach der Normtabelle nicht bestimmbar"};

// The message must not be empty: Counts() goes by it alone, and the kind serves only for grouping.
void LeaveOut(ScoredPerson& scored, std::string message, Reason kind) {
  scored.leftOutKind = std::move(kind);
  scored.leftOut = std::move(message);
}

void ScoreRated(const InputOptions& input, const NormTables& norms, const PersonRead& read,
                ScoredPerson& scored) {
  const int minimum = input.GeneralMinimum();
  // The score is stored before the raters are checked, so a person left out for too few raters
  // keeps the figures of the self-assessment.
  const RatedScore& score = scored.figures.emplace<RatedScore>(
      ScoreRatedPerson(read.rated->self, read.rated->ratings,
                       RaterRulesOf(input, *read.perspectives), norms.se, norms.fe));
  if (!score.allOthers) {
    const std::string fewer = std::to_string(minimum);
    // Told apart from the count, so that the persons it leaves out count as one kind.
    LeaveOut(scored, TooFewRaters(score.counted, minimum),
             {"fewer than " + fewer + " raters counted",
              minimum == 1 ? std::string("keine Beurteilung gez\u00e4hlt")
                           : "weniger als " + fewer + " Beurteilungen gez\u00e4hlt"});
  }
}

// The sums alone, for a run that makes norms: bands, r and agreement need norms it has not.
void SumsOnly(const InputOptions& input, const Person& sheets, ScoredPerson& scored) {
  // The same kinds of score are used as with norms, so the tally can read the sums without knowing
  // how they came about. The fields that need norms keep their defaults.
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

JudgedSums JudgedOf(const ScaleSums& sums) {
  JudgedSums judged;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    judged.sums[scale] = sums[scale];
    // A plain score has every item answered, so each scale has a sum, and a single assessment
    // stands for one rater.
    judged.hasSum[scale] = true;
    judged.raters[scale] = 1;
  }
  return judged;
}

JudgedSums JudgedOf(const ProratedSheet& sheet) {
  JudgedSums judged;
  judged.sums = sheet.sums;
  judged.hasSum = sheet.hasSum;
  // Set to 1 for each scale, even one without a sum; hasSum tells those apart.
  judged.raters.items.fill(1);
  return judged;
}

// A group of raters' means: each scale's over the raters behind it.
JudgedSums JudgedOf(const RatersScore& raters) {
  JudgedSums judged;
  judged.sums = raters.sums;
  judged.hasSum = raters.hasSum;
  judged.raters = raters.scaleRaters;
  return judged;
}

// Requires figures to be present: what is neither plain nor prorated is taken as rated without a
// further check.
StandardScores StandardScoresOf(const ScoredPerson& scored, const NormGroup& group,
                                double confidence, const WholeSumStandings* known) {
  if (const ProfileScore* plain = scored.Plain()) {
    return StandardScoresOf(JudgedOf(plain->seSums), JudgedOf(plain->feSums), group, confidence,
                            known);
  }
  if (const ProratedScore* prorated = scored.Prorated()) {
    return StandardScoresOf(JudgedOf(prorated->se), JudgedOf(prorated->fe), group, confidence,
                            known);
  }
  const RatedScore& rated = *scored.Rated();
  // Too few raters counted: no sum of all others.
  StandardScores scores = StandardScoresOf(
      JudgedOf(rated.se), rated.allOthers ? JudgedOf(*rated.allOthers) : JudgedSums{}, group,
      confidence, known);
  // Done after the main scores because each perspective is placed with the z they worked out.
  // Perspectives are external assessments, so the FE norms apply.
  for (const auto& [perspective, raters] : rated.perspectives) {
    scores.perspectives.push_back(StandingsOf(JudgedOf(raters), group.fe, scores.z));
  }
  return scores;
}

}  // namespace

ScoredPerson ScorePerson(const InputOptions& input, const RunNorms* runNorms,
                         const PersonRead& person) {
  ScoredPerson scored;
  // Checked first, as a person who could not be read may have no answers to score.
  if (!person.Error().empty()) {
    LeaveOut(scored, person.Error(), person.Why());
    return scored;
  }
  const NormTables* norms = nullptr;
  const WholeSumStandings* standings = nullptr;
  if (runNorms != nullptr) {
    RunNorms::Choice choice = runNorms->For(person);
    // No tables means no norms for this person, which leaves out that person alone and lets the
    // run go on.
    if (choice.tables == nullptr) {
      LeaveOut(scored, std::move(choice.error), std::move(choice.reason));
      return scored;
    }
    norms = choice.tables;
    // Kept as pointers into the norms, not as copies, so the norms must outlive the result.
    scored.normTables = choice.tables;
    scored.normGroup = choice.group;
    standings = choice.standings;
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
    // Clears what a branch may already have stored, so that no half-filled score is used and the
    // standard scores below are skipped.
    scored.figures = std::monostate();
    LeaveOut(scored, failure.what(), kNoBandReason);
  }
  // Looks at the figures and not at Counts(), so a person with too few raters still gets standard
  // scores for the self-assessment.
  if (scored.normGroup != nullptr && !std::holds_alternative<std::monostate>(scored.figures)) {
    scored.standardScores =
        StandardScoresOf(scored, *scored.normGroup, input.Confidence(), standings);
  }
  return scored;
}

std::string UnreadRatingMessage(std::string_view source, const UnreadRating& rating) {
  // The perspective is named only when it is known; otherwise the text goes straight from the id
  // to "is left out".
  return rating.reason + "; the rating of " + QuotedId(source) +
         (rating.perspectiveName.empty() ? std::string() : " by " + rating.perspectiveName) +
         " is left out";
}

std::string TooFewRaters(int counted, int minimum) {
  // Only a count of 1 takes the singular: 1 of 3 gives "only 1 rater counted, fewer than 3", and 0
  // gives "only 0 raters".
  return "only " + std::to_string(counted) + (counted == 1 ? " rater" : " raters") +
         " counted, fewer than " + std::to_string(minimum);
}
