/*
 * Takes a group report from the request to the finished file. Run checks the outputs, reads the
 * basis, gathers the group, renders the PDF in memory, writes it and only then commits the table
 * of those left out. That table is opened before the gathering, because its rows arrive one by one
 * from the gathering's callback.
 */
#include "reports/group_report_run.h"

#include <QByteArray>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/exit_status.h"
#include "cli/output_check.h"
#include "cli/program_names.h"
#include "cli/run_stop.h"
#include "groups/group_gathering.h"
#include "model/file_name.h"
#include "model/number_text.h"
#include "model/report_standards.h"
#include "reports/group_report_pdf.h"
#include "reports/report_basis.h"
#include "system/atomic_file_writer.h"
#include "system/binary_file.h"
#include "system/platform.h"
#include "system/program_output.h"
#include "system/utf8_path.h"
#include "tables/csv_field.h"

namespace {

// The overload with an error code does not throw: a path that does not exist or cannot be examined
// counts as no folder, so ProfilesLine counts it among the files.
bool IsFolder(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(PathOf(path), ignored);
}

// Profile files by their folders; files named one by one are only counted, as a file's name is
// often its person's.
std::string ProfilesLine(const std::vector<std::string>& paths) {
  // Folders and the list from standard input keep their order, and the count of files follows
  // them. Folder a, a file, folder b and another file give "a, b, 2 einzeln genannte Dateien".
  std::string line;
  std::size_t files = 0;
  for (const std::string& path : paths) {
    if (path != "-" && !IsFolder(path)) {
      ++files;
      continue;
    }
    line += (line.empty() ? "" : ", ") +
            (path == "-" ? std::string("die Liste von der Standardeingabe") : path);
  }
  if (files > 0) {
    line += (line.empty() ? "" : ", ") + std::to_string(files) +
            (files == 1 ? " einzeln genannte Datei" : " einzeln genannte Dateien");
  }
  return "Profildateien: " + line;
}

// The table of those left out (--left-out): a row per person or rating, as said on standard
// error; put in place only once the report is written.
class LeftOutTable {
 public:
  // The headings are written at once, so a table with nobody left out still has its first row.
  explicit LeftOutTable(const std::string& path) : writer_(path) {
    Row({"id", "table", "line", "reason"});
  }

  void Add(const LeftOutEntry& entry) {
    const std::string line = entry.line == 0 ? std::string() : std::to_string(entry.line);
    Row({entry.id, entry.table, line, entry.message});
  }

  void Commit() { writer_.Commit(); }

 private:
  void Row(const std::vector<std::string_view>& fields) {
    std::string row;
    for (std::size_t at = 0; at < fields.size(); ++at) {
      if (at > 0) {
        row += ',';
      }
      AppendCsvField(row, fields[at], ',');
    }
    row += kRowEnd;
    writer_.WriteBytes(row);
  }

  AtomicFileWriter writer_;
};

// The input as page 1 names it: the tables by their file names, profile files by their folders.
std::vector<std::string> InputLines(const InputOptions& input) {
  // The first path that is set decides: a table, then the pair of self and other ratings, and
  // profile files when neither is there.
  if (!input.tablePath.empty()) {
    return {"Tabelle: " + FileNameOf(input.tablePath)};
  }
  if (!input.selfPath.empty()) {
    return {"Selbsteinsch\u00e4tzungen: " + FileNameOf(input.selfPath),
            "Fremdeinsch\u00e4tzungen: " + FileNameOf(input.otherPath) +
                (input.raters ? " (mehrere Beurteilende je Person)" : "")};
  }
  return {ProfilesLine(input.profilePaths)};
}

int Run(const ReportRequest& request) {
  const std::string& out = request.out;
  std::vector<RunFile> outputs{{"--group-report", out}};
  if (request.leftOut) {
    outputs.push_back({"--left-out", *request.leftOut});
  }
  // Both checks come before the left-out table is opened, so a clash with an input is found before
  // any output is begun.
  CheckOutputsApart(InputsOf(request), outputs);
  CheckOutputFolders(outputs);
  const ReportBasis basis = ReadBasis(request);
  const InputOptions& input = request.input;
  std::optional<LeftOutTable> leftOut;
  if (request.leftOut) {
    Stopping(*request.leftOut, [&] { leftOut.emplace(*request.leftOut); });
  }
  GroupReport report;
  report.group = Stopping({}, [&] {
    // The callback runs during the gathering, once for each entry: the message goes out first,
    // then the row. The inner Stopping carries the table's own path, the outer one an empty path.
    return GatherGroup(input, basis.norms, [&](const LeftOutEntry& entry) {
      WriteProgramMessage(kWindowProgram,
                          "left out " + std::string(entry.id) + ": " + std::string(entry.message));
      if (leftOut) {
        Stopping(*request.leftOut, [&] { leftOut->Add(entry); });
      }
    });
  });
  // Leaves before anything is rendered and before Commit, so the left-out table is not put in
  // place either.
  if (report.group.scored == 0) {
    throw RunStopped(out + ": not written: no person could be scored");
  }
  report.createdAt = basis.createdAt;
  report.heading = request.heading;
  report.inputs = InputLines(input);
  report.normFile = basis.normFile;
  report.norms = *basis.norms.Everyone();
  report.scaleNames = basis.labels.scales;
  report.decimalSymbol = basis.symbols.decimal;
  report.raters = input.raters;
  // Under another rule proratedUpTo stays empty.
  if (input.reading.missing == MissingRule::Prorate) {
    report.proratedUpTo = input.reading.maxMissing;
  }
  // The group is scored against one group of norms; only its reliabilities judge differences.
  if (const NormGroup* norms = basis.norms.EveryonesGroup();
      norms != nullptr && report.group.figures.standardScores && CarriesReliability(*norms)) {
    // Without a single group of norms, standard scores and reliabilities this stays empty, and
    // PaintGroupReport then leaves out the block on meaningful differences.
    report.meaningfulAt = FormatAtMostTwoDecimals(input.Confidence(), basis.symbols.decimal);
  }
  // The whole document is in memory before the output is touched, so an exception while drawing
  // leaves no half-written report.
  const QByteArray pdf = RenderGroupReportPdf(report);
  Stopping(out, [&] {
    WriteBinaryFile(out, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
                    AtomicFileWriter::Leftovers::Remove);
  });
  if (leftOut) {
    Stopping(*request.leftOut, [&] { leftOut->Commit(); });
  }
  const GatheredGroup& group = report.group;
  // Judges the exit status only; the report is already written. With 20 persons scored and a
  // correlation that rests on 19, the run ends with kExitSomeFailed.
  const bool complete = group.leftOut == 0 && group.unreadRatings == 0 &&
                        group.figures.correlation.count == group.scored &&
                        group.figures.meansCorrelation.count == group.scored;
  return complete ? kExitDone : kExitSomeFailed;
}

}  // namespace

int RunGroupReport(const ReportRequest& request) {
  return RunWithoutWindow([&request] { return Run(request); });
}
