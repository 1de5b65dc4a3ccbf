/*
 * Takes each scored person once and feeds the outputs that were asked for, so they all rest on the
 * same decision about who counts. Persons left out only raise the counts of reasons and unread
 * ratings. For the others, the kind of score held decides which answers go to the item analysis
 * and which sums go to the norms.
 */
#include "groups/group_tally.h"

#include <variant>

GroupTally::GroupTally(Wants wants) {
  if (wants.summary) {
    summary_.emplace();
    // Standard scores are expected only within a summary; the flag alone has no effect, just as
    // distributions need norms.
    if (wants.standardScores) {
      summary_->ExpectStandardScores();
    }
  }
  if (wants.items) {
    items_.emplace();
  }
  if (wants.norms) {
    norms_.emplace(wants.distributions);
  }
}

void GroupTally::Add(const PersonRead& person, const ScoredPerson& scored) {
  // Counted before the check below, so the unread ratings of a person left out are included.
  if (person.rated != nullptr) {
    unreadRatings_ += person.rated->unread.size();
  }
  if (!scored.Counts()) {
    AddLeftOut(person, scored);
    return;
  }
  ++scored_;
  if (const ProratedScore* prorated = scored.Prorated()) {
    proratedProfiles_ += prorated->Prorated() ? 1 : 0;
    withoutAllSums_ += prorated->AllSums() ? 0 : 1;
  }
  // RatedScore is used with and without prorating, so its flag must be checked; ProratedScore
  // needs no such check.
  if (const RatedScore* rated = scored.Rated(); rated != nullptr && rated->prorate) {
    proratedProfiles_ += rated->AnyProrated() ? 1 : 0;
    withoutAllSums_ += rated->AllSums() ? 0 : 1;
  }
  if (summary_) {
    std::visit(
        [this](const auto& figures) {
          // The visitor is compiled for each alternative, so the empty one is dropped at compile
          // time and adds nothing.
          if constexpr (!std::is_same_v<std::decay_t<decltype(figures)>, std::monostate>) {
            summary_->Add(figures);
          }
        },
        scored.figures);
    if (scored.standardScores) {
      summary_->Add(*scored.standardScores);
    }
  }
  if (items_) {
    AddAnswers(person, scored);
  }
  if (norms_) {
    AddNorms(person, scored);
  }
}

void GroupTally::AddLeftOut(const PersonRead& person, const ScoredPerson& scored) {
  ++leftOut_;
  for (LeftOutReason& known : reasons_) {
    // Kinds are compared, not messages: with a minimum of 3, persons with 1 and with 2 raters
    // counted share one entry with a count of 2. The entry keeps the source of the first.
    if (known.reason == scored.leftOutKind) {
      ++known.count;
      return;
    }
  }
  reasons_.push_back({scored.leftOutKind, 1, std::string(person.Source())});
}

// Every counted assessment's answers: the self-assessment and each counted external one. An
// assessment with an unanswered item is left out, as item statistics need every answer. With
// several raters, also the sums behind "all others", for how reliable the raters are.
void GroupTally::AddAnswers(const PersonRead& person, const ScoredPerson& scored) {
  if (const RatedScore* rated = scored.Rated()) {
    const auto add = [this, rated](Assessment assessment, const AnswerValues& values) {
      if (rated->prorate) {
        // AddIfComplete tells whether it took the sheet; a refused one adds 1 to the incomplete
        // sheets.
        incompleteSheets_ += items_->AddIfComplete(assessment, values) ? 0 : 1;
      } else {
        items_->Add(assessment, values);
      }
    };
    add(Assessment::SE, person.rated->self);
    for (const Rating& rating : person.rated->ratings) {
      // AddNorms applies the same test, so the item analysis and the norms draw on the same
      // raters.
      if (rated->Counts(rating.perspective)) {
        add(Assessment::FE, rating.values);
      }
    }
    if (rated->allOthers) {
      items_->AddRaters(*rated->allOthers);
    }
    return;
  }
  if (scored.Prorated() != nullptr) {
    incompleteSheets_ += items_->AddIfComplete(Assessment::SE, person.person->seValues) ? 0 : 1;
    incompleteSheets_ += items_->AddIfComplete(Assessment::FE, person.person->feValues) ? 0 : 1;
    return;
  }
  items_->Add(Assessment::SE, person.person->seValues);
  items_->Add(Assessment::FE, person.person->feValues);
}

// Norms describe single assessments: with several raters, the FE norms come from every counted
// rater's own sums.
void GroupTally::AddNorms(const PersonRead& person, const ScoredPerson& scored) {
  if (const RatedScore* rated = scored.Rated()) {
    if (rated->prorate) {
      norms_->Add(Assessment::SE, rated->se);
    } else {
      norms_->Add(Assessment::SE, ScaleSumsOf(person.rated->self));
    }
    for (const Rating& rating : person.rated->ratings) {
      if (!rated->Counts(rating.perspective)) {
        continue;
      }
      if (rated->prorate) {
        // The limit on missing answers comes from the score itself, so these sums follow the rule
        // the person was scored by.
        norms_->Add(Assessment::FE, ProratedSumsOf(rating.values, rated->maxMissing));
      } else {
        norms_->Add(Assessment::FE, ScaleSumsOf(rating.values));
      }
    }
    return;
  }
  if (const ProratedScore* prorated = scored.Prorated()) {
    norms_->Add(Assessment::SE, prorated->se);
    norms_->Add(Assessment::FE, prorated->fe);
    return;
  }
  // Neither rated nor prorated leaves the plain score; this relies on a person who counts having
  // figures.
  const ProfileScore& plain = *scored.Plain();
  norms_->Add(plain.seSums, plain.feSums);
}
