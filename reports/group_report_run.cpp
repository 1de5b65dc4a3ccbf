#include "reports/group_report_run.h"

#include <QByteArray>
#include <string>
#include <string_view>
#include <vector>

#include "cli/exit_status.h"
#include "cli/output_check.h"
#include "cli/program_names.h"
#include "cli/run_stop.h"
#include "groups/group_gathering.h"
#include "model/file_name.h"
#include "reports/group_report_pdf.h"
#include "reports/report_basis.h"
#include "system/binary_file.h"
#include "system/program_output.h"

namespace {

// The input as page 1 names it: the tables by their file names, profile files as given.
std::vector<std::string> InputLines(const InputOptions& input) {
  if (!input.tablePath.empty()) {
    return {"Tabelle: " + FileNameOf(input.tablePath)};
  }
  if (!input.selfPath.empty()) {
    return {"Selbsteinsch\u00e4tzungen: " + FileNameOf(input.selfPath),
            "Fremdeinsch\u00e4tzungen: " + FileNameOf(input.otherPath) +
                (input.raters ? " (mehrere Beurteilende je Person)" : "")};
  }
  std::string profiles;
  for (const std::string& path : input.profilePaths) {
    profiles += (profiles.empty() ? "" : ", ") +
                (path == "-" ? std::string("die Liste von der Standardeingabe") : path);
  }
  return {"Profildateien: " + profiles};
}

int Run(const ReportRequest& request) {
  const std::string& out = request.out;
  CheckOutputsApart(InputsOf(request), {{"--group-report", out}});
  const ReportBasis basis = ReadBasis(request);
  const InputOptions& input = request.input;
  GroupReport report;
  report.group = Stopping({}, [&] {
    return GatherGroup(input, basis.norms, [](std::string_view source, std::string_view message) {
      WriteProgramMessage(kWindowProgram,
                          "left out " + std::string(source) + ": " + std::string(message));
    });
  });
  if (report.group.scored == 0) {
    throw RunStopped(out + ": not written: no person could be scored");
  }
  report.createdAt = basis.createdAt;
  report.inputs = InputLines(input);
  report.normFile = basis.normFile;
  report.norms = basis.norms;
  report.scaleNames = basis.labels.scales;
  report.decimalSymbol = basis.symbols.decimal;
  report.raters = input.raters;
  if (input.reading.missing == MissingRule::Prorate) {
    report.proratedUpTo = input.reading.maxMissing;
  }
  const QByteArray pdf = RenderGroupReportPdf(report);
  Stopping(out, [&] {
    WriteBinaryFile(out, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
                    AtomicFileWriter::Leftovers::Remove);
  });
  const GatheredGroup& group = report.group;
  const bool complete = group.leftOut == 0 && group.unreadRatings == 0 &&
                        group.figures.correlation.count == group.scored &&
                        group.figures.meansCorrelation.count == group.scored;
  return complete ? kExitDone : kExitSomeFailed;
}

}  // namespace

int RunGroupReport(const ReportRequest& request) {
  return RunWithoutWindow([&request] { return Run(request); });
}
