#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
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

// Two profiles whose paths arrive more than a second apart: the run lasts over a second.
void FeedSlowly(RunningScore& program) {
  program.Write(kProfileLine);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  program.Write(kProfileLine);
  program.CloseInput();
}

TEST(ProgressOnATerminal, OneLineForARunOverASecondRemovedAtTheEnd) {
  const Terminal terminal;
  ASSERT_FALSE(terminal.Name().empty());
  RunningScore program(kFromStandardInput, terminal.Name());
  FeedSlowly(program);
  const std::string shown = terminal.ReadUntilEnd(program);
  const ProgramRun run = program.Wait();
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(shown.starts_with("\rtiral-score: 1 profiles, ")) << shown;
  EXPECT_NE(shown.find("/s\x1b[K"), std::string::npos) << shown;
  EXPECT_TRUE(shown.ends_with("\r\x1b[K")) << shown;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
}

TEST(ProgressOnATerminal, NothingWhenStandardErrorIsAFile) {
  RunningScore program(kFromStandardInput);
  FeedSlowly(program);
  const ProgramRun run = program.Wait();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
}

// Stopped while it waits for paths: the program ends by the signal, its temporary file is gone
// and the table of an earlier run is untouched.
TEST(StopByTheUser, LeavesTheEarlierTableAndNoTemporaryFile) {
  const TempFolder folder;
  const std::string out = folder.Write("out.csv", "earlier table\n");
  ProgramCall call = kFromStandardInput;
  call.arguments.insert(call.arguments.begin(), {"-o", out});
  RunningScore program(call);
  // The temporary file appears once scoring has begun and the program waits for input.
  const auto entries = [&folder] {
    return std::distance(std::filesystem::directory_iterator(folder.Path()),
                         std::filesystem::directory_iterator());
  };
  while (entries() < 2 && !program.Ended()) {
    std::this_thread::yield();
  }
  ASSERT_EQ(entries(), 2) << "no temporary file";
  program.Signal(SIGTERM);
  program.Write(kProfileLine);
  const ProgramRun run = program.Wait();
  EXPECT_EQ(run.status, 128 + SIGTERM);
  EXPECT_EQ(run.err, "tiral-score: interrupted\n");
  EXPECT_EQ(ReadBytes(out), "earlier table\n");
  EXPECT_EQ(entries(), 1);
}

}  // namespace
