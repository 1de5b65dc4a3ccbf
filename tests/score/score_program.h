#pragma once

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

ProgramRun RunTiralScore(const ProgramCall& call);

// The rows of a CSV table (RFC 4180), each a list of fields; written here and not taken from
// the program, so that a test reads the output as another program would.
using CsvTable = std::vector<std::vector<std::string>>;
CsvTable ParseCsv(std::string_view text, char delimiter = ',');
