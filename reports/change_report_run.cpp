/*
 * Writes the reports of change as PDF, either one file per person or one for a whole group.
 * ChangeRun reads norms, tables and labels before anything is written, then hands out the compared
 * persons one by one; ComparedPersons fits it to PersonLoop. The run over persons goes through the
 * tables to check the report names and then again to write, with Open going back to the start in
 * between. The group run needs a single pass and writes after it, once its totals are complete.
 * Persons who cannot be compared are named, left out and reflected in the exit status.
 */
#include "reports/change_report_run.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/output_check.h"
#include "cli/person_loop.h"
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
  // The locale is fixed, so the text does not follow the system's settings; the quotes in the
  // pattern make Qt copy Uhr as it stands instead of reading format letters in it.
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
    // This and the result kind below come from objects that Open creates, so they can be read only
    // after it has run.
    basis_.z = comparison_->Z();
    basis_.decimalSymbol = symbols.decimal;
    basis_.raters = join_->Kind() == ResultKind::Raters;
    basis_.createdAt = ReportCreatedAt();
    basis_.heading = request.heading;
  }

  // Reads both tables afresh from their first rows.
  void Open() {
    // The comparison was built from *join_, so it goes first and is made anew after the join.
    // Whatever it gathered in an earlier pass goes with it.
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
    // After the last person compared keeps its old content, so callers must test the result before
    // using it.
    const bool more = Stopping({}, [&] { return join_->Next(person_); });
    if (more) {
      compared = comparison_->Compare(person_);
    }
    return more;
  }

  // Says the rows without a source, which are no persons; returns how many there are.
  std::uint64_t SayRowsWithoutSource() const {
    // Both runs call this after their loop, when the join has gone through the tables.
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
    // The constructor refuses a request without norms, so they can be dereferenced here.
    std::vector<RunFile> inputs{{"EARLIER", request_.earlierTable},
                                {"LATER", request_.laterTable},
                                {"--norms", *request_.norms}};
    if (request_.scales) {
      inputs.push_back({"--scales", *request_.scales});
    }
    return inputs;
  }

 private:
  // A reference, not a copy: the request must outlive the run, as Open and Inputs read it again
  // later.
  const ReportRequest& request_;
  std::optional<RunNorms> norms_;
  std::unique_ptr<ResultJoin> join_;
  // Declared after norms_ and join_, from which it is built, so that it is destroyed before them.
  std::optional<ChangeComparison> comparison_;
  ResultJoin::Person person_;
  ChangeReportBasis basis_;
};

// The persons of both tables as the loop of a run hands them out, each compared; the count of
// all of them where the check of the names has learnt it.
class ComparedPersons {
 public:
  ComparedPersons(ChangeRun& run, std::optional<std::uint64_t> total) : run_(run), total_(total) {}

  bool Next() { return run_.Next(current_); }
  const ComparedPerson& Current() const { return current_; }
  Progress ProgressAfter(std::uint64_t done) const {
    // The total is empty in the group run, which makes no earlier pass to count the persons.
    return {.done = done, .total = total_, .share = std::nullopt};
  }

 private:
  ChangeRun& run_;
  std::optional<std::uint64_t> total_;
  ComparedPerson current_;
};

void WriteWhole(const std::string& path, const QByteArray& pdf, AtomicFileWriter::Leftovers left) {
  // The view takes its length from the array, so zero bytes inside the PDF do not cut it short.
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
  std::uint64_t persons = 0;
  CheckReportNames(
      [&run, &persons](const std::function<void(const ReportCandidate&)>& visit) {
        // Starting from the first rows and from 0 lets the visit be repeated without missing
        // persons or counting them twice.
        run.Open();
        persons = 0;
        ComparedPerson compared;
        while (run.Next(compared)) {
          // Counts those without a change as well, because the writing loop hands them out too and
          // the progress is measured against this total.
          ++persons;
          visit({.source = compared.source, .line = 0, .readable = compared.change.has_value()});
        }
      },
      names, run.Inputs());
  // Made after the checks, so a run they stop with an exception leaves no new folder behind.
  MakeReportFolder(out);
  // The name check has used up the rows; without going back the loop below would find no persons.
  run.Open();
  int status = kExitDone;
  bool anyWritten = false;
  PersonLoop loop(kWindowProgram, "persons");
  // Notes a failure without ending the run: the status stays at kExitSomeFailed even if later
  // reports succeed.
  const auto fail = [&](const std::string& message) {
    loop.ClearProgress();
    WriteProgramMessage(kWindowProgram, message);
    status = kExitSomeFailed;
  };
  ComparedPersons compared(run, persons);
  try {
    loop.Run(compared, [&](const ComparedPerson& person) {
      if (!person.change) {
        fail(QuotedId(person.source) + ": " + person.error + "; no report");
        return;
      }
      const std::string path = names.ReportPath(person.source);
      try {
        const PersonChangeReport report =
            PersonChangeReportOf(run.Basis(), std::string(person.source), *person.group,
                                 *person.change, person.earlierRaters, person.laterRaters);
        // The first write is asked to remove leftovers, and those after it are told that this is
        // done. anyWritten changes only after a write has succeeded, so if the first one fails,
        // the next still does the removal.
        WriteWhole(path, RenderPersonChangeReportPdf(report),
                   anyWritten ? AtomicFileWriter::Leftovers::AlreadyRemoved
                              : AtomicFileWriter::Leftovers::Remove);
        anyWritten = true;
        earlier.Written(path);
      } catch (const TiralError& error) {
        fail(path + ": " + error.what());
      }
    });
  } catch (const RunStopped& stop) {
    // The reports written so far stay; the persons after them get none.
    fail(stop.what());
    // Rows without a source are not told on this path, since the tables may not have been read to
    // their end.
    SayLeftFromBefore(earlier);
    return status;
  }
  // Even with a report for every person, a single row without a source changes the exit status.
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
  // Checked before the loop, so that an unusable output path does not come to light only after all
  // persons have been compared.
  CheckOutputsApart(run.Inputs(), outputs);
  CheckOutputFolders(outputs);
  GroupChangeReport report;
  report.basis = run.Basis();
  std::set<std::string> groups;
  PersonLoop loop(kWindowProgram, "persons");
  ComparedPersons persons(run, std::nullopt);
  loop.Run(persons, [&](const ComparedPerson& person) {
    if (!person.change) {
      // The progress display is cleared first so that the message does not run into it.
      loop.ClearProgress();
      WriteProgramMessage(kWindowProgram,
                          "left out " + QuotedId(person.source) + ": " + person.error);
      ++report.notCompared;
      return;
    }
    ++report.compared;
    report.distribution.Add(*person.change);
    groups.emplace(person.normGroup);
  });
  const std::uint64_t withoutSource = run.SayRowsWithoutSource();
  // Persons who could not be compared and rows without a source share one count: 2 and 3 make 5.
  report.notCompared += withoutSource;
  // Thrown before anything is written, so a report already at this path stays as it is.
  if (report.compared == 0) {
    throw RunStopped(out + ": not written: no person could be compared");
  }
  // Taken after the loop, because the comparison meets the persons one by one as Next calls
  // Compare.
  report.summary = run.Comparison().Summary();
  // A set holding just the empty name means norms without groups, and the list stays empty. An
  // empty name beside others is kept.
  if (!(groups.size() == 1 && groups.begin()->empty())) {
    report.normGroups.assign(groups.begin(), groups.end());
  }
  const QByteArray pdf = RenderGroupChangeReportPdf(report);
  Stopping(out, [&] { WriteWhole(out, pdf, AtomicFileWriter::Leftovers::Remove); });
  // The report is written in both cases; the status tells whether anyone was left out.
  return report.notCompared == 0 ? kExitDone : kExitSomeFailed;
}

}  // namespace

// What RunPersons does not catch, such as the UsageError for missing norms, passes out to
// RunWithoutWindow.
int RunChangeReports(const ReportRequest& request) {
  return RunWithoutWindow([&request] { return RunPersons(request); });
}

int RunGroupChangeReport(const ReportRequest& request) {
  return RunWithoutWindow([&request] { return RunGroup(request); });
}
