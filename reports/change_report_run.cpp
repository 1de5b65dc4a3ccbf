#include "reports/change_report_run.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/output_check.h"
#include "cli/program_names.h"
#include "cli/run_stop.h"
#include "files/label_files.h"
#include "groups/change_comparison.h"
#include "inputs/result_join.h"
#include "model/file_name.h"
#include "model/tiral_error.h"
#include "reports/change_report.h"
#include "reports/change_report_pdf.h"
#include "reports/number_symbols_reader.h"
#include "reports/profile_report_file.h"
#include "reports/report_basis.h"
#include "reports/report_folder.h"
#include "reports/report_names.h"
#include "system/atomic_file_writer.h"
#include "system/binary_file.h"
#include "system/program_output.h"
#include "tables/id_text.h"

namespace {

// When the table was last written, as the reports date a wave: German, local time.
std::string ModifiedAt(const std::string& path) {
  const QDateTime modified = QFileInfo(QString::fromStdString(path)).lastModified();
  return QLocale(QLocale::German, QLocale::Germany)
      .toString(modified, u"dd.MM.yyyy, HH:mm 'Uhr'")
      .toStdString();
}

// What a run of reports of change reads before it writes anything: the norms, the joined
// tables and the comparison, the labels and number symbols. What cannot be used stops the run.
class ChangeRun {
 public:
  explicit ChangeRun(const ReportRequest& request) : request_(request) {
    if (!request.norms) {
      throw UsageError("a change is judged by the reliabilities of a norm set: give --norms SET");
    }
    const LocaleSymbols symbols = request.numberSymbols.value_or(SystemNumberSymbols());
    norms_.emplace(Stopping(*request.norms, [&] {
      return ReadChangeNorms(*request.norms, symbols, SymbolsFrom(request.numberSymbols),
                             request.input);
    }));
    // The norms are checked first: they are what a wrong call most often lacks.
    Open();
    basis_.sources = {.earlierTable = FileNameOf(request.earlierTable),
                      .earlierTime = ModifiedAt(request.earlierTable),
                      .laterTable = FileNameOf(request.laterTable),
                      .laterTime = ModifiedAt(request.laterTable),
                      .normFile = FileNameOf(*request.norms),
                      .normDescription = norms_->Set()->description};
    if (request.scales) {
      basis_.scaleNames =
          Stopping(*request.scales, [&] { return ReadScaleNames(*request.scales); });
    }
    basis_.confidence = request.input.Confidence();
    basis_.z = comparison_->Z();
    basis_.decimalSymbol = symbols.decimal;
    basis_.raters = join_->Kind() == ResultKind::Raters;
    basis_.createdAt = ReportCreatedAt();
    basis_.heading = request.heading;
  }

  // Reads both tables afresh from their first rows.
  void Open() {
    comparison_.reset();
    join_.reset();
    join_ = Stopping({}, [&] {
      return std::make_unique<ResultJoin>(request_.earlierTable, request_.laterTable);
    });
    comparison_.emplace(Stopping(*request_.norms, [&] {
      return ChangeComparison(*norms_, *join_, request_.input.Confidence());
    }));
  }

  // The next person compared; false after the last.
  bool Next(ComparedPerson& compared) {
    const bool more = Stopping({}, [&] { return join_->Next(person_); });
    if (more) {
      compared = comparison_->Compare(person_);
    }
    return more;
  }

  // Says the rows without a source, which are no persons; returns how many there are.
  std::uint64_t SayRowsWithoutSource() const {
    std::uint64_t all = 0;
    for (const Wave wave : {Wave::Earlier, Wave::Later}) {
      if (const std::uint64_t rows = join_->RowsWithoutSource(wave); rows > 0) {
        WriteProgramMessage(kWindowProgram, join_->PathOf(wave) + ": " + std::to_string(rows) +
                                                (rows == 1 ? " row has" : " rows have") +
                                                " no source and cannot be compared; left out");
        all += rows;
      }
    }
    return all;
  }

  const ChangeReportBasis& Basis() const { return basis_; }
  const ChangeComparison& Comparison() const { return *comparison_; }

  std::vector<RunFile> Inputs() const {
    std::vector<RunFile> inputs{{"EARLIER", request_.earlierTable},
                                {"LATER", request_.laterTable},
                                {"--norms", *request_.norms}};
    if (request_.scales) {
      inputs.push_back({"--scales", *request_.scales});
    }
    return inputs;
  }

 private:
  const ReportRequest& request_;
  std::optional<RunNorms> norms_;
  std::unique_ptr<ResultJoin> join_;
  std::optional<ChangeComparison> comparison_;
  ResultJoin::Person person_;
  ChangeReportBasis basis_;
};

void WriteWhole(const std::string& path, const QByteArray& pdf, AtomicFileWriter::Leftovers left) {
  WriteBinaryFile(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
                  left);
}

int RunPersons(const ReportRequest& request) {
  const std::string& out = request.out;
  ChangeRun run(request);
  const ReportNames names(out, true, true);
  EarlierReports earlier(out);
  CheckReportFolder("--change-report", out, earlier, request.replace);
  // Only those compared get a report, so only their names can clash.
  CheckReportNames(
      [&run](const std::function<void(const ReportCandidate&)>& visit) {
        run.Open();
        ComparedPerson compared;
        while (run.Next(compared)) {
          visit({.source = compared.source, .line = 0, .readable = compared.change.has_value()});
        }
      },
      names, run.Inputs());
  MakeReportFolder(out);
  run.Open();
  int status = kExitDone;
  bool anyWritten = false;
  ComparedPerson compared;
  while (run.Next(compared)) {
    const std::string who = QuotedId(compared.source);
    if (!compared.change) {
      WriteProgramMessage(kWindowProgram, who + ": " + compared.error + "; no report");
      status = kExitSomeFailed;
      continue;
    }
    const std::string path = names.ReportPath(compared.source);
    try {
      const PersonChangeReport report =
          PersonChangeReportOf(run.Basis(), std::string(compared.source), *compared.group,
                               *compared.change, compared.earlierRaters, compared.laterRaters);
      WriteWhole(path, RenderPersonChangeReportPdf(report),
                 anyWritten ? AtomicFileWriter::Leftovers::AlreadyRemoved
                            : AtomicFileWriter::Leftovers::Remove);
      anyWritten = true;
      earlier.Written(path);
    } catch (const TiralError& error) {
      WriteProgramMessage(kWindowProgram, path + ": " + error.what());
      status = kExitSomeFailed;
    }
  }
  if (run.SayRowsWithoutSource() > 0) {
    status = kExitSomeFailed;
  }
  SayLeftFromBefore(earlier);
  return status;
}

int RunGroup(const ReportRequest& request) {
  const std::string& out = request.out;
  ChangeRun run(request);
  const std::vector<RunFile> outputs{{"--group-change-report", out}};
  CheckOutputsApart(run.Inputs(), outputs);
  CheckOutputFolders(outputs);
  GroupChangeReport report;
  report.basis = run.Basis();
  std::set<std::string> groups;
  ComparedPerson compared;
  while (run.Next(compared)) {
    if (!compared.change) {
      WriteProgramMessage(kWindowProgram,
                          "left out " + QuotedId(compared.source) + ": " + compared.error);
      ++report.notCompared;
      continue;
    }
    ++report.compared;
    report.distribution.Add(*compared.change);
    groups.emplace(compared.normGroup);
  }
  const std::uint64_t withoutSource = run.SayRowsWithoutSource();
  report.notCompared += withoutSource;
  if (report.compared == 0) {
    throw RunStopped(out + ": not written: no person could be compared");
  }
  report.summary = run.Comparison().Summary();
  if (!(groups.size() == 1 && groups.begin()->empty())) {
    report.normGroups.assign(groups.begin(), groups.end());
  }
  const QByteArray pdf = RenderGroupChangeReportPdf(report);
  Stopping(out, [&] { WriteWhole(out, pdf, AtomicFileWriter::Leftovers::Remove); });
  return report.notCompared == 0 ? kExitDone : kExitSomeFailed;
}

}  // namespace

int RunChangeReports(const ReportRequest& request) {
  return RunWithoutWindow([&request] { return RunPersons(request); });
}

int RunGroupChangeReport(const ReportRequest& request) {
  return RunWithoutWindow([&request] { return RunGroup(request); });
}
