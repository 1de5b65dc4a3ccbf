/*
 * Supports report runs without a window: one function turns exceptions into a message and an exit
 * status, one reads the label and norm files a request names into a basis for reports, and one
 * lists the input files with their roles. The last two leave the request itself unchanged.
 */
#include "reports/report_basis.h"

#include <exception>
#include <utility>

#include "cli/exit_status.h"
#include "cli/program_names.h"
#include "cli/run_stop.h"
#include "files/label_files.h"
#include "model/file_name.h"
#include "reports/number_symbols_reader.h"
#include "reports/profile_report_file.h"
#include "system/program_output.h"

// The run's own status passes through; an exception caught here becomes kExitUnusable. Handlers
// are tried in order, so std::exception has to stay last.
int RunWithoutWindow(const std::function<int()>& run) {
  try {
    return run();
  } catch (const RunStopped& stop) {
    WriteProgramMessage(kWindowProgram, stop.what());
  } catch (const UsageError& error) {
    WriteProgramMessage(kWindowProgram, error.what());
  } catch (const TiralError& error) {
    WriteProgramMessage(kWindowProgram, error.what());
  } catch (const std::exception& error) {
    // A fault of the program's own: said like any other, not the end of the process.
    WriteProgramMessage(kWindowProgram, error.what());
  }
  return kExitUnusable;
}

ReportBasis ReadBasis(const ReportRequest& request) {
  ReportBasis basis;
  // Set first, because reading the norms below needs it.
  basis.symbols = request.numberSymbols.value_or(SystemNumberSymbols());
  if (request.items) {
    basis.labels.items = Stopping(*request.items, [&] { return ReadItemTexts(*request.items); });
  }
  if (request.scales) {
    basis.labels.scales =
        Stopping(*request.scales, [&] { return ReadScaleNames(*request.scales); });
  }
  if (request.norms) {
    basis.norms = Stopping(*request.norms, [&] {
      return RunNorms::Read(*request.norms, basis.symbols, SymbolsFrom(request.numberSymbols),
                            request.input);
    });

    basis.normFile = FileNameOf(*request.norms);
  }
  // Taken once, so reports that use this basis carry the same time.
  basis.createdAt = ReportCreatedAt();
  basis.heading = request.heading;
  return basis;
}

std::vector<RunFile> InputsOf(const ReportRequest& request) {
  std::vector<RunFile> inputs;
  for (const auto& [role, file] :
       {std::pair{"--items", &request.items}, std::pair{"--scales", &request.scales},
        std::pair{"--norms", &request.norms}}) {
    // file points to the request's optional: one star reaches the optional to test it, two take
    // its value.
    if (*file) {
      inputs.push_back({role, **file});
    }
  }
  for (RunFile& file : request.input.NamedFiles()) {
    inputs.push_back(std::move(file));
  }
  return inputs;
}
