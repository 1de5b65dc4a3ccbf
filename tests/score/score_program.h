#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Runs the built tiral-score as a separate process, as a user's shell would.
struct ProgramCall {
  std::vector<std::string> arguments;
  std::string input;  // standard input
  // Variables set (or, with an empty value, removed) on top of the test's environment.
  std::vector<std::pair<std::string, std::string>> environment;
};

struct ProgramRun {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// A started tiral-score whose standard input is a pipe the test writes to.
class RunningScore {
 public:
  // Standard error goes to `errorsTo` (a terminal, say) when given, else to a file.
  explicit RunningScore(const ProgramCall& call,
                        const std::optional<std::string>& errorsTo = std::nullopt);
  RunningScore(const RunningScore&) = delete;
  RunningScore& operator=(const RunningScore&) = delete;
  RunningScore(RunningScore&&) = delete;
  RunningScore& operator=(RunningScore&&) = delete;
  ~RunningScore();

  void Write(std::string_view bytes) const;
  void CloseInput();
  void Signal(int signal) const;
  // Waits for the end; `err` is empty when standard error went elsewhere.
  ProgramRun Wait();
  // Whether the program has ended, without waiting.
  bool Ended();

 private:
  struct Streams;
  std::unique_ptr<Streams> streams_;
  pid_t child_ = -1;
  int input_ = -1;
  std::optional<int> status_;
};

// Runs it with the call's input and waits for the end.
ProgramRun RunTiralScore(const ProgramCall& call);

// The rows of a CSV table (RFC 4180), each a list of fields; written here and not taken from
// the program, so that a test reads the output as another program would.
using CsvTable = std::vector<std::vector<std::string>>;
CsvTable ParseCsv(std::string_view text, char delimiter = ',');
