/*
 * Scores the persons of a group and gathers them into one GatheredGroup. GatherGroup takes one of
 * two paths: with several raters GatherRaters pulls persons from RatedForms, otherwise a
 * GroupInput hands them out and each is scored whole or prorated. Both paths feed one Gathering,
 * which passes the scores to the summary and the answers to the item analysis. A person who cannot
 * be scored is told to the caller's function and counted under the reason ReasonOf cuts from the
 * message. Take comes last, since it moves the group out.
 */
#include "groups/group_gathering.h"

#include <memory>
#include <optional>

#include "groups/group_input.h"
#include "groups/rated_forms.h"
#include "model/prorating.h"
#include "model/scoring.h"
#include "model/tiral_error.h"

namespace {

class Gathering {
 public:
  void Scored(const ProfileScore& score, const AnswerValues& self, const AnswerValues& other) {
    summary_.Add(score);
    items_.Add(Assessment::SE, self);
    items_.Add(Assessment::FE, other);
    ++group_.scored;
  }

  void Scored(const RatedScore& score, const AnswerValues& self,
              const std::vector<Rating>& ratings) {
    summary_.Add(score);
    items_.Add(Assessment::SE, self);
    for (const Rating& rating : ratings) {
      // A rating whose perspective the score does not count stays out of the item analysis too.
      if (score.Counts(rating.perspective)) {
        items_.Add(Assessment::FE, rating.values);
      }
    }
    ++group_.scored;
  }

  void Scored(const ProratedScore& score, const AnswerValues& self, const AnswerValues& other) {
    summary_.Add(score);
    // Each sheet is checked by itself, so one person can add 0, 1 or 2 here and still counts once
    // as scored.
    group_.incompleteSheets += items_.AddIfComplete(Assessment::SE, self) ? 0 : 1;
    group_.incompleteSheets += items_.AddIfComplete(Assessment::FE, other) ? 0 : 1;
    group_.withoutAllSums += score.AllSums() ? 0 : 1;
    ++group_.scored;
  }

  void LeftOut(std::string_view source, std::string_view error) {
    ++group_.leftOut;
    const std::string reason = ReasonOf(error);
    // A linear search keeps the reasons in the order first met; only a new reason stores its
    // source, so firstSource stays that of the first person.
    for (LeftOutReason& known : group_.reasons) {
      if (known.reason == reason) {
        ++known.count;
        return;
      }
    }
    group_.reasons.push_back({reason, 1, std::string(source)});
  }

  void Unread(std::size_t ratings) { group_.unreadRatings += ratings; }

  GatheredGroup Take() {
    group_.figures = summary_.Figures();
    group_.items = items_.Figures();
    return std::move(group_);
  }

 private:
  GatheredGroup group_;
  GroupSummary summary_;
  ItemAnalysis items_;
};

using Hearer = std::function<void(std::string_view, std::string_view)>;

void GatherRaters(const InputOptions& input, const NormTables& norms, Gathering& gathering,
                  const Hearer& hear) {
  RatedForms forms(input.selfPath, input.otherPath, input.idColumn, input.perspectiveColumn,
                   input.reading);
  RatedPerson person;
  while (forms.Next(person)) {
    // Counted before the person's own error is looked at, so unread ratings of persons left out
    // are in the total as well.
    gathering.Unread(person.unread.size());
    for (const UnreadRating& rating : person.unread) {
      hear(person.source, rating.reason + "; the rating is left out");
    }
    if (!person.error.empty()) {
      hear(person.source, person.error);
      gathering.LeftOut(person.source, person.error);
    } else {
      const RatedScore score = ScoreRatedPerson(person.self, person.ratings,
                                                PerspectiveMinimums(input, forms.Perspectives()),
                                                input.GeneralMinimum(), norms.se, norms.fe);
      // GroupSummary::Add takes the value of allOthers and would throw without it, so such a
      // person must be left out here.
      if (score.allOthers) {
        gathering.Scored(score, person.self, person.ratings);
      } else {
        const std::string reason =
            "fewer than " + std::to_string(input.GeneralMinimum()) + " raters counted";
        hear(person.source, reason);
        gathering.LeftOut(person.source, reason);
      }
    }
  }
}

}  // namespace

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

GatheredGroup GatherGroup(const InputOptions& input, const NormTables& norms,
                          const Hearer& leftOut) {
  Gathering gathering;
  if (input.raters) {
    GatherRaters(input, norms, gathering, leftOut);
    return gathering.Take();
  }
  const std::unique_ptr<GroupInput> reading = OpenGroupInput(input);
  Person person;
  while (reading->Next(person)) {
    std::string error = person.error;
    if (error.empty()) {
      // Only scoring is inside the try: a TiralError from it costs this one person, while one from
      // Next ends the whole run. The score is computed before Scored is entered, so a failed one
      // has added nothing to the group.
      try {
        if (input.reading.missing == MissingRule::Prorate) {
          gathering.Scored(ScoreProrated(person.seValues, person.feValues, norms.se, norms.fe,
                                         input.reading.maxMissing),
                           person.seValues, person.feValues);
        } else {
          gathering.Scored(ScoreProfile(person.seValues, person.feValues, norms.se, norms.fe),
                           person.seValues, person.feValues);
        }
      } catch (const TiralError& failure) {
        error = failure.what();
      }
    }
    if (!error.empty()) {
      leftOut(person.source, error);
      gathering.LeftOut(person.source, error);
    }
  }
  return gathering.Take();
}
