#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "cli/output_check.h"
#include "files/norm_file.h"
#include "model/locale_symbols.h"
#include "model/profile_report.h"
#include "model/tiral_error.h"

// A run without a window that cannot start: the message is said, nothing is written.
class NothingDone : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs `read` on the file at `path`; a failure stops the run before anything is written. With
// no path, the message names its file itself.
template <typename Read>
auto Reading(const std::string& path, Read read) {
  try {
    return read();
  } catch (const TiralError& error) {
    throw NothingDone(path.empty() ? std::string(error.what()) : path + ": " + error.what());
  }
}

// What every printed report of a run shows beside the answers: labels, norms and the norm
// file's name, the number symbols, when it was made.
struct ReportBasis {
  ReportLabels labels;
  NormTables norms;
  std::optional<std::string> normFile;
  LocaleSymbols symbols;
  std::string createdAt;
};

// Runs a run without a window: what stops it before anything is written is said on standard
// error, and the exit status is then 2.
int RunWithoutWindow(const std::function<int()>& run);

// Reads the label and norm files the command line names; raises NothingDone.
ReportBasis ReadBasis(const CommandLine& line);

// The files the run reads, for the check that no output replaces one of them.
std::vector<RunFile> InputsOf(const CommandLine& line);
