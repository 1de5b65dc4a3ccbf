/*
 * Takes a run from its arguments to its exit status: options are parsed and the output paths
 * checked before RunOn opens anything. RunOn hands a comparison of tables on to RunChange;
 * otherwise it sends one person after another through SayUnread and ScorePerson to a taker. The
 * taker is NormMaking when only norms are made, else TableScoring, and its Finish must come after
 * the last person, since it decides from the tallies what is written and which status is returned.
 * Both takers may feed the same kind of NormSetOutput, which RunOn owns and they only point to.
 */
#include "score/score_run.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>

#include "cli/exit_status.h"
#include "cli/output_check.h"
#include "cli/person_loop.h"
#include "cli/program_names.h"
#include "cli/progress_line.h"
#include "cli/run_stop.h"
#include "files/norm_file.h"
#include "groups/group_tally.h"
#include "groups/person_scoring.h"
#include "groups/run_norms.h"
#include "inputs/input_persons.h"
#include "model/tiral_error.h"
#include "score/change_run.h"
#include "score/messages.h"
#include "score/norm_set_output.h"
#include "score/options.h"
#include "score/rater_rows.h"
#include "score/result_rows.h"
#include "score/run_outputs.h"
#include "score/scale_names_option.h"
#include "score/summary_table.h"
#include "score/table_output.h"
#include "statistics/group_norms.h"
#include "system/atomic_file_writer.h"
#include "system/platform.h"
#include "system/program_output.h"
#include "system/regional_symbols.h"

namespace {

// Says every rating of the person that could not be read; returns what the person's row adds
// about them ("" when none).
std::string SayUnread(const PersonRead& person, const std::string& otherPath, PersonLoop& loop) {
  if (person.rated == nullptr || person.rated->unread.empty()) {
    return {};
  }
  // The progress line is cleared once, before the first message, so that the messages do not run
  // into it.
  loop.ClearProgress();
  for (const UnreadRating& rating : person.rated->unread) {
    SayAbout(otherPath, UnreadRatingMessage(person.Source(), rating));
  }
  const std::size_t count = person.rated->unread.size();
  // One unread rating gives "1 rating could not be read and is left out", three give "3 ratings
  // could not be read and are left out".
  return std::to_string(count) + (count == 1 ? " rating" : " ratings") + " could not be read and " +
         (count == 1 ? "is" : "are") + " left out";
}

// Scores one person after another into the output table, and into the summary, the item
// analysis and the perspectives' table when they are asked for.
class TableScoring {
 public:
  // `normGroups`: the table says each person's norm group; `standardScores`: the persons are
  // scored against a norm set; `normSet`: a norm set is made too.
  TableScoring(const ScoreOptions& options, const ScaleNames* scales, bool normGroups,
               bool standardScores, NormSetOutput* normSet)
      : raters_(options.input.raters),
        perspectivesNamed_(options.input.perspectiveColumn.has_value()),
        rows_(options.delimiter, options.input.reading.missing == MissingRule::Prorate, normGroups,
              standardScores),
        raterRows_(options.delimiter, options.input.reading.missing == MissingRule::Prorate,
                   normGroups, standardScores),
        outputs_(options, raters_ ? ScoreTable::Raters : ScoreTable::Profiles, scales),
        tally_(WantsOf(outputs_, standardScores)),
        normSet_(normSet) {
    // The header goes out before any person is taken, so it precedes every row, and it must come
    // from the same row maker as the rows that follow.
    outputs_.Row(raters_ ? raterRows_.Header() : rows_.Header(), false);
    if (outputs_.WritesPerspectives()) {
      outputs_.PerspectiveRow(raterRows_.PerspectiveHeader());
    }
  }

  void Take(const PersonRead& person, const ScoredPerson& scored, const std::string& unread,
            PersonLoop& loop) {
    // The tally and the norm set get the person before the kind of result is looked at, so they
    // are also handed those who end in a failed row.
    tally_.Add(person, scored);
    if (normSet_ != nullptr) {
      normSet_->Take(person, scored, loop);
    }
    const std::string_view source = person.Source();
    // The view and the pointer below refer to data that `scored` holds or points to, so they must
    // not be kept beyond this call.
    const std::string_view group =
        scored.normGroup != nullptr ? std::string_view(scored.normGroup->name) : std::string_view();
    const StandardScores* const standard =
        scored.standardScores ? &*scored.standardScores : nullptr;
    // At most one branch writes the person's row: a rated, a plain or a prorated result, tried in
    // that order, and with none of them a failed row giving the reason.
    if (const RatedScore* rated = scored.Rated()) {
      TakeRated(person, *rated, scored.leftOut, unread, group, standard);
    } else if (const ProfileScore* plain = scored.Plain()) {
      // A plain profile whose correlation has an error still gets its row; the second argument
      // only marks it as failed.
      outputs_.Row(rows_.Scored(source, *plain, group, standard),
                   !plain->correlationError.empty() || !plain->meansCorrelationError.empty());
    } else if (const ProratedScore* prorated = scored.Prorated()) {
      outputs_.Row(rows_.Scored(source, *prorated, group, standard), !prorated->problem.empty());
    } else {
      // The row maker follows raters_, as for the header, so that a failed row has the columns of
      // its table.
      outputs_.Row(raters_ ? raterRows_.Failed(source, scored.leftOut)
                           : rows_.Failed(source, scored.leftOut),
                   true);
    }
  }

  int Finish() {
    if (tally_.ProratedProfiles() > 0) {
      Say(std::to_string(tally_.ProratedProfiles()) + " of " + std::to_string(tally_.Scored()) +
          " profiles have prorated scales");
    }
    // Said only when the tally gathers items, as incomplete sheets matter to nobody without an
    // item analysis.
    if (tally_.IncompleteSheets() > 0 && tally_.Items() != nullptr) {
      Say("item analysis: " + std::to_string(tally_.IncompleteSheets()) +
          " assessments with unanswered items left out");
    }
    // A set that cannot be made fails alone: the table may be on standard output already.
    const bool setWritable = normSet_ == nullptr || normSet_->Writable();
    // Writable is asked before this commit and its answer kept, but it does not hold the table
    // back.
    const int status = outputs_.Commit(tally_);
    if (normSet_ == nullptr) {
      return status;
    }
    // std::max keeps the larger status, so it relies on worse outcomes having larger values. With
    // a table that went well and a set that is not writable, the result is kExitSomeFailed, and
    // Write is not called.
    return std::max(status, setWritable ? normSet_->Write() : kExitSomeFailed);
  }

 private:
  // Static because it runs in the constructor's initialiser list, before tally_ exists. The
  // outputs say what they need gathered, and only standardScores is set on top of that.
  static GroupTally::Wants WantsOf(const RunOutputs& outputs, bool standardScores) {
    GroupTally::Wants wants = outputs.TallyWants();
    wants.standardScores = standardScores;
    return wants;
  }

  void TakeRated(const PersonRead& person, const RatedScore& score, const std::string& leftOut,
                 const std::string& unread, std::string_view group,
                 const StandardScores* standard) {
    // Needs person.perspectives to be set, as it is followed without a check; Take comes here only
    // with a rated score.
    const std::vector<std::string>& perspectives = *person.perspectives;
    // The row is written either way; this only marks it. allOthers is tested before its members
    // are read, so a score without it stops the chain there and counts as failed.
    const bool failed =
        !unread.empty() || !score.allOthers || !score.allOthers->correlationError.empty() ||
        !score.allOthers->agreementPercent || !score.allOthers->meansCorrelationError.empty();
    outputs_.Row(
        raterRows_.Scored(person.Source(), score, perspectives, leftOut, unread, group, standard),
        failed);
    // Without a perspective column in the options the perspectives' table keeps only its header.
    if (score.allOthers && outputs_.WritesPerspectives() && perspectivesNamed_) {
      for (std::size_t at = 0; at < score.perspectives.size(); ++at) {
        // The number in the pair picks the name, while the position picks the standings. An entry
        // for perspective 2 at position 1 takes the name perspectives[2] but the standings at
        // position 1, so both lists must be in the same order.
        const auto& [perspective, raters] = score.perspectives[at];
        outputs_.PerspectiveRow(raterRows_.Perspective(
            person.Source(), perspectives[static_cast<std::size_t>(perspective)], raters, group,
            standard != nullptr ? &standard->perspectives.at(at) : nullptr));
      }
    }
  }

  // Members are initialised in the order they are declared: raters_ must stay before outputs_, and
  // outputs_ before tally_, because each is read to build the next.
  bool raters_;
  bool perspectivesNamed_;
  ResultRows rows_;
  RaterRows raterRows_;
  RunOutputs outputs_;
  GroupTally tally_;
  NormSetOutput* normSet_;
};

// Gathers the scale sums of every person whose answers were read, for a norm file of the
// group's own: the SE norms from the persons, the FE norms from each external assessment that
// counts (every counted rater's own, as a norm describes single ratings); and for a norm set of
// it, when one is asked for too or instead. Nothing is scored against norms, so none are needed.
class NormMaking {
 public:
  // The norm file is opened now, so that one that cannot be written stops the run at once.
  NormMaking(const ScoreOptions& options, char decimalSymbol, NormSetOutput* normSet)
      : prorate_(options.input.reading.missing == MissingRule::Prorate),
        path_(options.makeNormsPath),
        decimalSymbol_(decimalSymbol),
        file_(path_.empty()
                  ? nullptr
                  : Stopping(path_, [this] { return std::make_unique<AtomicFileWriter>(path_); })),
        tally_({.summary = false, .items = false, .norms = !path_.empty()}),
        normSet_(normSet) {}

  void Take(const PersonRead& person, const ScoredPerson& scored, PersonLoop& loop) {
    // Persons who do not count are added too, since the messages and the exit status later ask the
    // tally how many were left out.
    tally_.Add(person, scored);
    if (!scored.Counts()) {
      loop.ClearProgress();
      Say("left out " + std::string(person.Source()) + ": " + scored.leftOut);
    }
    if (normSet_ != nullptr) {
      normSet_->Take(person, scored, loop);
    }
  }

  // Each file is written only when every one can be.
  int Finish() {
    // Both checks run before either result is tested, so that one run says everything that keeps
    // the files from being written.
    const bool fileWritable = file_ == nullptr || NormFileWritable();
    const bool setWritable = normSet_ == nullptr || normSet_->Writable();
    if (!fileWritable || !setWritable) {
      return kExitUnusable;
    }
    int status = kExitDone;
    if (file_ != nullptr) {
      status = WriteFile();
    }
    if (normSet_ != nullptr) {
      // The norm file is written first, and the larger of the two statuses is returned, so a good
      // norm set cannot hide a norm file that left someone out.
      status = std::max(status, normSet_->Write());
    }
    return status;
  }

 private:
  std::string LeftOutText() const {
    const std::uint64_t leftOutCount = tally_.LeftOut();
    // Starts with a space so that it can be joined straight to a message: 3 gives " (3 left out)",
    // and 0 adds nothing.
    return leftOutCount == 0 ? "" : " (" + std::to_string(leftOutCount) + " left out)";
  }

  bool NormFileWritable() const {
    const std::uint64_t used = tally_.Scored();
    if (used < 2) {
      // With one usable profile and three left out this ends in "and 1 could be used (3 left
      // out)".
      SayAbout(path_, "not written: norms need at least two profiles, and " + std::to_string(used) +
                          " could be used" + LeftOutText());
      return false;
    }
    // Norms() can be followed here because the tally gathers norms exactly when path_ is not
    // empty, which is also when file_ exists, and Finish calls this only with a file_.
    const GroupNorms& norms = *tally_.Norms();
    // Enough profiles do not settle it: the scale with the fewest sums decides, and it may have
    // fewer sums than there are profiles.
    if (norms.FewestSums() < 2) {
      SayAbout(path_,
               "not written: norms need at least two sums of every scale, and one scale has " +
                   std::to_string(norms.FewestSums()) + LeftOutText());
      return false;
    }
    return true;
  }

  // Called only after NormFileWritable has returned true, so both counts it checks are at least
  // two.
  int WriteFile() {
    const std::uint64_t used = tally_.Scored();
    const GroupNorms& norms = *tally_.Norms();
    const std::string prorated =
        prorate_ ? ", " + std::to_string(tally_.ProratedProfiles()) + " with prorated scales" : "";
    const NormPairs se = norms.PairsOf(Assessment::SE);
    const NormPairs fe = norms.PairsOf(Assessment::FE);
    Stopping(path_, [&] { ::WriteNormFile(*file_, se, fe, decimalSymbol_); });
    SayAbout(path_, "norms from " + std::to_string(used) + " profiles" + prorated + LeftOutText());
    // Written all the same: a programme may have no more persons, but should know.
    if (const std::uint64_t fewest = norms.FewestSums(); fewest < kFewestForNorms) {
      // With 12 profiles and 12 sums in the poorest scale the warning speaks of 12 profiles; with
      // only 9 sums there it speaks of a scale from 9 sums. Either is said only below
      // kFewestForNorms.
      SayAbout(path_, "warning: " +
                          (fewest == used
                               ? "norms from " + std::to_string(used) + " profiles"
                               : "the norms of a scale from " + std::to_string(fewest) + " sums") +
                          ", fewer than " + std::to_string(kFewestForNorms) + ", are uncertain");
    }
    // The file is written by now, yet the status is kExitSomeFailed if a single person was left
    // out or a single rating was unread.
    return tally_.LeftOut() == 0 && tally_.UnreadRatings() == 0 ? kExitDone : kExitSomeFailed;
  }

  bool prorate_;
  // Must stay declared before file_ and tally_, whose initialisers read it.
  std::string path_;
  char decimalSymbol_;
  std::unique_ptr<AtomicFileWriter> file_;  // goes without a trace unless written whole
  GroupTally tally_;
  NormSetOutput* normSet_;
};

// The number symbols of the run: from the options, else from the regional settings.
LocaleSymbols ChooseNumberSymbols(const ScoreOptions& options) {
  // Symbols given in the options win outright: the regional settings are then not read, and no
  // warning about them can appear.
  if (options.input.numberSymbols) {
    return *options.input.numberSymbols;
  }
  const RegionalSymbols regional = ReadRegionalSymbols();
  if (!regional.warning.empty()) {
    // A warning does not stop the run; the symbols that came with it are used.
    Say("warning: " + regional.warning);
  }
  return regional.symbols;
}

// What the run reads and writes, for the check that it writes over nothing it reads.
void CheckOutputs(const ScoreOptions& options) {
  std::vector<RunFile> inputs;
  if (!options.normsPath.empty()) {
    inputs.push_back({"--norms", options.normsPath});
  }
  if (!options.scalesPath.empty()) {
    inputs.push_back({"--scales", options.scalesPath});
  }
  for (RunFile& file : options.input.NamedFiles()) {
    inputs.push_back(std::move(file));
  }
  // The two tables of a comparison count as inputs only when the run compares, and each is listed
  // under the same option name.
  if (ComparesTables(options)) {
    inputs.push_back({"--change", options.changeEarlierPath});
    inputs.push_back({"--change", options.changeLaterPath});
  }
  std::vector<RunFile> outputs;
  // The pairs hold pointers, so a path is copied only when it is put into the list. An empty path
  // means that the output was not asked for.
  for (const auto& [role, path] :
       {std::pair{"-o", &options.outputPath}, std::pair{"--summary", &options.summaryPath},
        std::pair{"--perspectives", &options.perspectivesPath},
        std::pair{"--item-analysis", &options.itemAnalysisPath},
        std::pair{"--make-norms", &options.makeNormsPath},
        std::pair{"--make-norm-set", &options.makeNormSetPath},
        std::pair{"--change-summary", &options.changeSummaryPath}}) {
    if (!path->empty()) {
      outputs.push_back({role, *path});
    }
  }
  // A UsageError from here is said by RunScore, which then returns before RunOn has opened any
  // output.
  CheckOutputsApart(inputs, outputs);
  CheckOutputFolders(outputs);
}

int RunOn(const ScoreOptions& options, const LocaleSymbols& symbols) {
  // Leaves before norms, scale names and persons are read, as a comparison uses none of those set
  // up below.
  if (ComparesTables(options)) {
    return RunChange(options, symbols);
  }
  std::optional<RunNorms> norms;
  if (!MakesOnlyNorms(options)) {
    try {
      norms = RunNorms::Read(options.normsPath, symbols, SymbolsFrom(options.input.numberSymbols),
                             options.input, !options.makeNormSetPath.empty());
    } catch (const TiralError& error) {
      SayAbout(options.normsPath, error.what());
      return kExitUnusable;
    }
  }
  const ScaleNamesOption scales = ReadScaleNamesOption(options.scalesPath);
  // The reason has been said while reading, so only the status is left to return.
  if (!scales.read) {
    return kExitUnusable;
  }
  // Points into `scales`, as scoringNorms and setMade point into locals of this function; these
  // must outlive the taker that uses them.
  const ScaleNames* const scaleNames = scales.Names();
  const std::unique_ptr<InputPersons> persons =
      Stopping({}, [&options] { return std::make_unique<InputPersons>(options.input); });
  PersonLoop loop(kScoreProgram, persons->Unit());
  // A run that makes norms has none: it needs only the sums.
  const RunNorms* const scoringNorms = norms ? &*norms : nullptr;
  // Shared by both kinds of run, so unread ratings are said in either. The text for the row is
  // passed on as well; NormMaking writes no rows and ignores it.
  const auto scoreEach = [&](const auto& take) {
    loop.Run(*persons, [&](const PersonRead& person) {
      const std::string unread = SayUnread(person, persons->OtherPath(), loop);
      take(person, ScorePerson(options.input, scoringNorms, person), unread);
    });
  };
  std::optional<NormSetOutput> normSet;
  if (!options.makeNormSetPath.empty()) {
    // Built only once the norms, scale names and persons have been opened without trouble.
    normSet.emplace(options);
  }
  NormSetOutput* const setMade = normSet ? &*normSet : nullptr;
  if (MakesOnlyNorms(options)) {
    NormMaking making(options, symbols.decimal, setMade);
    scoreEach([&](const PersonRead& person, const ScoredPerson& scored, const std::string&) {
      making.Take(person, scored, loop);
    });
    return making.Finish();
  }
  // `norms` holds a value here, because the one kind of run that leaves it empty has returned
  // above. A null Set() means that the persons are not scored against a norm set, so the table
  // gets no standard score columns.
  const bool normGroups = norms->Set() != nullptr && norms->Set()->HasGroups();
  TableScoring scoring(options, scaleNames, normGroups, norms->Set() != nullptr, setMade);
  scoreEach([&](const PersonRead& person, const ScoredPerson& scored, const std::string& unread) {
    scoring.Take(person, scored, unread, loop);
  });
  return scoring.Finish();
}

}  // namespace

int RunScore(const std::vector<std::string>& arguments) {
  ScoreOptions options;
  try {
    options = ParseOptions(arguments);
  } catch (const UsageError& error) {
    WriteProgramOutput({}, std::string(kScoreProgram) + ": " + error.what() + "\nTry '" +
                               std::string(kScoreProgram) + " --help'.\n");
    return kExitUnusable;
  }
  // These three requests are answered before the outputs are checked, so other options on the line
  // do not matter to them once parsed. If several are given, help comes before version, and
  // version before the list.
  if (options.help) {
    WriteProgramOutput(HelpText(), {});
    return kExitDone;
  }
  if (options.version) {
    WriteProgramOutput(std::string(kScoreProgram) + " " TIRAL_VERSION "\n", {});
    return kExitDone;
  }
  if (options.listOptions) {
    std::string list;
    for (const std::string& name : OptionNames()) {
      list += name + "\n";
    }
    WriteProgramOutput(list, {});
    return kExitDone;
  }
  try {
    CheckOutputs(options);
  } catch (const UsageError& error) {
    Say(error.what());
    return kExitUnusable;
  }
  UseBinaryStandardStreams();
  // Chosen once and passed down, so that reading the norms and writing the files of one run start
  // from the same symbols.
  const LocaleSymbols symbols = ChooseNumberSymbols(options);
  // A stop by the user lets the output file's temporary go before the program ends.
  static_cast<void>(std::signal(SIGINT, NoteInterruption));
  static_cast<void>(std::signal(SIGTERM, NoteInterruption));
  // Starts as a failure, so that both handlers below need only say their message; RunOn alone can
  // replace it.
  int status = kExitUnusable;
  try {
    status = RunOn(options, symbols);
  } catch (const RunStopped& stop) {
    Say(stop.what());  // the output file, if any, is left as it was
  } catch (const std::exception& error) {
    Say(error.what());
  }
  // Raised only after RunOn has returned or been unwound, when its locals, the file writers among
  // them, are destroyed. Raising it earlier could end the program before they clean up. Should
  // raise return, the status is still given.
  if (interruption != 0) {
    static_cast<void>(std::raise(interruption));
  }
  return status;
}
