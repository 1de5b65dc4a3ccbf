#include "score/change_run.h"

#include <memory>
#include <optional>

#include "cli/exit_status.h"
#include "cli/run_stop.h"
#include "files/label_files.h"
#include "groups/change_comparison.h"
#include "groups/run_norms.h"
#include "inputs/result_join.h"
#include "model/tiral_error.h"
#include "score/change_rows.h"
#include "score/messages.h"
#include "score/table_file.h"

namespace {

// The norm set of --norms; nothing, with the reason said, for norms that cannot be used.
std::optional<RunNorms> ReadNorms(const ScoreOptions& options, const LocaleSymbols& symbols) {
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

}  // namespace

int RunChange(const ScoreOptions& options, const LocaleSymbols& symbols) {
  const std::optional<RunNorms> norms = ReadNorms(options, symbols);
  if (!norms) {
    return kExitUnusable;
  }
  std::unique_ptr<ResultJoin> join;
  try {
    join = std::make_unique<ResultJoin>(options.changeEarlierPath, options.changeLaterPath);
  } catch (const TiralError& error) {
    Say(error.what());
    return kExitUnusable;
  }
  std::optional<ChangeComparison> comparison;
  try {
    comparison.emplace(*norms, *join, options.input.Confidence());
  } catch (const TiralError& error) {
    SayAbout(options.normsPath, error.what());
    return kExitUnusable;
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
  const bool normGroups = norms->Set()->HasGroups();
  ChangeRows rows(options.delimiter, normGroups);
  const std::string outputName = OutputName(options.outputPath);
  TableFile output = Stopping(outputName, [&] {
    return TableFile(options.outputPath, ScoreTable::Change, options.delimiter, scaleNames,
                     options.byteOrderMark);
  });
  std::unique_ptr<TableFile> summary;
  if (!options.changeSummaryPath.empty()) {
    summary = Stopping(options.changeSummaryPath, [&] {
      return std::make_unique<TableFile>(options.changeSummaryPath, ScoreTable::ChangeSummary,
                                         options.delimiter, scaleNames, options.byteOrderMark);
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
  if (summary) {
    Stopping(options.changeSummaryPath,
             [&] { summary->Write(ChangeSummaryText(comparison->Summary(), options.delimiter)); });
  }
  Stopping(outputName, [&] { output.Commit(); });
  for (const Wave wave : {Wave::Earlier, Wave::Later}) {
    if (const std::uint64_t rows = join->RowsWithoutSource(wave); rows > 0) {
      SayAbout(join->PathOf(wave), std::to_string(rows) + (rows == 1 ? " row has" : " rows have") +
                                       " no source and cannot be compared; left out");
      failed += rows;
    }
  }
  if (summary) {
    Stopping(options.changeSummaryPath, [&] { summary->Commit(); });
  }
  return failed == 0 ? kExitDone : kExitSomeFailed;
}
