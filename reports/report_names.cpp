/*
 * Works out the file each person's report goes to and stops a run whose outputs would collide.
 * ReportNames turns an id or a profile path into a file name, and CheckReportNames uses it to look
 * for clashes among persons and with the inputs. The folder check belongs before MakeReportFolder,
 * which creates what is missing; SayLeftFromBefore comes last, once the writes have been noted.
 */
#include "reports/report_names.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "cli/argument_list.h"
#include "cli/program_names.h"
#include "cli/run_stop.h"
#include "cli/safe_file_name.h"
#include "system/file_error.h"
#include "system/program_output.h"
#include "system/utf8_path.h"
#include "tables/id_text.h"

namespace {

constexpr std::string_view kReportSuffix = ".pdf";

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(PathOf(path), ignored);
}

bool IsFolder(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(PathOf(path), ignored);
}

}  // namespace

std::string ReportNames::NameOf(std::string_view source) const {
  // An id is taken whole, dots included, while a path loses its folders and its last suffix:
  // "in/T01.txt" gives the base "T01".
  const std::string base = fromTables_ ? std::string(source) : TextOf(PathOf(source).stem());
  return SafeFileName(base) + std::string(kReportSuffix);
}

std::string ReportNames::ReportPath(std::string_view source) const {
  // Without a folder OUT is itself the report's file, and the source plays no part.
  return intoFolder_ ? TextOf(PathOf(out_) / PathOf(NameOf(source))) : out_;
}

std::string ReportNames::Subject(std::string_view source) const {
  return fromTables_ ? QuotedId(source) : std::string(source);
}

std::string ReportNames::Who(std::string_view source, long line) const {
  if (!fromTables_) {
    return "'" + std::string(source) + "'";
  }
  return QuotedId(source) + (line > 0 ? " (line " + std::to_string(line) + ")" : std::string());
}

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
    // Unreadable persons are counted too, so that a position means the same person in the second
    // reading.
    ++at;
  });
  std::sort(keys.begin(), keys.end());
  std::vector<std::uint64_t> suspects;
  // Sorting has put equal hashes side by side. If the persons at 2, 5 and 9 share one, the list
  // becomes 2, 5, 5, 9; the repeat does not disturb the binary search.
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
  // The positions hold only if this reading yields the same persons in the same order as the
  // first.
  candidates([&](const ReportCandidate& candidate) {
    if (std::binary_search(suspects.begin(), suspects.end(), at++)) {
      const std::string name = names.NameOf(candidate.source);
      const std::string who = names.Who(candidate.source, candidate.line);
      // When the key is taken, emplace leaves the entry as it is, so `earlier` points to the first
      // holder for the message.
      const auto [earlier, fresh] = whoByName.emplace(NameKey(name), who);
      if (!fresh) {
        throw RunStopped(names.Out() + ": " + earlier->second + " and " + who +
                         " would both be reported in " + name);
      }
    }
  });
}

void CheckReportFolder(std::string_view option, const std::string& out,
                       const EarlierReports& earlier, bool replace) {
  const std::string named = std::string(option) + " " + out;
  if (Exists(out) && !IsFolder(out)) {
    throw UsageError(named +
                     ": OUT must be a folder, as each person gets a report of their own, and " +
                     out + " is a file");
  }
  if (!earlier.Empty() && !replace) {
    throw UsageError(named + ": the folder holds PDF files already (" + earlier.Sample() +
                     "); choose another folder, or give --replace to write over them");
  }
}

void MakeReportFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(PathOf(path), error);
  // Whether the folder is there decides, not the error code; a fixed text stands in when there is
  // no code to explain the failure.
  if (!IsFolder(path)) {
    throw RunStopped(path + ": " + (error ? FileErrorMessage(error, path) : "Access denied"));
  }
}

void SayLeftFromBefore(const EarlierReports& earlier) {
  for (const std::string& path : earlier.NotWritten()) {
    WriteProgramMessage(kWindowProgram, path + ": not written by this run, left from before");
  }
}
