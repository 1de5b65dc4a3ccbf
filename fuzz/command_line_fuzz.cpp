// The window's command line, on any list of arguments (the input split at NUL bytes): it
// either names the files to load at start, or asks to exit at once with 0 (help, version) and
// text on standard output, or with 2 and a message and the usage on standard error. Files it
// accepts, written out again in a plain form, read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "property.h"

namespace {

std::vector<std::string> Written(const StartFiles& files) {
  std::vector<std::string> arguments;
  for (const auto& [option, file] :
       {std::pair{"--items", &files.items}, std::pair{"--scales", &files.scales},
        std::pair{"--norms", &files.norms}}) {
    if (*file) {
      arguments.push_back(std::string(option) + "=" + **file);
    }
  }
  if (files.profile) {
    arguments.emplace_back("--");
    arguments.push_back(*files.profile);
  }
  return arguments;
}

bool Same(const StartFiles& left, const StartFiles& right) {
  return left.items == right.items && left.scales == right.scales && left.norms == right.norms &&
         left.profile == right.profile;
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
                      "Usage: tiral [--items FILE] [--scales FILE] [--norms FILE] [PROFILE]\n"),
              "a mistake is said on standard error, with the usage");
    }
    return 0;
  }
  Require(line.standardOutput.empty() && line.standardError.empty(), "a start prints nothing");
  for (const auto* file : {&line.files.items, &line.files.scales, &line.files.norms}) {
    Require(!*file || !(*file)->empty(), "a file option names a file");
  }
  const CommandLine again = ParseCommandLine(Written(line.files));
  Require(!again.exitCode && Same(again.files, line.files),
          "the files written out read back the same");
  return 0;
}
