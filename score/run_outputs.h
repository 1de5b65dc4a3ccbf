#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/atomic_file_writer.h"
#include "groups/group_summary.h"
#include "groups/item_analysis.h"
#include "score/options.h"
#include "score/table_output.h"

// The files a scoring run writes: the table (standard output or a file), and when asked for the
// summary of the group, its item analysis and the table of perspectives. All are opened at once, so
// that one that cannot be written stops the run before anything is, and put in place only when the
// run is complete. A failure stops the run (RunStopped) naming the file.
class RunOutputs {
 public:
  explicit RunOutputs(const ScoreOptions& options);

  // A row of the table; `failed` counts it for the exit status.
  void Row(std::string_view row, bool failed);
  // A row of the perspectives' table, when one is written.
  void PerspectiveRow(std::string_view row);
  bool WritesPerspectives() const { return perspectivesFile_ != nullptr; }
  // The group's figures, when a summary is written; else nothing.
  GroupSummary* Summary() { return summary_ ? &*summary_ : nullptr; }
  // The group's answers for the item analysis, when one is written; else nothing.
  ItemAnalysis* Items() { return items_ ? &*items_ : nullptr; }

  // Writes the summary and puts every file in place; returns the exit status.
  int Commit();

 private:
  std::string outputName_;
  char delimiter_;
  TableOutput output_;
  std::string summaryPath_;
  std::optional<GroupSummary> summary_;
  std::unique_ptr<AtomicFileWriter> summaryFile_;
  std::string perspectivesPath_;
  std::unique_ptr<AtomicFileWriter> perspectivesFile_;
  std::string itemsPath_;
  std::optional<ItemAnalysis> items_;
  std::unique_ptr<AtomicFileWriter> itemsFile_;
  std::uint64_t failed_ = 0;
};
