/*
 * Reads the joined persons one by one and turns each into table rows or into a share of new group
 * norms. RunRaters opens the forms, chooses between two consumers by whether a norms path is set,
 * and has the person loop hand every person to the consumer's Take; Finish follows once, after the
 * last person. Both consumers score through ScoreRatedPerson and then ask the score which
 * perspectives count, so raters kept out of the score stay out of the item analysis and the norms
 * as well.
 */
#include "score/rater_run.h"

#include <memory>
#include <string>
#include <vector>

#include "groups/exit_status.h"
#include "groups/group_norms.h"
#include "groups/rated_forms.h"
#include "score/rater_rows.h"
#include "score/run_outputs.h"
#include "score/run_support.h"

namespace {

// Says every rating of the person that could not be read; returns what the person's row adds
// about them ("" when none).
std::string SayUnread(const RatedPerson& person, const std::string& otherPath, PersonLoop& loop) {
  if (person.unread.empty()) {
    return {};
  }
  // The progress display is cleared before the messages, and only when there are some.
  loop.ClearProgress();
  for (const UnreadRating& rating : person.unread) {
    SayAbout(otherPath, rating.reason);
  }
  const std::size_t count = person.unread.size();
  // One unread rating gives "1 rating could not be read and is left out", two give "2 ratings
  // could not be read and are left out".
  return std::to_string(count) + (count == 1 ? " rating" : " ratings") + " could not be read and " +
         (count == 1 ? "is" : "are") + " left out";
}

// Writes each person to the main table and feeds the optional outputs from the same score. It
// keeps references to the norms, the forms and the input options, so all three must outlive it.
class RaterScoring {
 public:
  RaterScoring(const ScoreOptions& options, const NormTables& norms, const RatedForms& forms,
               const ScaleNames* scales)
      : rows_(options.delimiter),
        outputs_(options, ScoreTable::Raters, scales),
        norms_(norms),
        forms_(forms),
        input_(options.input),
        perspectivesNamed_(options.input.perspectiveColumn.has_value()) {
    // The header rows go out in the constructor, so they precede every person and are there even
    // when no person follows.
    outputs_.Row(rows_.Header(), false);
    if (outputs_.WritesPerspectives()) {
      outputs_.PerspectiveRow(rows_.PerspectiveHeader());
    }
  }

  // Unread ratings are reported first, even for a person who then fails for another reason; in
  // that case the row carries only the other message.
  void Take(const RatedPerson& person, PersonLoop& loop) {
    const std::string unread = SayUnread(person, forms_.OtherPath(), loop);
    if (!person.error.empty()) {
      outputs_.Row(rows_.Failed(person.source, person.error), true);
      return;
    }
    // Declared outside the try so that it lives on after it; the catch returns, so below this
    // point the score is set.
    std::optional<RatedScore> score;
    try {
      score = ScoreRatedPerson(person.self, person.ratings,
                               PerspectiveMinimums(input_, forms_.Perspectives()),
                               input_.GeneralMinimum(), norms_.se, norms_.fe);
    } catch (const TiralError& failure) {
      outputs_.Row(rows_.Failed(person.source, failure.what()), true);
      return;
    }
    // A row with figures can still count as failed: a rating was unread, too few raters counted,
    // or the correlation is undefined. The middle test must come before the last, which
    // dereferences allOthers.
    const bool failed =
        !unread.empty() || !score->allOthers || !score->allOthers->correlationError.empty();
    outputs_.Row(
        rows_.Scored(person.source, *score, forms_.Perspectives(), input_.GeneralMinimum(), unread),
        failed);
    // Without "all others" the person keeps the main row but enters no other output.
    if (!score->allOthers) {
      return;
    }
    // Without a perspective column in the input, the perspectives' table holds its header alone.
    if (outputs_.WritesPerspectives() && perspectivesNamed_) {
      for (const auto& [perspective, raters] : score->perspectives) {
        outputs_.PerspectiveRow(rows_.Perspective(
            person.source, forms_.Perspectives()[static_cast<std::size_t>(perspective)], raters));
      }
    }
    if (GroupSummary* summary = outputs_.Summary()) {
      summary->Add(*score);
    }
    // A person with three counted raters adds one set of SE answers and three of FE answers.
    if (ItemAnalysis* items = outputs_.Items()) {
      items->Add(Assessment::SE, person.self);
      for (const Rating& rating : person.ratings) {
        if (score->Counts(rating.perspective)) {
          items->Add(Assessment::FE, rating.values);
        }
      }
    }
  }

  int Finish() { return outputs_.Commit(); }

 private:
  RaterRows rows_;
  RunOutputs outputs_;
  const NormTables& norms_;
  const RatedForms& forms_;
  const InputOptions& input_;
  bool perspectivesNamed_;
};

// Norms of the group's own: the SE norms from the persons, the FE norms from every counted
// rater's own sums, as a norm describes single ratings.
class RaterNormMaking {
 public:
  // The norm file is opened here, before any person is taken, so a path that cannot be written
  // stops the run early.
  RaterNormMaking(const ScoreOptions& options, char decimalSymbol, const RatedForms& forms)
      : path_(options.makeNormsPath),
        decimalSymbol_(decimalSymbol),
        file_(Stopping(path_, [this] { return std::make_unique<AtomicFileWriter>(path_); })),
        forms_(forms),
        input_(options.input) {}

  void Take(const RatedPerson& person, PersonLoop& loop) {
    const std::string unread = SayUnread(person, forms_.OtherPath(), loop);
    std::string problem = person.error;
    std::optional<RatedScore> score;
    if (problem.empty()) {
      // Bands are not needed; zero norms place every sum without a threshold that is no number.
      score = ScoreRatedPerson(person.self, person.ratings,
                               PerspectiveMinimums(input_, forms_.Perspectives()),
                               input_.GeneralMinimum(), {}, {});
      if (!score->allOthers) {
        // With one counted rater and a minimum of three this reads "only 1 rater counted, fewer
        // than 3".
        problem = "only " + std::to_string(score->counted) +
                  (score->counted == 1 ? " rater" : " raters") + " counted, fewer than " +
                  std::to_string(input_.GeneralMinimum());
      }
    }
    // A person left out adds nothing to either norm, not even the self-assessment's sums.
    if (!problem.empty()) {
      loop.ClearProgress();
      Say("left out " + std::string(person.source) + ": " + problem);
      ++leftOut_;
      return;
    }
    // Persons are counted, not ratings: someone with four counted raters is one person, one SE
    // entry and four FE entries.
    ++persons_;
    norms_.Add(Assessment::SE, score->seSums);
    for (const Rating& rating : person.ratings) {
      if (score->Counts(rating.perspective)) {
        norms_.Add(Assessment::FE, ScaleSumsOf(rating.values));
      }
    }
    // Needed only for persons who were used; those left out already change the exit status through
    // leftOut_.
    someUnread_ = someUnread_ || !unread.empty();
  }

  int Finish() {
    const std::string leftOut = leftOut_ == 0 ? "" : " (" + std::to_string(leftOut_) + " left out)";
    // Returns before anything is written to file_, so fewer than two usable persons make no norms.
    if (persons_ < 2) {
      SayAbout(path_, "not written: norms need at least two profiles, and " +
                          std::to_string(persons_) + " could be used" + leftOut);
      return kExitUnusable;
    }
    const NormPairs se = norms_.PairsOf(Assessment::SE);
    const NormPairs fe = norms_.PairsOf(Assessment::FE);
    Stopping(path_, [&] { WriteNormFile(*file_, se, fe, decimalSymbol_); });
    SayAbout(path_, "norms from " + std::to_string(persons_) + " profiles" + leftOut);
    return leftOut_ == 0 && !someUnread_ ? kExitDone : kExitSomeFailed;
  }

 private:
  // Must stay declared before file_, whose initializer opens this path.
  std::string path_;
  char decimalSymbol_;
  std::unique_ptr<AtomicFileWriter> file_;
  const RatedForms& forms_;
  const InputOptions& input_;
  GroupNorms norms_;
  std::uint64_t persons_ = 0;
  std::uint64_t leftOut_ = 0;
  bool someUnread_ = false;
};

}  // namespace

int RunRaters(const ScoreOptions& options, const std::optional<NormTables>& norms,
              const LocaleSymbols& symbols, const ScaleNames* scales) {
  const InputOptions& input = options.input;
  // Declared before either consumer, since both keep a reference to the forms.
  const auto forms = Stopping({}, [&input] {
    return std::make_unique<RatedForms>(input.selfPath, input.otherPath, input.idColumn,
                                        input.perspectiveColumn, input.reading);
  });
  PersonLoop loop("persons");
  const auto next = [&forms](RatedPerson& person) { return forms->Next(person); };
  const auto progress = [&forms](std::uint64_t done) {
    return Progress{done, std::nullopt, forms->ShareRead()};
  };
  // Norms may be nothing on this branch, which does not touch them. Past it they are dereferenced
  // unchecked, so a caller without a norms path must pass them.
  if (!options.makeNormsPath.empty()) {
    RaterNormMaking making(options, symbols.decimal, *forms);
    loop.Run<RatedPerson>(next, progress,
                          [&](const RatedPerson& person) { making.Take(person, loop); });
    return making.Finish();
  }
  RaterScoring scoring(options, *norms, *forms, scales);
  loop.Run<RatedPerson>(next, progress,
                        [&](const RatedPerson& person) { scoring.Take(person, loop); });
  return scoring.Finish();
}
