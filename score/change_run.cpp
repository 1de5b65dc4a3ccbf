#include "score/change_run.h"

#include <memory>
#include <optional>

#include "cli/exit_status.h"
#include "cli/run_stop.h"
#include "groups/change_comparison.h"
#include "groups/run_norms.h"
#include "inputs/result_join.h"
#include "model/tiral_error.h"
#include "score/change_rows.h"
#include "score/messages.h"
#include "score/scale_names_option.h"
#include "score/table_file.h"

namespace {

// The norms of --norms for a comparison; nothing, with the reason said, for norms that cannot be
// used.
std::optional<RunNorms> ChangeNormsOf(const ScoreOptions& options, const LocaleSymbols& symbols) {
  try {
    return ReadChangeNorms(options.normsPath, symbols, SymbolsFrom(options.input.numberSymbols),
                           options.input);
  } catch (const TiralError& error) {
    SayAbout(options.normsPath, error.what());
    return std::nullopt;
  }
}

std::string OutputName(const std::string& path) {
  return path.empty() ? "standard output" : path;
}

// Compares the tables into the files of the options; raises ResultJoin::OutOfOrder when the
// tables are taken as sorted and are not (the files then go without a trace).
int Compare(const ScoreOptions& options, const RunNorms& norms, const ScaleNames* scales,
            bool sourcesFirst) {
  std::unique_ptr<ResultJoin> join;
  try {
    join = std::make_unique<ResultJoin>(options.changeEarlierPath, options.changeLaterPath,
                                        sourcesFirst);
  } catch (const TiralError& error) {
    Say(error.what());
    return kExitUnusable;
  }
  std::optional<ChangeComparison> comparison;
  try {
    comparison.emplace(norms, *join, options.input.Confidence());
  } catch (const TiralError& error) {
    SayAbout(options.normsPath, error.what());
    return kExitUnusable;
  }
  ChangeRows rows(options.delimiter, norms.Set()->HasGroups());
  const std::string outputName = OutputName(options.outputPath);
  TableFile output = Stopping(outputName, [&] {
    return TableFile(options.outputPath, ScoreTable::Change, options.delimiter, scales,
                     options.byteOrderMark);
  });
  std::unique_ptr<TableFile> summary;
  if (!options.changeSummaryPath.empty()) {
    summary = Stopping(options.changeSummaryPath, [&] {
      return std::make_unique<TableFile>(options.changeSummaryPath, ScoreTable::ChangeSummary,
                                         options.delimiter, scales, options.byteOrderMark);
    });
  }
  Stopping(outputName, [&] { output.Write(rows.Header()); });
  std::uint64_t failed = 0;
  ResultJoin::Person person;
  for (;;) {
    try {
      if (!join->Next(person)) {
        break;
      }
    } catch (const TiralError& error) {
      Say(error.what());
      return kExitUnusable;
    }
    const ComparedPerson compared = comparison->Compare(person);
    failed += compared.change ? 0 : 1;
    Stopping(outputName, [&] { output.Write(rows.Row(compared)); });
  }
  for (const Wave wave : {Wave::Earlier, Wave::Later}) {
    if (const std::uint64_t count = join->RowsWithoutSource(wave); count > 0) {
      SayAbout(join->PathOf(wave), std::to_string(count) +
                                       (count == 1 ? " row has" : " rows have") +
                                       " no source and cannot be compared; left out");
      failed += count;
    }
  }
  if (summary) {
    Stopping(options.changeSummaryPath,
             [&] { summary->Write(ChangeSummaryText(comparison->Summary(), options.delimiter)); });
  }
  Stopping(outputName, [&] { output.Commit(); });
  if (summary) {
    Stopping(options.changeSummaryPath, [&] { summary->Commit(); });
  }
  return failed == 0 ? kExitDone : kExitSomeFailed;
}

}  // namespace

int RunChange(const ScoreOptions& options, const LocaleSymbols& symbols) {
  const std::optional<RunNorms> norms = ChangeNormsOf(options, symbols);
  if (!norms) {
    return kExitUnusable;
  }
  const ScaleNamesOption scales = ReadScaleNamesOption(options.scalesPath);
  if (!scales.read) {
    return kExitUnusable;
  }
  const ScaleNames* const scaleNames = scales.Names();
  // Standard output takes each row as it comes, so what stops the run must be known before the
  // first: the sources are read first. Files are put in place only when complete: the tables are
  // read once, taken as sorted, and again with their sources first when they are not.
  if (options.outputPath.empty()) {
    return Compare(options, *norms, scaleNames, true);
  }
  try {
    return Compare(options, *norms, scaleNames, false);
  } catch (const ResultJoin::OutOfOrder&) {
    return Compare(options, *norms, scaleNames, true);
  }
}
