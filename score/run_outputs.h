#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "groups/group_tally.h"
#include "model/tables.h"
#include "score/options.h"
#include "score/table_file.h"

// The files a scoring run writes: the table (standard output or a file), and when asked for the
// summary of the group, its item analysis and the table of perspectives. All are opened at once, so
// that one that cannot be written stops the run before anything is, and put in place only when the
// run is complete. A failure stops the run (RunStopped) naming the file. Each is CSV or, named
// .sav, an SPSS data file whose variables are labelled with the scale names when there are any.
class RunOutputs {
 public:
  RunOutputs(const ScoreOptions& options, ScoreTable table, const ScaleNames* scales);

  // A row of the table; `failed` counts it for the exit status.
  void Row(std::string_view row, bool failed);
  // A row of the perspectives' table, when one is written.
  void PerspectiveRow(std::string_view row);
  bool WritesPerspectives() const { return perspectivesFile_ != nullptr; }
  // What the group's tally must keep for the files written: the summary, the item analysis.
  GroupTally::Wants TallyWants() const;

  // Writes the summary and the item analysis from the tally and puts every file in place;
  // returns the exit status.
  int Commit(GroupTally& tally);

 private:
  std::string outputName_;
  char delimiter_;
  bool raters_;
  TableFile output_;
  std::string summaryPath_;
  std::unique_ptr<TableFile> summaryFile_;
  std::string perspectivesPath_;
  std::unique_ptr<TableFile> perspectivesFile_;
  std::string itemsPath_;
  std::unique_ptr<TableFile> itemsFile_;
  std::uint64_t failed_ = 0;
};
