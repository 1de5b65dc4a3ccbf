#include "score/score_run.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>

#include "files/norm_file.h"
#include "files/profile_file.h"
#include "model/globals.h"
#include "model/norm_table.h"
#include "model/scoring.h"
#include "model/tiral_error.h"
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
// output file is not replaced. The message is said already when it is empty.
class RunStopped : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs `step`; a failure of the file at `path` stops the run with its message.
template <typename Step>
auto Stopping(std::string_view path, Step step) {
  try {
    return step();
  } catch (const TiralError& error) {
    throw RunStopped(std::string(path) + ": " + error.what());
  }
}

std::string OutputName(const ScoreOptions& options) {
  return options.outputPath.empty() ? "standard output" : options.outputPath;
}

// Scores one profile after another into the output table.
class Scoring {
 public:
  Scoring(const ScoreOptions& options, std::string unit)
      : outputName_(OutputName(options)),
        rows_(options.delimiter),
        output_(Stopping(outputName_, [&options] { return TableOutput(options.outputPath); })),
        progress_(std::move(unit)),
        seNorms_(SENORM),
        feNorms_(FENORM) {
    Write(rows_.Header());
  }

  void Profile(std::string_view source, const AnswerValues& seValues,
               const AnswerValues& feValues) {
    std::optional<ProfileScore> score;
    std::string error;
    try {
      score = ScoreProfile(seValues, feValues, seNorms_, feNorms_);
    } catch (const TiralError& failure) {
      error = failure.what();
    }
    if (score) {
      Row(rows_.Scored(source, *score), !score->correlationError.empty());
    } else {
      Failed(source, error);
    }
  }

  void Failed(std::string_view source, std::string_view error) {
    Row(rows_.Failed(source, error), true);
  }

  void ShowProgress(const Progress& progress) {
    progress_.Update(progress);
    if (interruption != 0) {
      progress_.Clear();
      static_cast<void>(std::signal(interruption, SIG_DFL));
      throw RunStopped("interrupted");
    }
  }

  std::uint64_t Done() const { return done_; }

  int Finish() {
    progress_.Clear();
    Stopping(outputName_, [this] { output_.Commit(); });
    return failed_ == 0 ? kExitAllScored : kExitSomeRowsFailed;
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

 private:
  void Write(std::string_view bytes) {
    Reading(outputName_, [this, bytes] { output_.Write(bytes); });
  }

  void Row(std::string_view row, bool failed) {
    Write(row);
    ++done_;
    failed_ += failed ? 1 : 0;
  }

  std::string outputName_;
  ResultRows rows_;
  TableOutput output_;
  ProgressLine progress_;
  NormRows seNorms_;
  NormRows feNorms_;
  std::uint64_t done_ = 0;
  std::uint64_t failed_ = 0;
};

int ScoreProfileFiles(const ScoreOptions& options) {
  ProfileSources sources(options.profilePaths);
  Scoring scoring(options, "profiles");
  AnswerValues seValues;
  AnswerValues feValues;
  const AnswerTaker take = [&seValues, &feValues](Assessment assessment, int item,
                                                  std::int32_t value) {
    (assessment == Assessment::SE ? seValues : feValues)[item] = value;
  };
  ProfileSource source;
  while (scoring.Reading("standard input", [&] { return sources.Next(source); })) {
    if (!source.error.empty()) {
      scoring.Failed(source.path, source.error);
    } else {
      std::string error;
      try {
        ReadProfileFile(source.path, take);
      } catch (const TiralError& failure) {
        error = failure.what();
      }
      if (error.empty()) {
        scoring.Profile(source.path, seValues, feValues);
      } else {
        scoring.Failed(source.path, error);
      }
    }
    scoring.ShowProgress({scoring.Done(), sources.Total(), std::nullopt});
  }
  return scoring.Finish();
}

int ScoreTable(const ScoreOptions& options) {
  RespondentTable table =
      Stopping(options.tablePath, [&options] { return RespondentTable(options.tablePath); });
  Scoring scoring(options, "rows");
  Respondent respondent;
  while (scoring.Reading(options.tablePath, [&] { return table.Next(respondent); })) {
    if (respondent.error.empty()) {
      scoring.Profile(respondent.id, respondent.seValues, respondent.feValues);
    } else {
      scoring.Failed(respondent.id, respondent.error);
    }
    scoring.ShowProgress({scoring.Done(), std::nullopt, table.ShareRead()});
  }
  return scoring.Finish();
}

// The norm tables for the run; false when the norm file cannot be used.
bool LoadNorms(const ScoreOptions& options) {
  if (options.numberSymbols) {
    NUMBERSYMBOLS = *options.numberSymbols;
  } else {
    const RegionalSymbols regional = ReadRegionalSymbols();
    if (!regional.warning.empty()) {
      Say("warning: " + regional.warning);
    }
    NUMBERSYMBOLS = regional.symbols;
  }
  try {
    ReadNormPairs(options.normsPath);
  } catch (const TiralError& error) {
    SayAbout(options.normsPath, error.what());
    return false;
  }
  DeriveNormTables();
  return true;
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
  if (!LoadNorms(options)) {
    return kExitUnusable;
  }
  // A stop by the user lets the output file's temporary go before the program ends.
  static_cast<void>(std::signal(SIGINT, NoteInterruption));
  static_cast<void>(std::signal(SIGTERM, NoteInterruption));
  int status = kExitUnusable;
  try {
    status = options.tablePath.empty() ? ScoreProfileFiles(options) : ScoreTable(options);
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
