// The window's command line, on any list of arguments (the input split at NUL bytes): it
// either names the files to load at start (a profile, or a person of a table), or the reports
// or the group report to write without a window from any input, or asks to exit at once with 0
// (help, version) and text on standard output, or with 2 and a message and the usage on standard
// error. What it accepts, written out again in a plain form, reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "property.h"
#include "written_input.h"

namespace {

// Compared with ends_with against the parser's message, so it has to match the last lines of the
// usage character for character, line breaks included.
constexpr std::string_view kUsageEnd =
    "       tiral --group-change-report OUT.pdf EARLIER LATER --norms SET [--scales FILE]\n"
    "             [OPTION]...\n";

// Turns a parsed command line back into arguments that must parse to an equal one. The settings
// come first, then at most one kind of report or window start, then the options and profiles of
// the input that belongs to it.
std::vector<std::string> Written(const CommandLine& line) {
  const StartFiles& files = line.files;
  std::vector<std::string> arguments;
  for (const auto& [option, file] :
       {std::pair{"--items", &files.items}, std::pair{"--scales", &files.scales},
        std::pair{"--norms", &files.norms}}) {
    // The pointer leads to an optional: the first star asks whether the file was given, the second
    // takes its path. Joined by "=", option and path stay one argument whatever the path begins
    // with.
    if (*file) {
      arguments.push_back(std::string(option) + "=" + **file);
    }
  }
  if (line.numberSymbols) {
    arguments.emplace_back(line.numberSymbols->decimal == ',' ? "--decimal-comma"
                                                              : "--decimal-point");
  }
  if (files.normGroup) {
    arguments.push_back("--norm-group=" + *files.normGroup);
  }
  // Same compares the confidence with ==, so the text written here has to read back as exactly the
  // same number.
  if (files.confidence) {
    arguments.push_back("--confidence=" + ShortestText(*files.confidence));
  }
  // A copy, because the branches below may replace it or change its profile paths, and the number
  // symbols are taken out before it is written.
  InputOptions input = line.reportInput;
  // Either change report takes three arguments after its option, in the order output, earlier
  // table, later table.
  if (line.changeReportOut || line.groupChangeReportOut) {
    arguments.insert(arguments.end(),
                     {line.changeReportOut ? "--change-report" : "--group-change-report",
                      line.changeReportOut ? *line.changeReportOut : *line.groupChangeReportOut,
                      line.earlierTable, line.laterTable});
  } else if (line.reportOut) {
    arguments.push_back("--report=" + *line.reportOut);
  } else if (line.groupReportOut) {
    arguments.push_back("--group-report=" + *line.groupReportOut);
  } else if (files.person) {
    // A person carries its own tables, so these, not reportInput, are the options to write.
    input = files.person->tables;
    arguments.push_back("--person=" + files.person->id);
  } else if (files.profile) {
    // The profile to open has no option of its own here; it goes out with the input's profiles at
    // the end.
    input.profilePaths = {*files.profile};
  }
  // The symbols were already written from line.numberSymbols, so they are cleared to keep
  // WrittenInputOptions from having them to write a second time.
  input.numberSymbols.reset();
  for (std::string& argument : WrittenInputOptions(input)) {
    arguments.push_back(std::move(argument));
  }
  for (std::string& argument : WrittenProfiles(input)) {
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

// Compares what Written puts out. The exit code is not part of it, so the caller asks for that
// separately.
bool Same(const CommandLine& left, const CommandLine& right) {
  // Presence is compared first, so that once the left side has a person, the right side can be
  // dereferenced too.
  const bool samePerson =
      left.files.person.has_value() == right.files.person.has_value() &&
      (!left.files.person || (left.files.person->id == right.files.person->id &&
                              SameInput(left.files.person->tables, right.files.person->tables)));
  // The report input counts only when the left side names a report. For a window start, Written
  // takes the input from the person or the profile, and those are compared on their own.
  return left.files.items == right.files.items && left.files.scales == right.files.scales &&
         left.files.norms == right.files.norms && left.files.profile == right.files.profile &&
         samePerson && left.numberSymbols == right.numberSymbols &&
         left.files.normGroup == right.files.normGroup &&
         left.files.confidence == right.files.confidence && left.reportOut == right.reportOut &&
         left.groupReportOut == right.groupReportOut &&
         left.changeReportOut == right.changeReportOut &&
         left.groupChangeReportOut == right.groupChangeReportOut &&
         left.earlierTable == right.earlierTable && left.laterTable == right.laterTable &&
         (!(left.reportOut || left.groupReportOut || left.changeReportOut ||
            left.groupChangeReportOut) ||
          SameInput(left.reportInput, right.reportInput));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const CommandLine line = ParseCommandLine(ArgumentsOf(AsText(data, size)));
  // A run that exits at once is checked for its output alone and returns before the round trip,
  // which is meant for accepted command lines.
  if (line.exitCode) {
    Require(*line.exitCode == 0 || *line.exitCode == kExitUnusable, "exit with 0 or 2");
    if (*line.exitCode == 0) {
      Require(line.standardError.empty() && !line.standardOutput.empty(),
              "help and version print to standard output only");
    } else {
      Require(line.standardOutput.empty() && line.standardError.starts_with("tiral: ") &&
                  line.standardError.ends_with(kUsageEnd),
              "a mistake is said on standard error, with the usage");
    }
    return 0;
  }
  Require(line.standardOutput.empty() && line.standardError.empty(), "a start prints nothing");
  for (const auto* file : {&line.files.items, &line.files.scales, &line.files.norms}) {
    Require(!*file || !(*file)->empty(), "a file option names a file");
  }
  // Only the single and the group report take this branch; a change report goes to the other one,
  // where a profile and a person still exclude each other.
  if (line.reportOut || line.groupReportOut) {
    Require(!(line.reportOut && line.groupReportOut), "one kind of report at a time");
    const std::string& out = line.reportOut ? *line.reportOut : *line.groupReportOut;
    Require(!out.empty() && !line.files.profile && !line.files.person,
            "reports go somewhere and open no window");
    CheckSensibleInput(line.reportInput);
  } else {
    Require(!(line.files.profile && line.files.person),
            "a window starts with a profile file or a person, not both");
    if (line.files.person) {
      CheckSensibleInput(line.files.person->tables);
      Require(line.files.person->tables.FromTables(), "a person comes from a table");
    }
  }
  // The arguments may differ from those given, as "--norms SET" comes back as "--norms=SET", so
  // the parsed results are compared and not the texts. The exit code is tested first, since a
  // refused line has nothing worth comparing.
  const CommandLine again = ParseCommandLine(Written(line));
  Require(!again.exitCode && Same(again, line), "what is written out reads back the same");
  return 0;
}
