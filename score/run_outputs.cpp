#include "score/run_outputs.h"

#include "groups/exit_status.h"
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
      perspectivesFile_(OpenFile(perspectivesPath_)) {
  if (summaryFile_) {
    summary_.emplace();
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
  Stopping(outputName_, [this] { output_.Commit(); });
  for (AtomicFileWriter* file : {summaryFile_.get(), perspectivesFile_.get()}) {
    if (file != nullptr) {
      Stopping(file == summaryFile_.get() ? summaryPath_ : perspectivesPath_,
               [file] { file->Commit(); });
    }
  }
  return failed_ == 0 ? kExitDone : kExitSomeFailed;
}
