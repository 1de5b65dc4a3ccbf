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

  // What has reached the terminal and was not read yet; waits up to `wait` for the first byte.
  std::string Read(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) const {
    std::string shown;
    pollfd ready{main_, POLLIN, 0};
    while (::poll(&ready, 1, static_cast<int>(shown.empty() ? wait.count() : 0)) > 0 &&
           (ready.revents & POLLIN) != 0) {
      std::array<char, 512> buffer{};
      const ssize_t count = ::read(main_, buffer.data(), buffer.size());
      if (count <= 0) {
        break;
      }
      shown.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return shown;
  }

  // What reaches the terminal until the program has ended and nothing is left to read.
  std::string ReadUntilEnd(RunningScore& program) const {
    std::string shown;
    for (;;) {
      const std::string more = Read(std::chrono::milliseconds(100));
      shown += more;
      if (more.empty() && program.Ended()) {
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
  // How long a busy machine may take to get where the test waits for it.
  static constexpr std::chrono::seconds kGenerousLimit{60};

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
    const auto limit = std::chrono::steady_clock::now() + kGenerousLimit;
    while (Entries() < 2 && !program_.Ended() && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return Entries() == 2;
  }

  // Gives the program one profile after another, as a slow source would, until `enough` says
  // so (or the limit is reached); then ends its input. Returns how many it was given.
  template <typename Enough>
  int FeedUntil(Enough enough) {
    int fed = 0;
    if (!WaitUntilScoringBegins()) {
      return fed;
    }
    const auto limit = std::chrono::steady_clock::now() + kGenerousLimit;
    do {
      program_.Write(kProfileLine);
      ++fed;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (!enough() && std::chrono::steady_clock::now() < limit);
    program_.CloseInput();
    return fed;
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

// Profiles come in slowly until the line shows: the program draws it once it has run a second.
TEST(ProgressOnATerminal, OneLineForARunOverASecondRemovedAtTheEnd) {
  const Terminal terminal;
  ASSERT_FALSE(terminal.Name().empty());
  ScoringToAFile scoring(terminal.Name());
  std::string shown;
  const int fed = scoring.FeedUntil([&] {
    shown += terminal.Read();
    return !shown.empty();
  });
  shown += terminal.ReadUntilEnd(scoring.Program());
  EXPECT_EQ(scoring.Program().Wait().status, 0);
  ASSERT_TRUE(shown.starts_with("\rtiral-score: ")) << shown;
  EXPECT_NE(shown.find(" profiles, "), std::string::npos) << shown;
  EXPECT_NE(shown.find("/s\x1b[K"), std::string::npos) << shown;
  EXPECT_TRUE(shown.ends_with("\r\x1b[K")) << shown;
  EXPECT_EQ(LineCount(ReadBytes(scoring.Out())), static_cast<std::size_t>(fed) + 1);
}

// The same slow run with standard error in a file shows nothing there. Fed for two seconds
// after scoring began: long enough for the line, were there a terminal.
TEST(ProgressOnATerminal, NothingWhenStandardErrorIsAFile) {
  ScoringToAFile scoring;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  const int fed = scoring.FeedUntil([&] { return std::chrono::steady_clock::now() >= end; });
  const ProgramRun run = scoring.Program().Wait();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(LineCount(ReadBytes(scoring.Out())), static_cast<std::size_t>(fed) + 1);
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

// Killed outright, the program cannot remove its temporary file; the next run into the same
// folder does, and nothing else.
TEST(KilledOutright, LeavesATemporaryThatTheNextRunRemoves) {
  ScoringToAFile scoring;
  ASSERT_TRUE(scoring.WaitUntilScoringBegins()) << "no temporary file";
  scoring.Program().Signal(SIGKILL);
  EXPECT_EQ(scoring.Program().Wait().status, 128 + SIGKILL);
  EXPECT_EQ(scoring.Entries(), 2);
  EXPECT_EQ(ReadBytes(scoring.Out()), "earlier table\n");

  ProgramCall again = kFromStandardInput;
  again.arguments.insert(again.arguments.begin(), {"-o", scoring.Out()});
  again.input = kProfileLine;
  EXPECT_EQ(RunTiralScore(again).status, 0);
  EXPECT_EQ(scoring.Entries(), 1);
  EXPECT_EQ(LineCount(ReadBytes(scoring.Out())), 2U);
}

}  // namespace
