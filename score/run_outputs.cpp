#include "score/run_outputs.h"

#include "groups/exit_status.h"
#include "score/item_analysis_table.h"
#include "score/run_support.h"
#include "score/summary_table.h"

namespace {

std::string OutputName(const ScoreOptions& options) {
  return options.outputPath.empty() ? "standard output" : options.outputPath;
}

std::unique_ptr<AtomicFileWriter> OpenFile(const std::string& path) {
  if (path.empty()) {
    return nullptr;
  }
  return Stopping(path, [&path] { return std::make_unique<AtomicFileWriter>(path); });
}

}  // namespace

RunOutputs::RunOutputs(const ScoreOptions& options)
    : outputName_(OutputName(options)),
      delimiter_(options.delimiter),
      output_(Stopping(outputName_, [&options] { return TableOutput(options.outputPath); })),
      summaryPath_(options.summaryPath),
      summaryFile_(OpenFile(summaryPath_)),
      perspectivesPath_(options.perspectivesPath),
      perspectivesFile_(OpenFile(perspectivesPath_)),
      itemsPath_(options.itemAnalysisPath),
      itemsFile_(OpenFile(itemsPath_)) {
  if (summaryFile_) {
    summary_.emplace();
  }
  if (itemsFile_) {
    items_.emplace();
  }
}

void RunOutputs::Row(std::string_view row, bool failed) {
  Stopping(outputName_, [this, row] { output_.Write(row); });
  failed_ += failed ? 1 : 0;
}

void RunOutputs::PerspectiveRow(std::string_view row) {
  Stopping(perspectivesPath_, [this, row] { perspectivesFile_->WriteBytes(row); });
}

int RunOutputs::Commit() {
  if (summaryFile_) {
    Stopping(summaryPath_, [this] {
      summaryFile_->WriteBytes(SummaryTableText(summary_->Figures(), delimiter_));
    });
  }
  if (itemsFile_) {
    Stopping(itemsPath_, [this] {
      itemsFile_->WriteBytes(ItemAnalysisTableText(items_->Figures(), delimiter_));
    });
  }
  Stopping(outputName_, [this] { output_.Commit(); });
  for (const auto& [path, file] : {std::pair{&summaryPath_, summaryFile_.get()},
                                   std::pair{&perspectivesPath_, perspectivesFile_.get()},
                                   std::pair{&itemsPath_, itemsFile_.get()}}) {
    if (file != nullptr) {
      const std::string& name = *path;
      AtomicFileWriter* const writer = file;
      Stopping(name, [writer] { writer->Commit(); });
    }
  }
  return failed_ == 0 ? kExitDone : kExitSomeFailed;
}
