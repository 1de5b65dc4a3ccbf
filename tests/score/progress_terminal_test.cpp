#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "score_program.h"
#include "support/temp_folder.h"

// tiral-score while it runs: the progress line on a real (pseudo-)terminal, and a stop by the
// user, which leaves an earlier output file as it was.
namespace {

const std::string kExamples = TIRAL_EXAMPLES_DIR;
const std::string kProfileLine = kExamples + "/profil.txt\n";
const ProgramCall kFromStandardInput{
    {"--norms", kExamples + "/normen-dezimalpunkt.txt", "--decimal-point", "-"}, "", {}};

// A pseudo-terminal: the program writes to its other end as to a user's terminal.
class Terminal {
 public:
  Terminal() : main_(::posix_openpt(O_RDWR | O_NOCTTY)) {
    if (main_ >= 0 && ::grantpt(main_) == 0 && ::unlockpt(main_) == 0) {
      name_ = ::ptsname(main_);
    }
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  Terminal(Terminal&&) = delete;
  Terminal& operator=(Terminal&&) = delete;
  ~Terminal() { ::close(main_); }

  const std::string& Name() const { return name_; }

  // What reaches the terminal until the program has ended and nothing is left to read.
  std::string ReadUntilEnd(RunningScore& program) const {
    std::string shown;
    for (;;) {
      pollfd ready{main_, POLLIN, 0};
      if (::poll(&ready, 1, 100) > 0 && (ready.revents & POLLIN) != 0) {
        std::array<char, 512> buffer{};
        const ssize_t count = ::read(main_, buffer.data(), buffer.size());
        if (count > 0) {
          shown.append(buffer.data(), static_cast<std::size_t>(count));
          continue;
        }
      }
      if (program.Ended()) {
        return shown;
      }
    }
  }

 private:
  int main_;
  std::string name_;
};

// The program writing its table to out.csv in a folder of its own, from paths on standard input.
class ScoringToAFile {
 public:
  explicit ScoringToAFile(const std::optional<std::string>& errorsTo = std::nullopt)
      : out_(folder_.Write("out.csv", "earlier table\n")), program_(Call(out_), errorsTo) {}

  RunningScore& Program() { return program_; }
  const std::string& Out() const { return out_; }
  long Entries() const {
    return std::distance(std::filesystem::directory_iterator(folder_.Path()),
                         std::filesystem::directory_iterator());
  }

  // Scoring has begun, and the program waits for paths, once its temporary file is there.
  bool WaitUntilScoringBegins() {
    while (Entries() < 2 && !program_.Ended()) {
      std::this_thread::yield();
    }
    return Entries() == 2;
  }

  // Two profiles more than a second after scoring began: the run lasts over a second.
  void FeedSlowly() {
    ASSERT_TRUE(WaitUntilScoringBegins());
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    program_.Write(kProfileLine + kProfileLine);
    program_.CloseInput();
  }

 private:
  static ProgramCall Call(const std::string& out) {
    ProgramCall call = kFromStandardInput;
    call.arguments.insert(call.arguments.begin(), {"-o", out});
    return call;
  }

  TempFolder folder_;
  std::string out_;
  RunningScore program_;
};

std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ProgressOnATerminal, OneLineForARunOverASecondRemovedAtTheEnd) {
  const Terminal terminal;
  ASSERT_FALSE(terminal.Name().empty());
  ScoringToAFile scoring(terminal.Name());
  scoring.FeedSlowly();
  const std::string shown = terminal.ReadUntilEnd(scoring.Program());
  EXPECT_EQ(scoring.Program().Wait().status, 0);
  EXPECT_TRUE(shown.starts_with("\rtiral-score: 1 profiles, ")) << shown;
  EXPECT_NE(shown.find("/s\x1b[K"), std::string::npos) << shown;
  EXPECT_TRUE(shown.ends_with("\r\x1b[K")) << shown;
  EXPECT_EQ(LineCount(ReadBytes(scoring.Out())), 3U);
}

TEST(ProgressOnATerminal, NothingWhenStandardErrorIsAFile) {
  ScoringToAFile scoring;
  scoring.FeedSlowly();
  const ProgramRun run = scoring.Program().Wait();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(LineCount(ReadBytes(scoring.Out())), 3U);
}

// Stopped while it waits for paths: the program ends by the signal, its temporary file is gone
// and the table of an earlier run is untouched.
TEST(StopByTheUser, LeavesTheEarlierTableAndNoTemporaryFile) {
  ScoringToAFile scoring;
  ASSERT_TRUE(scoring.WaitUntilScoringBegins()) << "no temporary file";
  scoring.Program().Signal(SIGTERM);
  scoring.Program().Write(kProfileLine);
  const ProgramRun run = scoring.Program().Wait();
  EXPECT_EQ(run.status, 128 + SIGTERM);
  EXPECT_EQ(run.err, "tiral-score: interrupted\n");
  EXPECT_EQ(ReadBytes(scoring.Out()), "earlier table\n");
  EXPECT_EQ(scoring.Entries(), 1);
}

}  // namespace
