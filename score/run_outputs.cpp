/*
 * Opens the table of a scoring run and up to three optional side tables, streams rows into them
 * and puts them in place at the end. Row and PerspectiveRow write as the run goes, while Commit
 * makes the summary and the item analysis from the finished tally. File work goes through
 * Stopping, which turns a TiralError into RunStopped with the output's name in front.
 */
#include "score/run_outputs.h"

#include "cli/exit_status.h"
#include "cli/person_loop.h"
#include "cli/program_names.h"
#include "cli/run_stop.h"
#include "score/item_analysis_table.h"
#include "score/messages.h"
#include "score/summary_table.h"

namespace {

// An empty path would make Stopping leave the name out, so messages get this text instead.
std::string OutputName(const ScoreOptions& options) {
  return options.outputPath.empty() ? "standard output" : options.outputPath;
}

// A null result marks a table that was not asked for; TallyWants, WritesPerspectives and Commit
// test for it.
std::unique_ptr<TableFile> OpenFile(const std::string& path, ScoreTable table,
                                    const ScoreOptions& options, const ScaleNames* scales) {
  if (path.empty()) {
    return nullptr;
  }
  return Stopping(path, [&] {
    return std::make_unique<TableFile>(path, table, options.delimiter, scales,
                                       options.byteOrderMark);
  });
}

}  // namespace

// Members are initialised in the order the class declares them, so each name or path must stay
// declared before the file that uses it.
RunOutputs::RunOutputs(const ScoreOptions& options, ScoreTable table, const ScaleNames* scales)
    : outputName_(OutputName(options)),
      delimiter_(options.delimiter),
      raters_(table == ScoreTable::Raters),
      output_(Stopping(outputName_,
                       [&] {
                         return TableFile(options.outputPath, table, options.delimiter, scales,
                                          options.byteOrderMark);
                       })),
      summaryPath_(options.summaryPath),
      summaryFile_(OpenFile(summaryPath_, ScoreTable::Summary, options, scales)),
      perspectivesPath_(options.perspectivesPath),
      perspectivesFile_(OpenFile(perspectivesPath_, ScoreTable::Perspectives, options, scales)),
      itemsPath_(options.itemAnalysisPath),
      itemsFile_(OpenFile(itemsPath_, ScoreTable::ItemAnalysis, options, scales)) {}

GroupTally::Wants RunOutputs::TallyWants() const {
  return {.summary = summaryFile_ != nullptr, .items = itemsFile_ != nullptr, .norms = false};
}

void RunOutputs::Row(std::string_view row, bool failed) {
  Stopping(outputName_, [this, row] { output_.Write(row); });
  failed_ += failed ? 1 : 0;
}

// Call only when WritesPerspectives() is true, as the pointer is dereferenced untested.
void RunOutputs::PerspectiveRow(std::string_view row) {
  Stopping(perspectivesPath_, [this, row] { perspectivesFile_->Write(row); });
}

int RunOutputs::Commit(GroupTally& tally) {
  if (summaryFile_) {
    Stopping(summaryPath_, [&] {
      summaryFile_->Write(SummaryTableText(tally.Summary()->Figures(), delimiter_));
    });
  }
  if (itemsFile_) {
    Stopping(itemsPath_, [&] {
      itemsFile_->Write(ItemAnalysisTableText(tally.Items()->Figures(), delimiter_, raters_));
    });
  }
  // Everything is written before the first file is put in place, so a failure in the tables above
  // leaves none of them committed.
  Stopping(outputName_, [this] { output_.Commit(); });
  for (const auto& [path, file] : {std::pair{&summaryPath_, summaryFile_.get()},
                                   std::pair{&perspectivesPath_, perspectivesFile_.get()},
                                   std::pair{&itemsPath_, itemsFile_.get()}}) {
    if (file != nullptr) {
      const std::string& name = *path;
      TableFile* const writer = file;
      Stopping(name, [writer] { writer->Commit(); });
    }
  }
  return failed_ == 0 ? kExitDone : kExitSomeFailed;
}
