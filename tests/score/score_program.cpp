/*
 * Starts tiral-score with fork and execv, feeds it through a pipe and collects its output in
 * files, so a long output cannot block the child while the test is still writing. Wait and Ended
 * reap the child once and keep the result in status_, which also tells the destructor that there
 * is nothing left to kill. ParseCsv works on text alone.
 */
#include "score_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>

#include "support/temp_folder.h"

namespace {

void Redirect(const std::string& path, int flags, int target) {
  const int file = ::open(path.c_str(), flags, 0600);
  // Runs in the child, where _exit leaves without flushing the buffers copied from the test
  // process.
  if (file < 0 || ::dup2(file, target) < 0) {
    ::_exit(127);
  }
  ::close(file);
}

int StatusOf(int waitStatus) {
  // A child ended by SIGKILL (9) gives 137, as in a shell.
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

}  // namespace

struct RunningScore::Streams {
  TempFolder folder;
  std::string out = folder.PathOf("out");
  std::string err = folder.PathOf("err");
  bool errorsElsewhere = false;
};

RunningScore::RunningScore(const ProgramCall& call, const std::optional<std::string>& errorsTo)
    : streams_(std::make_unique<Streams>()) {
  streams_->errorsElsewhere = errorsTo.has_value();
  const std::string errors = errorsTo.value_or(streams_->err);
  std::vector<std::string> arguments{TIRAL_SCORE_PROGRAM};
  arguments.insert(arguments.end(), call.arguments.begin(), call.arguments.end());
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) {
    // These pointers refer to the strings in arguments, which must not change until execv.
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  std::array<int, 2> pipe{-1, -1};
  // Without O_CLOEXEC the program would inherit the write end and never see the end of its input.
  // On failure child_ stays -1 and Wait reports status -1.
  if (::pipe2(pipe.data(), O_CLOEXEC) != 0) {
    return;
  }
  // A program that ends without reading its input must not end the test with it.
  static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
  child_ = ::fork();
  if (child_ == 0) {
    // An ignored signal stays ignored across execv, so the default is restored for the program.
    static_cast<void>(std::signal(SIGPIPE, SIG_DFL));
    for (const auto& [name, value] : call.environment) {
      if (value.empty()) {
        ::unsetenv(name.c_str());
      } else {
        ::setenv(name.c_str(), value.c_str(), 1);
      }
    }
    if (::dup2(pipe[0], STDIN_FILENO) < 0) {
      ::_exit(127);
    }
    Redirect(streams_->out, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    Redirect(errors, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe[0]);
  input_ = pipe[1];
}

RunningScore::~RunningScore() {
  CloseInput();
  if (child_ > 0 && !status_) {
    ::kill(child_, SIGKILL);
    // Reaps the killed child, so no zombie remains.
    int ignored = 0;
    ::waitpid(child_, &ignored, 0);
  }
}

void RunningScore::Write(std::string_view bytes) const {
  while (!bytes.empty()) {
    // A pipe may take fewer bytes than offered. An error, such as a reader that has gone, silently
    // drops the rest.
    const ssize_t count = ::write(input_, bytes.data(), bytes.size());
    if (count <= 0) {
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

void RunningScore::CloseInput() {
  if (input_ >= 0) {
    ::close(input_);
    input_ = -1;
  }
}

void RunningScore::Signal(int signal) const {
  ::kill(child_, signal);
}

bool RunningScore::Ended() {
  int waitStatus = 0;
  // With WNOHANG waitpid returns 0 while the child runs.
  if (!status_ && child_ > 0 && ::waitpid(child_, &waitStatus, WNOHANG) == child_) {
    status_ = StatusOf(waitStatus);
  }
  return status_.has_value();
}

ProgramRun RunningScore::Wait() {
  // Must come before waitpid: a program reading to the end of its input would otherwise wait
  // forever, and the test with it.
  CloseInput();
  int waitStatus = 0;
  if (!status_ && child_ > 0 && ::waitpid(child_, &waitStatus, 0) == child_) {
    status_ = StatusOf(waitStatus);
  }
  ProgramRun run;
  run.status = status_.value_or(-1);
  run.out = ReadBytes(streams_->out);
  if (!streams_->errorsElsewhere) {
    run.err = ReadBytes(streams_->err);
  }
  return run;
}

ProgramRun RunTiralScore(const ProgramCall& call) {
  RunningScore program(call);
  program.Write(call.input);
  return program.Wait();
}

CsvTable ParseCsv(std::string_view text, char delimiter) {
  CsvTable rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char byte = text[at];
    if (quoted) {
      // A doubled quote stands for one, so the second is skipped: "a""b" gives a"b.
      if (byte == '"' && at + 1 < text.size() && text[at + 1] == '"') {
        field += '"';
        ++at;
      } else if (byte == '"') {
        quoted = false;
      } else {
        field += byte;
      }
    } else if (byte == '"') {
      quoted = true;
    } else if (byte == delimiter) {
      row.push_back(std::move(field));
      // A moved-from string has no specified content, so it is cleared before reuse.
      field.clear();
    } else if (byte == '\n') {
      // Only a line feed completes a row; text after the last one is not returned, and a carriage
      // return stays in its field.
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
    } else {
      field += byte;
    }
  }
  return rows;
}
