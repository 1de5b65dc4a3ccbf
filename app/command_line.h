#pragma once

#include <optional>
#include <string>
#include <vector>

// Files named on the command line, as given (relative to the folder the program starts in).
struct StartFiles {
  std::optional<std::string> items;
  std::optional<std::string> scales;
  std::optional<std::string> norms;
  std::optional<std::string> profile;
};

// What the command line asks for: the window with these files, the printed profiles of these
// files without a window, or an exit at once (help, version, a mistake) with what to print.
struct CommandLine {
  StartFiles files;
  // --report OUT: where the printed profiles go, and the profile files, in order; the other
  // files of `files` are loaded first.
  std::optional<std::string> reportOut;
  std::vector<std::string> reportProfiles;
  std::optional<int> exitCode;
  std::string standardOutput;
  std::string standardError;
};

// Exit status for a command line that could not be read.
inline constexpr int kUsageExitCode = 2;

// The arguments without the program name. Plain C++: it runs before the toolkit exists, so
// --help and --version work without a display.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
