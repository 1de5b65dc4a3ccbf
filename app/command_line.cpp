#include "app/command_line.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

constexpr const char* kUsage =
    "Usage: tiral [--items FILE] [--scales FILE] [--norms FILE] [PROFILE]\n"
    "       tiral --report OUT [--items FILE] [--scales FILE] [--norms FILE] PROFILE...\n";

constexpr const char* kHelp =
    "\n"
    "Scores a self-assessment and an external assessment of a 36-item questionnaire.\n"
    "The files given are loaded at start, in this order, as the menu commands load them:\n"
    "\n"
    "  --items FILE    item wordings (Sprache > Item Deutsch)\n"
    "  --scales FILE   scale names (Sprache > Profil Deutsch)\n"
    "  --norms FILE    norm table (Normtabelle > Normtabelle lesen)\n"
    "  PROFILE         answers of both assessments (Profil > Profil \xc3\xb6"
    "ffnen)\n"
    "  --report OUT    no window: write the printed profile of each PROFILE as PDF\n"
    "                  (Profil > Profil als PDF speichern) to the file OUT, or for\n"
    "                  several profiles into the folder OUT as <name>.pdf each\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n";

struct FileOption {
  const char* name;
  std::optional<std::string> StartFiles::*file;
};

constexpr std::array<FileOption, 3> kFileOptions{{
    {"--items", &StartFiles::items},
    {"--scales", &StartFiles::scales},
    {"--norms", &StartFiles::norms},
}};

constexpr std::string_view kReportOption = "--report";

CommandLine Exit(int code, std::string output, std::string error) {
  CommandLine line;
  line.exitCode = code;
  line.standardOutput = std::move(output);
  line.standardError = std::move(error);
  return line;
}

CommandLine Mistake(const std::string& message) {
  return Exit(kUsageExitCode, {}, "tiral: " + message + "\n" + kUsage);
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::vector<std::string> profiles;
  bool optionsEnded = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
    if (!isOption) {
      profiles.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help") {
      return Exit(0, std::string(kUsage) + kHelp, {});
    }
    if (argument == "--version") {
      return Exit(0, std::string("tiral ") + TIRAL_VERSION + "\n", {});
    }
    const std::string name = argument.substr(0, argument.find('='));
    std::optional<std::string>* target = name == kReportOption ? &line.reportOut : nullptr;
    for (const FileOption& candidate : kFileOptions) {
      if (name == candidate.name) {
        target = &(line.files.*candidate.file);
      }
    }
    if (target == nullptr) {
      return Mistake("unknown option '" + argument + "'");
    }
    std::string file;
    if (name.size() < argument.size()) {
      file = argument.substr(name.size() + 1);
    } else if (index + 1 < arguments.size()) {
      file = arguments[++index];
    }
    if (file.empty()) {
      return Mistake("option '" + name + "' needs a file");
    }
    if (target->has_value()) {
      return Mistake("option '" + name + "' is given twice");
    }
    *target = file;
  }
  if (line.reportOut) {
    if (profiles.empty()) {
      return Mistake("--report needs at least one profile file");
    }
    line.reportProfiles = std::move(profiles);
    return line;
  }
  if (profiles.size() > 1) {
    return Mistake("only one profile file can be given, not also '" + profiles[1] + "'");
  }
  if (!profiles.empty()) {
    line.files.profile = profiles.front();
  }
  return line;
}
