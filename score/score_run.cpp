#include "score/score_run.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>

#include "files/atomic_file_writer.h"
#include "files/norm_file.h"
#include "files/profile_file.h"
#include "model/globals.h"
#include "model/norm_table.h"
#include "model/scoring.h"
#include "model/tiral_error.h"
#include "score/group_norms.h"
#include "score/group_summary.h"
#include "score/joined_forms.h"
#include "score/options.h"
#include "score/platform.h"
#include "score/profile_sources.h"
#include "score/progress_line.h"
#include "score/regional_symbols.h"
#include "score/respondent_table.h"
#include "score/result_rows.h"
#include "score/table_output.h"

namespace {

volatile std::sig_atomic_t interruption = 0;

extern "C" void NoteInterruption(int signal) {
  interruption = signal;
}

void Say(std::string_view message) {
  static_cast<void>(std::fprintf(stderr, "tiral-score: %.*s\n", static_cast<int>(message.size()),
                                 message.data()));
}

void SayAbout(std::string_view path, std::string_view message) {
  Say(std::string(path) + ": " + std::string(message));
}

// An input that cannot be read on, or an output that cannot be written: the run stops, and an
// output file is not replaced.
class RunStopped : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs `step`; a failure of the file at `path` stops the run with its message (which names
// the file itself when `path` is empty).
template <typename Step>
auto Stopping(std::string_view path, Step step) {
  try {
    return step();
  } catch (const TiralError& error) {
    throw RunStopped(path.empty() ? std::string(error.what())
                                  : std::string(path) + ": " + error.what());
  }
}

// Takes the profiles of the input one by one, shows how far the run has come and stops it on
// a signal.
class ProfileRun {
 public:
  explicit ProfileRun(std::string unit) : progress_(std::move(unit)) {}
  ProfileRun(const ProfileRun&) = delete;
  ProfileRun& operator=(const ProfileRun&) = delete;
  ProfileRun(ProfileRun&&) = delete;
  ProfileRun& operator=(ProfileRun&&) = delete;
  virtual ~ProfileRun() = default;

  // A profile whose answers were read.
  virtual void Answers(std::string_view source, const AnswerValues& seValues,
                       const AnswerValues& feValues) = 0;
  // A profile whose answers could not be read.
  virtual void Unreadable(std::string_view source, std::string_view error) = 0;

  std::uint64_t Done() const { return done_; }

  void ShowProgress(const Progress& progress) {
    progress_.Update(progress);
    if (interruption != 0) {
      progress_.Clear();
      static_cast<void>(std::signal(interruption, SIG_DFL));
      throw RunStopped("interrupted");
    }
  }

  // Stops the run after removing the progress line.
  template <typename Step>
  auto Reading(std::string_view path, Step step) {
    try {
      return Stopping(path, step);
    } catch (const RunStopped&) {
      progress_.Clear();
      throw;
    }
  }

 protected:
  void CountDone() { ++done_; }
  void ClearProgress() { progress_.Clear(); }

 private:
  ProgressLine progress_;
  std::uint64_t done_ = 0;
};

// Where the profiles come from; opened before anything is written, so that a table that
// cannot be used stops the run with nothing written.
class ProfileInput {
 public:
  ProfileInput() = default;
  ProfileInput(const ProfileInput&) = delete;
  ProfileInput& operator=(const ProfileInput&) = delete;
  ProfileInput(ProfileInput&&) = delete;
  ProfileInput& operator=(ProfileInput&&) = delete;
  virtual ~ProfileInput() = default;

  // What the progress line counts.
  virtual std::string Unit() const = 0;
  // Hands the next profile to the run; false after the last.
  virtual bool Next(ProfileRun& run) = 0;
};

class ProfileFileInput : public ProfileInput {
 public:
  explicit ProfileFileInput(const ScoreOptions& options) : sources_(options.profilePaths) {
    take_ = [this](Assessment assessment, int item, std::int32_t value) {
      (assessment == Assessment::SE ? seValues_ : feValues_)[item] = value;
    };
  }

  std::string Unit() const override { return "profiles"; }

  bool Next(ProfileRun& run) override {
    if (!run.Reading("standard input", [&] { return sources_.Next(source_); })) {
      return false;
    }
    std::string error = source_.error;
    if (error.empty()) {
      try {
        ReadProfileFile(source_.path, take_);
      } catch (const TiralError& failure) {
        error = failure.what();
      }
    }
    if (error.empty()) {
      run.Answers(source_.path, seValues_, feValues_);
    } else {
      run.Unreadable(source_.path, error);
    }
    run.ShowProgress({run.Done(), sources_.Total(), std::nullopt});
    return true;
  }

 private:
  ProfileSources sources_;
  ProfileSource source_;
  AnswerValues seValues_;
  AnswerValues feValues_;
  AnswerTaker take_;
};

// A table of respondents, or the two tables of the two forms joined.
template <typename Respondents>
class RespondentInput : public ProfileInput {
 public:
  template <typename... Arguments>
  explicit RespondentInput(std::string path, std::string unit, const Arguments&... arguments)
      : path_(std::move(path)),
        unit_(std::move(unit)),
        respondents_(Stopping(path_, [&] { return Respondents(arguments...); })) {}

  std::string Unit() const override { return unit_; }

  bool Next(ProfileRun& run) override {
    if (!run.Reading(path_, [&] { return respondents_.Next(respondent_); })) {
      return false;
    }
    if (respondent_.error.empty()) {
      run.Answers(respondent_.id, respondent_.seValues, respondent_.feValues);
    } else {
      run.Unreadable(respondent_.id, respondent_.error);
    }
    run.ShowProgress({run.Done(), std::nullopt, respondents_.ShareRead()});
    return true;
  }

 private:
  std::string path_;  // empty: the messages name their files themselves
  std::string unit_;
  Respondents respondents_;
  Respondent respondent_;
};

std::unique_ptr<ProfileInput> OpenInput(const ScoreOptions& options) {
  if (!options.tablePath.empty()) {
    return std::make_unique<RespondentInput<RespondentTable>>(
        options.tablePath, "rows", options.tablePath, TableForm::BothAssessments, options.idColumn);
  }
  if (!options.selfPath.empty()) {
    return std::make_unique<RespondentInput<JoinedForms>>("", "persons", options.selfPath,
                                                          options.otherPath, options.idColumn);
  }
  return std::make_unique<ProfileFileInput>(options);
}

std::string OutputName(const ScoreOptions& options) {
  return options.outputPath.empty() ? "standard output" : options.outputPath;
}

// Scores one profile after another into the output table, and into the summary when one is
// asked for.
class TableScoring : public ProfileRun {
 public:
  TableScoring(const ScoreOptions& options, std::string unit)
      : ProfileRun(std::move(unit)),
        outputName_(OutputName(options)),
        rows_(options.delimiter),
        output_(Stopping(outputName_, [&options] { return TableOutput(options.outputPath); })),
        seNorms_(SENORM),
        feNorms_(FENORM) {
    if (!options.summaryPath.empty()) {
      summaryPath_ = options.summaryPath;
      summary_.emplace(options.delimiter);
      summaryFile_ = Stopping(summaryPath_,
                              [this] { return std::make_unique<AtomicFileWriter>(summaryPath_); });
    }
    Write(rows_.Header());
  }

  void Answers(std::string_view source, const AnswerValues& seValues,
               const AnswerValues& feValues) override {
    std::optional<ProfileScore> score;
    std::string error;
    try {
      score = ScoreProfile(seValues, feValues, seNorms_, feNorms_);
    } catch (const TiralError& failure) {
      error = failure.what();
    }
    if (!score) {
      Unreadable(source, error);
      return;
    }
    Row(rows_.Scored(source, *score), !score->correlationError.empty());
    if (summary_) {
      summary_->Add(*score);
    }
  }

  void Unreadable(std::string_view source, std::string_view error) override {
    Row(rows_.Failed(source, error), true);
  }

  int Finish() {
    ClearProgress();
    if (summaryFile_) {
      Stopping(summaryPath_, [this] { summaryFile_->WriteBytes(summary_->Text()); });
    }
    Stopping(outputName_, [this] { output_.Commit(); });
    if (summaryFile_) {
      Stopping(summaryPath_, [this] { summaryFile_->Commit(); });
    }
    return failed_ == 0 ? kExitAllScored : kExitSomeRowsFailed;
  }

 private:
  void Write(std::string_view bytes) {
    Reading(outputName_, [this, bytes] { output_.Write(bytes); });
  }

  void Row(std::string_view row, bool failed) {
    Write(row);
    CountDone();
    failed_ += failed ? 1 : 0;
  }

  std::string outputName_;
  ResultRows rows_;
  TableOutput output_;
  NormRows seNorms_;
  NormRows feNorms_;
  std::string summaryPath_;
  std::optional<GroupSummary> summary_;
  std::unique_ptr<AtomicFileWriter> summaryFile_;
  std::uint64_t failed_ = 0;
};

// Gathers the scale sums of every profile whose answers were read, for a norm file of the
// group's own. Nothing is scored against norms, so none are needed.
class NormMaking : public ProfileRun {
 public:
  // The norm file is opened now, so that one that cannot be written stops the run at once.
  NormMaking(const ScoreOptions& options, char decimalSymbol, std::string unit)
      : ProfileRun(std::move(unit)),
        path_(options.makeNormsPath),
        decimalSymbol_(decimalSymbol),
        file_(Stopping(path_, [this] { return std::make_unique<AtomicFileWriter>(path_); })) {}

  void Answers(std::string_view /*source*/, const AnswerValues& seValues,
               const AnswerValues& feValues) override {
    norms_.Add(ScaleSumsOf(seValues), ScaleSumsOf(feValues));
    CountDone();
  }

  void Unreadable(std::string_view source, std::string_view error) override {
    ClearProgress();
    Say("left out " + std::string(source) + ": " + std::string(error));
    ++leftOut_;
    CountDone();
  }

  int Finish() {
    ClearProgress();
    const std::uint64_t used = Done() - leftOut_;
    const std::string leftOut = leftOut_ == 0 ? "" : " (" + std::to_string(leftOut_) + " left out)";
    if (used < 2) {
      SayAbout(path_, "not written: norms need at least two profiles, and " + std::to_string(used) +
                          " could be used" + leftOut);
      return kExitUnusable;
    }
    const NormPairs se = norms_.PairsOf(Assessment::SE);
    const NormPairs fe = norms_.PairsOf(Assessment::FE);
    Stopping(path_, [&] { WriteNormFile(*file_, se, fe, decimalSymbol_); });
    SayAbout(path_, "norms from " + std::to_string(used) + " profiles" + leftOut);
    return leftOut_ == 0 ? kExitAllScored : kExitSomeRowsFailed;
  }

 private:
  std::string path_;
  char decimalSymbol_;
  std::unique_ptr<AtomicFileWriter> file_;  // goes without a trace unless written whole
  GroupNorms norms_;
  std::uint64_t leftOut_ = 0;
};

// The number symbols of the run: from the options, else from the regional settings.
void ChooseNumberSymbols(const ScoreOptions& options) {
  if (options.numberSymbols) {
    NUMBERSYMBOLS = *options.numberSymbols;
    return;
  }
  const RegionalSymbols regional = ReadRegionalSymbols();
  if (!regional.warning.empty()) {
    Say("warning: " + regional.warning);
  }
  NUMBERSYMBOLS = regional.symbols;
}

// The norm tables for the run; false when the norm file cannot be used.
bool LoadNorms(const ScoreOptions& options) {
  try {
    ReadNormPairs(options.normsPath);
  } catch (const TiralError& error) {
    SayAbout(options.normsPath, error.what());
    return false;
  }
  DeriveNormTables();
  return true;
}

int RunOn(const ScoreOptions& options) {
  const std::unique_ptr<ProfileInput> input = OpenInput(options);
  if (!options.makeNormsPath.empty()) {
    NormMaking making(options, NUMBERSYMBOLS.decimal, input->Unit());
    while (input->Next(making)) {
    }
    return making.Finish();
  }
  TableScoring scoring(options, input->Unit());
  while (input->Next(scoring)) {
  }
  return scoring.Finish();
}

}  // namespace

int RunScore(const std::vector<std::string>& arguments) {
  ScoreOptions options;
  try {
    options = ParseOptions(arguments);
  } catch (const UsageError& error) {
    Say(error.what());
    static_cast<void>(std::fputs("Try 'tiral-score --help'.\n", stderr));
    return kExitUnusable;
  }
  if (options.help) {
    static_cast<void>(std::fputs(HelpText().c_str(), stdout));
    return kExitAllScored;
  }
  if (options.version) {
    static_cast<void>(std::fputs("tiral-score " TIRAL_VERSION "\n", stdout));
    return kExitAllScored;
  }
  UseBinaryStandardStreams();
  ChooseNumberSymbols(options);
  if (options.makeNormsPath.empty() && !LoadNorms(options)) {
    return kExitUnusable;
  }
  // A stop by the user lets the output file's temporary go before the program ends.
  static_cast<void>(std::signal(SIGINT, NoteInterruption));
  static_cast<void>(std::signal(SIGTERM, NoteInterruption));
  int status = kExitUnusable;
  try {
    status = RunOn(options);
  } catch (const RunStopped& stop) {
    Say(stop.what());  // the output file, if any, is left as it was
  } catch (const std::exception& error) {
    Say(error.what());
  }
  if (interruption != 0) {
    static_cast<void>(std::raise(interruption));
  }
  return status;
}
