// The window's command line, on any list of arguments (the input split at NUL bytes): it
// either names the files to load at start, or the reports to write without a window, or asks
// to exit at once with 0 (help, version) and text on standard output, or with 2 and a message
// and the usage on standard error. What it accepts, written out again in a plain form, reads
// back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "property.h"

namespace {

std::vector<std::string> Written(const CommandLine& line) {
  const StartFiles& files = line.files;
  std::vector<std::string> arguments;
  for (const auto& [option, file] :
       {std::pair{"--items", &files.items}, std::pair{"--scales", &files.scales},
        std::pair{"--norms", &files.norms}}) {
    if (*file) {
      arguments.push_back(std::string(option) + "=" + **file);
    }
  }
  if (line.reportOut) {
    arguments.push_back("--report=" + *line.reportOut);
  }
  arguments.emplace_back("--");
  if (files.profile) {
    arguments.push_back(*files.profile);
  }
  arguments.insert(arguments.end(), line.reportProfiles.begin(), line.reportProfiles.end());
  return arguments;
}

bool Same(const CommandLine& left, const CommandLine& right) {
  return left.files.items == right.files.items && left.files.scales == right.files.scales &&
         left.files.norms == right.files.norms && left.files.profile == right.files.profile &&
         left.reportOut == right.reportOut && left.reportProfiles == right.reportProfiles;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const CommandLine line = ParseCommandLine(ArgumentsOf(AsText(data, size)));
  if (line.exitCode) {
    Require(*line.exitCode == 0 || *line.exitCode == kUsageExitCode, "exit with 0 or 2");
    if (*line.exitCode == 0) {
      Require(line.standardError.empty() && !line.standardOutput.empty(),
              "help and version print to standard output only");
    } else {
      Require(line.standardOutput.empty() && line.standardError.starts_with("tiral: ") &&
                  line.standardError.ends_with(
                      "Usage: tiral [--items FILE] [--scales FILE] [--norms FILE] [PROFILE]\n"
                      "       tiral --report OUT [--items FILE] [--scales FILE] [--norms FILE] "
                      "PROFILE...\n"),
              "a mistake is said on standard error, with the usage");
    }
    return 0;
  }
  Require(line.standardOutput.empty() && line.standardError.empty(), "a start prints nothing");
  for (const auto* file : {&line.files.items, &line.files.scales, &line.files.norms}) {
    Require(!*file || !(*file)->empty(), "a file option names a file");
  }
  if (line.reportOut) {
    Require(!line.reportOut->empty() && !line.reportProfiles.empty() && !line.files.profile,
            "reports go somewhere, for at least one profile, and open no window");
  } else {
    Require(line.reportProfiles.empty(), "a window is started with one profile at most");
  }
  const CommandLine again = ParseCommandLine(Written(line));
  Require(!again.exitCode && Same(again, line), "what is written out reads back the same");
  return 0;
}
