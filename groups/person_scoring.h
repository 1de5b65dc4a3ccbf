#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "files/norm_file.h"
#include "groups/run_norms.h"
#include "inputs/input_options.h"
#include "inputs/input_persons.h"
#include "model/prorating.h"
#include "model/rater_scores.h"
#include "model/reason.h"
#include "model/scoring.h"
#include "model/standard_scores.h"

// One person scored, of the kind the run's input and rules ask for: one external assessment
// with every item answered (ProfileScore), with unanswered items allowed (ProratedScore), or
// several raters (RatedScore). Plain data; every program and report formats it in its own way.
struct ScoredPerson {
  // Nothing when the person could not be scored: their answers could not be read, or a threshold
  // that is not a number stopped the bands. A person with too few raters counted has the
  // self-assessment's figures and no "all others".
  std::variant<std::monostate, ProfileScore, ProratedScore, RatedScore> figures;
  // Why the person is left out of the group's figures, as said about them; empty when they
  // count.
  std::string leftOut;
  // The kind of that reason, the same for everyone left out alike, in English and in German.
  Reason leftOutKind;
  // The norm table the person was scored against, and the norm set's group it comes from;
  // nothing without norms, and the group nothing for a norm file. Valid as long as the norms.
  const NormTables* normTables = nullptr;
  const NormGroup* normGroup = nullptr;
  // The sums against the norm set's group at the input's --confidence: T, PR, intervals, the
  // differences of self and others and r_t; nothing without a norm set's group or without
  // figures.
  std::optional<StandardScores> standardScores;

  const ProfileScore* Plain() const { return std::get_if<ProfileScore>(&figures); }
  const ProratedScore* Prorated() const { return std::get_if<ProratedScore>(&figures); }
  const RatedScore* Rated() const { return std::get_if<RatedScore>(&figures); }
  bool Counts() const { return leftOut.empty(); }
};

// Scores one person as read, against their norms, by the rules the input options give: several
// raters, unanswered items prorated, or every item answered. What cannot be computed is part of
// the result, as is a norm group that has no norms. Without norms (a run that makes them) only
// the sums are worked out, and with several raters who counts.
ScoredPerson ScorePerson(const InputOptions& input, const RunNorms* norms,
                         const PersonRead& person);

// What is said of a rating of the person `source` that could not be read: where and why, and
// that the rating, of that person and perspective, does not count.
std::string UnreadRatingMessage(std::string_view source, const UnreadRating& rating);

// "only 2 raters counted, fewer than 3".
std::string TooFewRaters(int counted, int minimum);
