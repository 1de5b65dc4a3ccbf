/*
 * Prepares a run without a window: ReadBasis loads the named label and norm files, InputsOf lists
 * the files the run reads, and RunWithoutWindow turns the errors of such a run into a message and
 * an exit status. A file that cannot be read travels as NothingDone, with its path in front of the
 * message.
 */
#include "app/report_basis.h"

#include <utility>

#include "app/number_symbols_reader.h"
#include "app/profile_report_command.h"
#include "cli/exit_status.h"
#include "files/label_files.h"
#include "inputs/input_options.h"
#include "model/file_name.h"
#include "system/program_output.h"

int RunWithoutWindow(const std::function<int()>& run) {
  try {
    return run();
  } catch (const NothingDone& stop) {
    WriteProgramMessage("tiral", stop.what());
  } catch (const UsageError& error) {
    WriteProgramMessage("tiral", error.what());
  } catch (const TiralError& error) {
    WriteProgramMessage("tiral", error.what());
  }
  return kExitUnusable;
}

ReportBasis ReadBasis(const CommandLine& line) {
  const StartFiles& files = line.files;
  ReportBasis basis;
  // Set before the norm tables are read, since ReadNormTables takes these symbols.
  basis.symbols = line.numberSymbols.value_or(SystemNumberSymbols());
  if (files.items) {
    basis.labels.items = Reading(*files.items, [&] { return ReadItemTexts(*files.items); });
  }
  if (files.scales) {
    basis.labels.scales = Reading(*files.scales, [&] { return ReadScaleNames(*files.scales); });
  }
  if (files.norms) {
    basis.norms = Reading(*files.norms, [&] {
      return ReadNormTables(*files.norms, basis.symbols, SymbolsFrom(line.numberSymbols));
    });
    basis.normFile = FileNameOf(*files.norms);
  }
  basis.createdAt = ReportCreatedAt();
  return basis;
}

std::vector<RunFile> InputsOf(const CommandLine& line) {
  std::vector<RunFile> inputs;
  for (const auto& [role, file] :
       {std::pair{"--items", &line.files.items}, std::pair{"--scales", &line.files.scales},
        std::pair{"--norms", &line.files.norms}}) {
    // The loop variable points to an optional: one star tests whether a path was given, two stars
    // yield the path.
    if (*file) {
      inputs.push_back({role, **file});
    }
  }
  for (RunFile& file : line.reportInput.NamedFiles()) {
    inputs.push_back(std::move(file));
  }
  return inputs;
}
