#pragma once

#include <memory>
#include <string>

// Another process that saves a file through the atomic writer (atomic_writer_child): started,
// stopped half-way or let finish by the test (writer_process_posix.cpp, writer_process_win32.cpp).
class WriterProcess {
 public:
  // Starts saving `path` and returns once the process has written part of it.
  explicit WriterProcess(const std::string& path);
  WriterProcess(const WriterProcess&) = delete;
  WriterProcess& operator=(const WriterProcess&) = delete;
  WriterProcess(WriterProcess&&) = delete;
  WriterProcess& operator=(WriterProcess&&) = delete;
  ~WriterProcess();

  // Whether it got as far as writing.
  bool Writing() const { return writing_; }
  // Kills it at once, as a crash or a power loss would stop it, and waits until it is gone.
  void Kill();
  // Lets it put the file in place; true when it says it did.
  bool Commit();

 private:
  // What the process said, one line; empty at the end of its output.
  std::string ReadLine();
  void Send(const std::string& line);

  struct Process;
  std::unique_ptr<Process> process_;
  bool writing_ = false;
};
