#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/temp_folder.h"

// The progress line on a real (pseudo-)terminal: drawn for a run that lasts over a second,
// removed at the end, and never written when standard error is not a terminal.
namespace {

const std::string kExamples = TIRAL_EXAMPLES_DIR;

struct SlowRun {
  std::string err;
  std::string out;
  int status = -1;
};

// Scores two profiles whose paths arrive on standard input more than a second apart.
SlowRun RunSlowly(bool errorsToTerminal) {
  const TempFolder folder;
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) {
    return {};
  }
  const std::string terminalName = ::ptsname(terminal);
  std::array<int, 2> paths{-1, -1};
  if (::pipe(paths.data()) != 0) {
    return {};
  }
  const std::string out = folder.PathOf("out.csv");
  const std::string err = folder.PathOf("err.txt");
  const pid_t child = ::fork();
  if (child == 0) {
    const int errors = errorsToTerminal ? ::open(terminalName.c_str(), O_RDWR)
                                        : ::open(err.c_str(), O_WRONLY | O_CREAT, 0600);
    const int output = ::open(out.c_str(), O_WRONLY | O_CREAT, 0600);
    if (errors < 0 || output < 0 || ::dup2(paths[0], STDIN_FILENO) < 0 ||
        ::dup2(output, STDOUT_FILENO) < 0 || ::dup2(errors, STDERR_FILENO) < 0) {
      ::_exit(127);
    }
    ::close(paths[1]);
    ::execl(TIRAL_SCORE_PROGRAM, TIRAL_SCORE_PROGRAM, "--norms",
            (kExamples + "/normen-dezimalpunkt.txt").c_str(), "--decimal-point", "-", nullptr);
    ::_exit(127);
  }
  ::close(paths[0]);
  const std::string line = kExamples + "/profil.txt\n";
  static_cast<void>(::write(paths[1], line.data(), line.size()));
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  static_cast<void>(::write(paths[1], line.data(), line.size()));
  ::close(paths[1]);

  SlowRun run;
  // Read what reaches the terminal until the program has ended and nothing is left.
  for (;;) {
    pollfd ready{terminal, POLLIN, 0};
    if (::poll(&ready, 1, 100) > 0 && (ready.revents & POLLIN) != 0) {
      std::array<char, 512> buffer{};
      const ssize_t count = ::read(terminal, buffer.data(), buffer.size());
      if (count > 0) {
        run.err.append(buffer.data(), static_cast<std::size_t>(count));
        continue;
      }
    }
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) {
      run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
  }
  ::close(terminal);
  if (!errorsToTerminal) {
    run.err = ReadBytes(err);
  }
  run.out = ReadBytes(out);
  return run;
}

TEST(ProgressOnATerminal, OneLineForARunOverASecondRemovedAtTheEnd) {
  const SlowRun run = RunSlowly(true);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.err.starts_with("\rtiral-score: 1 profiles, ")) << run.err;
  EXPECT_NE(run.err.find("/s\x1b[K"), std::string::npos) << run.err;
  EXPECT_TRUE(run.err.ends_with("\r\x1b[K")) << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
}

TEST(ProgressOnATerminal, NothingWhenStandardErrorIsAFile) {
  const SlowRun run = RunSlowly(false);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
}

}  // namespace
