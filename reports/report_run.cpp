/*
 * Carries out a run of person reports from the request to the exit status. Run reads the labels
 * and norms, settles where the reports go, checks folder and names, and only then writes. The
 * input is opened twice through one InputOpener: once for the names, once for the reports. In the
 * second reading JobOf scores the current person and MakeReport builds the report, while
 * WriteReports writes the file, notes it in EarlierReports and says the messages. A fault of one
 * person is held in their ReportJob and does not end the loop.
 */
#include "reports/report_run.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

#include "cli/argument_list.h"
#include "cli/exit_status.h"
#include "cli/output_check.h"
#include "cli/person_loop.h"
#include "cli/program_names.h"
#include "cli/run_stop.h"
#include "cli/safe_file_name.h"
#include "files/label_files.h"
#include "files/norm_file.h"
#include "groups/person_scoring.h"
#include "inputs/group_input.h"
#include "inputs/input_persons.h"
#include "model/file_name.h"
#include "model/profile.h"
#include "model/profile_report.h"
#include "model/prorated_report.h"
#include "model/rater_report.h"
#include "model/report_standards.h"
#include "model/tiral_error.h"
#include "reports/number_symbols_reader.h"
#include "reports/profile_report_file.h"
#include "reports/report_basis.h"
#include "reports/report_folder.h"
#include "reports/report_names.h"
#include "system/file_error.h"
#include "system/program_output.h"
#include "system/utf8_path.h"
#include "tables/id_text.h"

namespace {

constexpr std::string_view kUndefinedR = "; the report shows r as undefined";
constexpr std::string_view kUndefinedMeansR = "; the report shows r_means as undefined";

bool IsFolder(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(PathOf(path), ignored);
}

using InputOpener = std::function<std::unique_ptr<InputPersons>()>;

CandidateReading CandidatesOf(const InputOpener& open) {
  // The opener is copied into the reading, and each call opens the input from its start. A
  // candidate holds only a view of its source, so `visit` has to copy what it wants to keep.
  return [open](const std::function<void(const ReportCandidate&)>& visit) {
    const std::unique_ptr<InputPersons> persons = open();
    while (persons->Next()) {
      const PersonRead& person = persons->Current();
      visit({person.Source(), person.Line(), person.Error().empty()});
    }
  };
}

// What one person of the input comes to: a report to write, or none and why; and what to say
// about them either way (an undefined correlation, ratings left out), which fails the run.
struct ReportJob {
  std::optional<ProfileReport> report;
  std::vector<std::string> messages;
};

// The report of a person who counts, and what to say of figures that could not be computed.
void MakeReport(const PersonRead& person, const ScoredPerson& scored, ReportSources sources,
                const InputOptions& options, const ReportBasis& basis, ReportJob& job) {
  // The person's own norms, by their group where a norm set's groups tell them apart.
  const NormTables& norms = *scored.normTables;
  // The kind of score picks the builder: rated first, then prorated, else plain. The first two
  // branches return, so Plain() is dereferenced only when neither applies, and `sources` is moved
  // from just once.
  if (const RatedScore* rated = scored.Rated()) {
    RaterReportBasis raters{.perspectives = person.perspectives,
                            .unused = {},
                            .maxMissing = std::nullopt,
                            .generalMinimum = options.GeneralMinimum()};
    // The limit on missing answers is passed on only under the prorating rule; otherwise
    // maxMissing stays empty.
    if (options.reading.missing == MissingRule::Prorate) {
      raters.maxMissing = options.reading.maxMissing;
    }
    for (const UnreadRating& unread : person.rated->unread) {
      // A negative perspective means that the rating belongs to none, and its name is left empty;
      // other values index the list of perspectives, where at() throws if they lie outside it.
      raters.unused.push_back(
          {.fault = unread.fault,
           .item = unread.item,
           .perspective = unread.perspective < 0 ? std::string()
                                                 : person.perspectives->at(static_cast<std::size_t>(
                                                       unread.perspective))});
    }
    job.report =
        BuildRaterReport(person.rated->self, *rated, raters, norms.se, norms.fe, basis.labels,
                         std::move(sources), basis.symbols.decimal, basis.createdAt);
    const RatersScore& others = *rated->allOthers;
    if (!others.correlation) {
      job.messages.push_back(others.correlationError + std::string(kUndefinedR));
    }
    // Without all sums the message of r says it of both.
    if (!others.meansCorrelation && !others.meansCorrelationError.empty()) {
      job.messages.push_back(others.meansCorrelationError + std::string(kUndefinedMeansR));
    }
    return;
  }
  const Person& sheets = *person.person;
  if (const ProratedScore* prorated = scored.Prorated()) {
    // The report marks what is prorated and what has no value.
    job.report = BuildProratedReport(sheets.seValues, sheets.feValues, *prorated,
                                     options.reading.maxMissing, norms.se, norms.fe, basis.labels,
                                     std::move(sources), basis.symbols.decimal, basis.createdAt);
    // A problem does not hold the report back: it is already built, and the message goes out
    // beside it.
    if (!prorated->problem.empty()) {
      job.messages.push_back(prorated->problem + "; the report shows what has no value as a dash");
    }
    return;
  }
  const ProfileResult profile =
      ProfileOf(sheets.seValues, sheets.feValues, *scored.Plain(), norms.se, norms.fe);
  job.report = BuildProfileReport(profile, basis.labels, std::move(sources), basis.symbols.decimal,
                                  basis.createdAt);
  if (!profile.correlation) {
    job.messages.push_back(profile.correlationError + std::string(kUndefinedR));
  }
  if (!profile.meansCorrelation) {
    job.messages.push_back(profile.meansCorrelationError + std::string(kUndefinedMeansR));
  }
}

// The job of a person: scored and made a report; ratings that could not be read are said.
ReportJob JobOf(const InputPersons& persons, const InputOptions& options,
                const ReportBasis& basis) {
  // Works on the person the input stands at, so the job has to be made before the input moves on.
  const PersonRead& person = persons.Current();
  ReportJob job;
  // Said before the scoring, so that unread ratings are named even when the person is then left
  // out.
  if (person.rated != nullptr) {
    for (const UnreadRating& rating : person.rated->unread) {
      job.messages.push_back(FileNameOf(persons.OtherPath()) + ", " +
                             UnreadRatingMessage(person.Source(), rating));
    }
  }
  const ScoredPerson scored = ScorePerson(options, &basis.norms, person);
  // A person who does not count gets the reason as a message and an empty `report`, which
  // WriteReports takes as nothing to write.
  if (!scored.Counts()) {
    job.messages.push_back(scored.Rated() != nullptr ? scored.leftOut + "; no report"
                                                     : scored.leftOut);
    return job;
  }
  try {
    MakeReport(person, scored, {.answers = persons.SourceOf(), .normFile = basis.normFile}, options,
               basis, job);
    if (job.report) {
      job.report->heading = basis.heading;
      // Standard scores are added only when the person has them, a norm group was found for them
      // and the norms come from a set, whose description is printed too.
      if (scored.standardScores && scored.normGroup != nullptr && basis.norms.Set() != nullptr) {
        AddStandards(*job.report, *scored.standardScores, *scored.normGroup,
                     basis.norms.Set()->description, scored.normTables->se, scored.normTables->fe,
                     basis.symbols.decimal);
      }
    }
  } catch (const TiralError& error) {
    // The error becomes a message of this person, so that the loop can go on to the next one.
    job.messages.emplace_back(error.what());
  }
  return job;
}

// Writes the report of every person, one after another, noting each among the earlier reports
// of the folder; returns the exit status.
int WriteReports(InputPersons& persons, const InputOptions& options, const ReportBasis& basis,
                 const ReportNames& names, EarlierReports& earlier) {
  PersonLoop loop(kWindowProgram, persons.Unit());
  int status = kExitDone;
  // Takes the progress display away before the message is written. The status is only ever set to
  // kExitSomeFailed here, so a later success cannot hide an earlier failure.
  const auto fail = [&](std::string_view subject, std::string_view message) {
    loop.ClearProgress();
    WriteProgramMessage(kWindowProgram, subject.empty()
                                            ? std::string(message)
                                            : std::string(subject) + ": " + std::string(message));
    status = kExitSomeFailed;
  };
  bool anyWritten = false;
  try {
    // A RunStopped thrown in this loop is caught below and does not reach RunWithoutWindow: the
    // run then ends with kExitSomeFailed, and Run still names the files left from before.
    loop.Run(persons, [&](const PersonRead& person) {
      const ReportJob job = JobOf(persons, options, basis);
      const std::string who = names.Subject(person.Source());
      if (job.report) {
        const std::string path = names.ReportPath(person.Source());
        try {
          // The last argument stays true until a write has succeeded, so after a failed first
          // report the second is still written with true.
          WriteReportPdf(path, *job.report, !anyWritten);
          anyWritten = true;
          // Reached only when the write did not throw; an earlier file whose replacement failed
          // therefore remains among those not written.
          earlier.Written(path);
        } catch (const TiralError& error) {
          fail(path, error.what());
        }
      }
      // Comes after the write and outside its try block, so the messages are said whether or not
      // the file could be written.
      for (const std::string& message : job.messages) {
        fail(who, message);
      }
    });
  } catch (const RunStopped& stop) {
    // The reports written so far stay; the persons after them get none.
    fail({}, stop.what());
  }
  return status;
}

int Run(const ReportRequest& request) {
  const InputOptions& input = request.input;
  const std::string& out = request.out;
  // The inputs are gathered first because both the single file and the folder's reports are
  // checked against them.
  const std::vector<RunFile> inputs = InputsOf(request);
  const ReportBasis basis = ReadBasis(request);
  InputOpener open;
  bool intoFolder = true;
  if (input.FromTables()) {
    // A table that cannot be used stops the run at its first opening, the names' check.
    open = [&input] { return Stopping({}, [&] { return std::make_unique<InputPersons>(input); }); };
  } else {
    // The sources are listed once and the list is shared by both openings, so that the names'
    // check and the writing go through the same profiles.
    auto listed = std::make_shared<const std::vector<ProfileSource>>(
        Stopping("standard input", [&] { return ListProfileSources(input.profilePaths); }));
    // OUT is taken as the report's file only for exactly one profile and when no such folder
    // exists: one profile with OUT "T01.pdf" writes that file, two profiles make OUT a folder.
    intoFolder = listed->size() != 1 || IsFolder(out);
    open = [listed] { return std::make_unique<InputPersons>(OpenProfileList(*listed)); };
  }
  const ReportNames names(out, intoFolder, input.FromTables());
  if (!intoFolder) {
    CheckOutputsApart(inputs, {{"--report", out}});
    CheckOutputFolders({{"--report", out}});
  }
  // Has to be listed before WriteReports, or this run's own files would be among the earlier ones.
  EarlierReports earlier(intoFolder ? out : std::string());
  if (intoFolder) {
    CheckReportFolder("--report", out, earlier, request.replace);
  }
  // The first opening of the input. It comes before the folder is made, so that a clash of names
  // leaves no new folder behind.
  CheckReportNames(CandidatesOf(open), names, inputs);
  if (intoFolder) {
    MakeReportFolder(out);
  }
  // The second opening starts again at the first person, as the check has read its own copy of the
  // input to the end.
  const std::unique_ptr<InputPersons> persons = open();
  const int status = WriteReports(*persons, input, basis, names, earlier);
  // Those an earlier run left would be taken for this run's.
  SayLeftFromBefore(earlier);
  return status;
}

}  // namespace

int RunReports(const ReportRequest& request) {
  return RunWithoutWindow([&request] { return Run(request); });
}
