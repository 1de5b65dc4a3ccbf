/*
 * Runs the child program with two pipes as its standard input and output and talks to it in lines.
 * The constructor waits for "writing"; Commit sends "commit" and expects "committed". Kill and
 * Commit both reap the child and set `ended`, which keeps the destructor from killing it again.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>

#include "writer_process.h"

struct WriterProcess::Process {
  pid_t id = -1;
  int input = -1;   // its standard input
  int output = -1;  // its standard output
  bool ended = false;
};

WriterProcess::WriterProcess(const std::string& path) : process_(std::make_unique<Process>()) {
  std::array<int, 2> toChild{-1, -1};
  std::array<int, 2> fromChild{-1, -1};
  if (::pipe2(toChild.data(), O_CLOEXEC) != 0 || ::pipe2(fromChild.data(), O_CLOEXEC) != 0) {
    return;
  }
  // Writing to a child that has died then fails instead of ending the test program.
  static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
  process_->id = ::fork();
  if (process_->id == 0) {
    // The copies made by dup2 lack O_CLOEXEC and survive execv, while the original pipe ends close
    // there.
    if (::dup2(toChild[0], STDIN_FILENO) < 0 || ::dup2(fromChild[1], STDOUT_FILENO) < 0) {
      ::_exit(127);
    }
    std::string program = ATOMIC_WRITER_CHILD;
    std::string target = path;
    std::array<char*, 3> argv{program.data(), target.data(), nullptr};
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  process_->input = toChild[1];
  process_->output = fromChild[0];
  writing_ = process_->id > 0 && ReadLine() == "writing";
}

WriterProcess::~WriterProcess() {
  if (process_->input >= 0) {
    ::close(process_->input);
  }
  if (!process_->ended && process_->id > 0) {
    Kill();
  }
  if (process_->output >= 0) {
    ::close(process_->output);
  }
}

void WriterProcess::Kill() {
  ::kill(process_->id, SIGKILL);
  int status = 0;
  ::waitpid(process_->id, &status, 0);
  process_->ended = true;
}

bool WriterProcess::Commit() {
  Send("commit");
  const bool committed = ReadLine() == "committed";
  int status = 0;
  ::waitpid(process_->id, &status, 0);
  process_->ended = true;
  // A child ended by a signal has no exit status, hence WIFEXITED first.
  return committed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string WriterProcess::ReadLine() {
  std::string line;
  char byte = 0;
  // Reading single bytes takes nothing beyond the line end; a closed pipe ends the line too.
  while (::read(process_->output, &byte, 1) == 1 && byte != '\n') {
    line.push_back(byte);
  }
  return line;
}

void WriterProcess::Send(const std::string& line) {
  const std::string bytes = line + "\n";
  static_cast<void>(::write(process_->input, bytes.data(), bytes.size()));
}
