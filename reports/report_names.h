#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output_check.h"
#include "reports/report_folder.h"

// Where the reports of a run of person reports go and under which names: a person of a table
// under their id, a profile file under its name without the suffix, each made a safe file name.
class ReportNames {
 public:
  ReportNames(std::string out, bool intoFolder, bool fromTables)
      : out_(std::move(out)), intoFolder_(intoFolder), fromTables_(fromTables) {}

  // Of the person a table names by `source` (or of the profile file at that path).
  std::string NameOf(std::string_view source) const;
  std::string ReportPath(std::string_view source) const;
  // How a message names the person: the quoted id, or the profile file's path.
  std::string Subject(std::string_view source) const;
  // How a clash names the person: the quoted id and its line (where the rows have one), or the
  // profile file's path.
  std::string Who(std::string_view source, long line) const;

  const std::string& Out() const { return out_; }

 private:
  std::string out_;
  bool intoFolder_;
  bool fromTables_;
};

// A person of the input who may get a report: what they go by, their line in a table (0 where
// the rows have none that stays), and whether a report can be made of them.
struct ReportCandidate {
  std::string_view source;
  long line = 0;
  bool readable = false;
};

// Reads the input afresh and hands every person to `visit`, in order: the input is read once to
// check the names, once to write the reports, so that no more than one person is held at a time.
using CandidateReading =
    std::function<void(const std::function<void(const ReportCandidate&)>& visit)>;

// Stops the run when two persons who get a report would get the same file (compared as
// NameKey says), or a report would replace an input. Reads the input once, keeping a number per
// person; the names behind equal numbers are read again to tell a real clash from a chance one.
void CheckReportNames(const CandidateReading& candidates, const ReportNames& names,
                      const std::vector<RunFile>& inputs);

// Before anything is written into the folder OUT of `option`: stops (UsageError) when OUT is a
// file, or a folder holding PDF files already without --replace.
void CheckReportFolder(std::string_view option, const std::string& out,
                       const EarlierReports& earlier, bool replace);

// Makes the folder and those above it; RunStopped when it cannot be made.
void MakeReportFolder(const std::string& path);

// Says each PDF file of the folder that the run did not write: it would be taken for this run's.
void SayLeftFromBefore(const EarlierReports& earlier);
