#include "score/score_run.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>

#include "files/atomic_file_writer.h"
#include "files/label_files.h"
#include "files/norm_file.h"
#include "files/program_output.h"
#include "groups/exit_status.h"
#include "groups/group_input.h"
#include "groups/group_norms.h"
#include "groups/group_summary.h"
#include "groups/output_check.h"
#include "groups/progress_line.h"
#include "model/prorating.h"
#include "model/scoring.h"
#include "model/tiral_error.h"
#include "score/options.h"
#include "score/platform.h"
#include "score/rater_run.h"
#include "score/regional_symbols.h"
#include "score/result_rows.h"
#include "score/run_outputs.h"
#include "score/run_support.h"
#include "score/summary_table.h"
#include "score/table_output.h"

namespace {

// Scores one person after another into the output table, and into the summary when one is
// asked for.
class TableScoring {
 public:
  TableScoring(const ScoreOptions& options, const NormTables& norms, const ScaleNames* scales)
      : rows_(options.delimiter, options.input.reading.missing == MissingRule::Prorate),
        outputs_(options, ScoreTable::Profiles, scales),
        norms_(norms),
        prorate_(options.input.reading.missing == MissingRule::Prorate),
        maxMissing_(options.input.reading.maxMissing) {
    outputs_.Row(rows_.Header(), false);
  }

  void Take(const Person& person) {
    if (!person.error.empty()) {
      outputs_.Row(rows_.Failed(person.source, person.error), true);
      return;
    }
    if (prorate_) {
      TakeProrated(person);
      return;
    }
    std::optional<ProfileScore> score;
    try {
      score = ScoreProfile(person.seValues, person.feValues, norms_.se, norms_.fe);
    } catch (const TiralError& failure) {
      outputs_.Row(rows_.Failed(person.source, failure.what()), true);
      return;
    }
    outputs_.Row(rows_.Scored(person.source, *score), !score->correlationError.empty());
    if (GroupSummary* summary = outputs_.Summary()) {
      summary->Add(*score);
    }
    if (ItemAnalysis* items = outputs_.Items()) {
      items->Add(Assessment::SE, person.seValues);
      items->Add(Assessment::FE, person.feValues);
    }
  }

  int Finish() {
    if (proratedProfiles_ > 0) {
      Say(std::to_string(proratedProfiles_) + " of " + std::to_string(scored_) +
          " profiles have prorated scales");
    }
    if (incompleteSheets_ > 0 && outputs_.Items() != nullptr) {
      Say("item analysis: " + std::to_string(incompleteSheets_) +
          " assessments with unanswered items left out");
    }
    return outputs_.Commit();
  }

 private:
  void TakeProrated(const Person& person) {
    std::optional<ProratedScore> score;
    try {
      score = ScoreProrated(person.seValues, person.feValues, norms_.se, norms_.fe, maxMissing_);
    } catch (const TiralError& failure) {
      outputs_.Row(rows_.Failed(person.source, failure.what()), true);
      return;
    }
    outputs_.Row(rows_.Scored(person.source, *score), !score->problem.empty());
    ++scored_;
    proratedProfiles_ += score->Prorated() ? 1 : 0;
    if (GroupSummary* summary = outputs_.Summary()) {
      summary->Add(*score);
    }
    if (ItemAnalysis* items = outputs_.Items()) {
      incompleteSheets_ += items->AddIfComplete(Assessment::SE, person.seValues) ? 0 : 1;
      incompleteSheets_ += items->AddIfComplete(Assessment::FE, person.feValues) ? 0 : 1;
    }
  }

  ResultRows rows_;
  RunOutputs outputs_;
  const NormTables& norms_;
  bool prorate_;
  int maxMissing_;
  std::uint64_t scored_ = 0;
  std::uint64_t proratedProfiles_ = 0;
  std::uint64_t incompleteSheets_ = 0;
};

// Gathers the scale sums of every person whose answers were read, for a norm file of the
// group's own. Nothing is scored against norms, so none are needed.
class NormMaking {
 public:
  // The norm file is opened now, so that one that cannot be written stops the run at once.
  NormMaking(const ScoreOptions& options, char decimalSymbol, PersonLoop& loop)
      : prorate_(options.input.reading.missing == MissingRule::Prorate),
        maxMissing_(options.input.reading.maxMissing),
        path_(options.makeNormsPath),
        decimalSymbol_(decimalSymbol),
        loop_(loop),
        file_(Stopping(path_, [this] { return std::make_unique<AtomicFileWriter>(path_); })) {}

  void Take(const Person& person) {
    if (person.error.empty() && prorate_) {
      ProratedScore sums;
      sums.se = ProratedSumsOf(person.seValues, maxMissing_);
      sums.fe = ProratedSumsOf(person.feValues, maxMissing_);
      norms_.Add(Assessment::SE, sums.se);
      norms_.Add(Assessment::FE, sums.fe);
      ++used_;
      prorated_ += sums.Prorated() ? 1 : 0;
      return;
    }
    if (person.error.empty()) {
      norms_.Add(ScaleSumsOf(person.seValues), ScaleSumsOf(person.feValues));
      ++used_;
      return;
    }
    loop_.ClearProgress();
    Say("left out " + std::string(person.source) + ": " + person.error);
    ++leftOut_;
  }

  int Finish() {
    const std::string leftOut = leftOut_ == 0 ? "" : " (" + std::to_string(leftOut_) + " left out)";
    if (used_ < 2) {
      SayAbout(path_, "not written: norms need at least two profiles, and " +
                          std::to_string(used_) + " could be used" + leftOut);
      return kExitUnusable;
    }
    if (norms_.FewestSums() < 2) {
      SayAbout(path_,
               "not written: norms need at least two sums of every scale, and one scale has " +
                   std::to_string(norms_.FewestSums()) + leftOut);
      return kExitUnusable;
    }
    const std::string prorated =
        prorate_ ? ", " + std::to_string(prorated_) + " with prorated scales" : "";
    const NormPairs se = norms_.PairsOf(Assessment::SE);
    const NormPairs fe = norms_.PairsOf(Assessment::FE);
    Stopping(path_, [&] { WriteNormFile(*file_, se, fe, decimalSymbol_); });
    SayAbout(path_, "norms from " + std::to_string(used_) + " profiles" + prorated + leftOut);
    return leftOut_ == 0 ? kExitDone : kExitSomeFailed;
  }

 private:
  bool prorate_;
  int maxMissing_;
  std::string path_;
  char decimalSymbol_;
  PersonLoop& loop_;
  std::unique_ptr<AtomicFileWriter> file_;  // goes without a trace unless written whole
  GroupNorms norms_;
  std::uint64_t used_ = 0;
  std::uint64_t leftOut_ = 0;
  std::uint64_t prorated_ = 0;
};

// The number symbols of the run: from the options, else from the regional settings.
LocaleSymbols ChooseNumberSymbols(const ScoreOptions& options) {
  if (options.input.numberSymbols) {
    return *options.input.numberSymbols;
  }
  const RegionalSymbols regional = ReadRegionalSymbols();
  if (!regional.warning.empty()) {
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
  std::vector<RunFile> outputs;
  for (const auto& [role, path] :
       {std::pair{"-o", &options.outputPath}, std::pair{"--summary", &options.summaryPath},
        std::pair{"--perspectives", &options.perspectivesPath},
        std::pair{"--item-analysis", &options.itemAnalysisPath},
        std::pair{"--make-norms", &options.makeNormsPath}}) {
    if (!path->empty()) {
      outputs.push_back({role, *path});
    }
  }
  CheckOutputsApart(inputs, outputs);
  CheckOutputFolders(outputs);
}

int RunOn(const ScoreOptions& options, const LocaleSymbols& symbols) {
  std::optional<NormTables> norms;
  if (options.makeNormsPath.empty()) {
    try {
      norms = ReadNormTables(options.normsPath, symbols, SymbolsFrom(options.input.numberSymbols));
    } catch (const TiralError& error) {
      SayAbout(options.normsPath, error.what());
      return kExitUnusable;
    }
  }
  std::optional<ScaleNames> scales;
  if (!options.scalesPath.empty()) {
    try {
      scales = ReadScaleNames(options.scalesPath);
    } catch (const TiralError& error) {
      SayAbout(options.scalesPath, error.what());
      return kExitUnusable;
    }
  }
  const ScaleNames* const scaleNames = scales ? &*scales : nullptr;
  if (options.input.raters) {
    return RunRaters(options, norms, symbols, scaleNames);
  }
  const std::unique_ptr<GroupInput> input =
      Stopping({}, [&options] { return OpenGroupInput(options.input); });
  PersonLoop loop(input->Unit());
  if (!options.makeNormsPath.empty()) {
    NormMaking making(options, symbols.decimal, loop);
    loop.Run(*input, [&making](const Person& person) { making.Take(person); });
    return making.Finish();
  }
  TableScoring scoring(options, *norms, scaleNames);
  loop.Run(*input, [&scoring](const Person& person) { scoring.Take(person); });
  return scoring.Finish();
}

}  // namespace

int RunScore(const std::vector<std::string>& arguments) {
  ScoreOptions options;
  try {
    options = ParseOptions(arguments);
  } catch (const UsageError& error) {
    WriteProgramOutput(
        {}, std::string(kProgram) + ": " + error.what() + "\nTry 'tiral-score --help'.\n");
    return kExitUnusable;
  }
  if (options.help) {
    WriteProgramOutput(HelpText(), {});
    return kExitDone;
  }
  if (options.version) {
    WriteProgramOutput(std::string(kProgram) + " " TIRAL_VERSION "\n", {});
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
  const LocaleSymbols symbols = ChooseNumberSymbols(options);
  // A stop by the user lets the output file's temporary go before the program ends.
  static_cast<void>(std::signal(SIGINT, NoteInterruption));
  static_cast<void>(std::signal(SIGTERM, NoteInterruption));
  int status = kExitUnusable;
  try {
    status = RunOn(options, symbols);
  } catch (const RunStopped& stop) {
    Say(stop.what());  // the output file, if any, is left as it was
  } catch (const std::exception& error) {
    Say(error.what());
  }
  if (interruption != 0) {
    static_cast<void>(std::raise(interruption));
  }
  return status;
}
