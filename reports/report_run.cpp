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
#include "system/file_error.h"
#include "system/program_output.h"
#include "system/utf8_path.h"
#include "tables/id_text.h"

namespace {

constexpr std::string_view kReportSuffix = ".pdf";
constexpr std::string_view kUndefinedR = "; the report shows r as undefined";
constexpr std::string_view kUndefinedMeansR = "; the report shows r_means as undefined";

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(PathOf(path), ignored);
}

bool IsFolder(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(PathOf(path), ignored);
}

void MakeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(PathOf(path), error);
  if (!IsFolder(path)) {
    throw RunStopped(path + ": " + (error ? FileErrorMessage(error, path) : "Access denied"));
  }
}

// Where the reports go and under which names: a person of a table under their id, a profile
// file under its name without the suffix, each made a safe file name.
class ReportNames {
 public:
  ReportNames(std::string out, bool intoFolder, bool fromTables)
      : out_(std::move(out)), intoFolder_(intoFolder), fromTables_(fromTables) {}

  // Of the person a table names by `source` (or of the profile file at that path).
  std::string NameOf(std::string_view source) const {
    const std::string base = fromTables_ ? std::string(source) : TextOf(PathOf(source).stem());
    return SafeFileName(base) + std::string(kReportSuffix);
  }

  std::string ReportPath(std::string_view source) const {
    return intoFolder_ ? TextOf(PathOf(out_) / PathOf(NameOf(source))) : out_;
  }

  // How a message names the person: the quoted id, or the profile file's path.
  std::string Subject(std::string_view source) const {
    return fromTables_ ? QuotedId(source) : std::string(source);
  }

  // How a clash names the person: the quoted id and its line, or the profile file's path.
  std::string Who(std::string_view source, long line) const {
    if (!fromTables_) {
      return "'" + std::string(source) + "'";
    }
    return QuotedId(source) + " (line " + std::to_string(line) + ")";
  }

  const std::string& Out() const { return out_; }

 private:
  std::string out_;
  bool intoFolder_;
  bool fromTables_;
};

// A person of the input who may get a report: what they go by, their line in a table, and
// whether their answers could be read.
struct ReportCandidate {
  std::string_view source;
  long line = 0;
  bool readable = false;
};

// Reads the input afresh and hands every person to `visit`, in order: a table's rows are read
// once to check the names, once to write the reports, so that no more than one person is held
// at a time.
using CandidateReading =
    std::function<void(const std::function<void(const ReportCandidate&)>& visit)>;

using InputOpener = std::function<std::unique_ptr<InputPersons>()>;

CandidateReading CandidatesOf(const InputOpener& open) {
  return [open](const std::function<void(const ReportCandidate&)>& visit) {
    const std::unique_ptr<InputPersons> persons = open();
    while (persons->Next()) {
      const PersonRead& person = persons->Current();
      visit({person.Source(), person.Line(), person.Error().empty()});
    }
  };
}

// Stops the run when two persons who get a report would get the same file (compared as
// NameKey says), or a report would replace an input. Reads the input once, keeping a number per
// person; the names behind equal numbers are read again to tell a real clash from a chance one.
void CheckReportNames(const CandidateReading& candidates, const ReportNames& names,
                      const std::vector<RunFile>& inputs) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> keys;  // hash of the name, person
  std::uint64_t at = 0;
  candidates([&](const ReportCandidate& candidate) {
    if (candidate.readable) {
      const std::string name = names.NameOf(candidate.source);
      keys.emplace_back(std::hash<std::string>{}(NameKey(name)), at);
      CheckOutputsApart(inputs, {{"the report " + name, names.ReportPath(candidate.source)}});
    }
    ++at;
  });
  std::sort(keys.begin(), keys.end());
  std::vector<std::uint64_t> suspects;
  for (std::size_t key = 1; key < keys.size(); ++key) {
    if (keys[key].first == keys[key - 1].first) {
      suspects.push_back(keys[key - 1].second);
      suspects.push_back(keys[key].second);
    }
  }
  if (suspects.empty()) {
    return;
  }
  std::sort(suspects.begin(), suspects.end());
  std::map<std::string, std::string> whoByName;  // folded name: who has it first
  at = 0;
  candidates([&](const ReportCandidate& candidate) {
    if (std::binary_search(suspects.begin(), suspects.end(), at++)) {
      const std::string name = names.NameOf(candidate.source);
      const std::string who = names.Who(candidate.source, candidate.line);
      const auto [earlier, fresh] = whoByName.emplace(NameKey(name), who);
      if (!fresh) {
        throw RunStopped(names.Out() + ": " + earlier->second + " and " + who +
                         " would both be reported in " + name);
      }
    }
  });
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
  if (const RatedScore* rated = scored.Rated()) {
    RaterReportBasis raters{.perspectives = person.perspectives,
                            .unused = {},
                            .maxMissing = std::nullopt,
                            .generalMinimum = options.GeneralMinimum()};
    if (options.reading.missing == MissingRule::Prorate) {
      raters.maxMissing = options.reading.maxMissing;
    }
    for (const UnreadRating& unread : person.rated->unread) {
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
  const PersonRead& person = persons.Current();
  ReportJob job;
  if (person.rated != nullptr) {
    for (const UnreadRating& rating : person.rated->unread) {
      job.messages.push_back(FileNameOf(persons.OtherPath()) + ", " +
                             UnreadRatingMessage(person.Source(), rating));
    }
  }
  const ScoredPerson scored = ScorePerson(options, &basis.norms, person);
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
      if (scored.standardScores && scored.normGroup != nullptr && basis.norms.Set() != nullptr) {
        AddStandards(*job.report, *scored.standardScores, *scored.normGroup,
                     basis.norms.Set()->description, scored.normTables->se, scored.normTables->fe,
                     basis.symbols.decimal);
      }
    }
  } catch (const TiralError& error) {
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
  const auto fail = [&](std::string_view subject, std::string_view message) {
    loop.ClearProgress();
    WriteProgramMessage(kWindowProgram, subject.empty()
                                            ? std::string(message)
                                            : std::string(subject) + ": " + std::string(message));
    status = kExitSomeFailed;
  };
  bool anyWritten = false;
  try {
    loop.Run(persons, [&](const PersonRead& person) {
      const ReportJob job = JobOf(persons, options, basis);
      const std::string who = names.Subject(person.Source());
      if (job.report) {
        const std::string path = names.ReportPath(person.Source());
        try {
          WriteReportPdf(path, *job.report, !anyWritten);
          anyWritten = true;
          earlier.Written(path);
        } catch (const TiralError& error) {
          fail(path, error.what());
        }
      }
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
  const std::vector<RunFile> inputs = InputsOf(request);
  const ReportBasis basis = ReadBasis(request);
  InputOpener open;
  bool intoFolder = true;
  if (input.FromTables()) {
    // A table that cannot be used stops the run at its first opening, the names' check.
    open = [&input] { return Stopping({}, [&] { return std::make_unique<InputPersons>(input); }); };
  } else {
    auto listed = std::make_shared<const std::vector<ProfileSource>>(
        Stopping("standard input", [&] { return ListProfileSources(input.profilePaths); }));
    intoFolder = listed->size() != 1 || IsFolder(out);
    open = [listed] { return std::make_unique<InputPersons>(OpenProfileList(*listed)); };
  }
  const ReportNames names(out, intoFolder, input.FromTables());
  if (!intoFolder) {
    CheckOutputsApart(inputs, {{"--report", out}});
    CheckOutputFolders({{"--report", out}});
  } else if (Exists(out) && !IsFolder(out)) {
    throw UsageError("--report " + out +
                     ": OUT must be a folder, as each person gets a report of their own, and " +
                     out + " is a file");
  }
  EarlierReports earlier(intoFolder ? out : std::string());
  if (!earlier.Empty() && !request.replace) {
    throw UsageError("--report " + out + ": the folder holds PDF files already (" +
                     earlier.Sample() +
                     "); choose another folder, or give --replace to write over them");
  }
  CheckReportNames(CandidatesOf(open), names, inputs);
  if (intoFolder) {
    MakeFolder(out);
  }
  const std::unique_ptr<InputPersons> persons = open();
  const int status = WriteReports(*persons, input, basis, names, earlier);
  // Those an earlier run left would be taken for this run's.
  for (const std::string& path : earlier.NotWritten()) {
    WriteProgramMessage(kWindowProgram, path + ": not written by this run, left from before");
  }
  return status;
}

}  // namespace

int RunReports(const ReportRequest& request) {
  return RunWithoutWindow([&request] { return Run(request); });
}
