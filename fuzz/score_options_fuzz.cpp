// tiral-score's option parser, on any list of arguments (the input split at NUL bytes): it
// either raises its usage error or gives options that make sense together, and those options,
// written out again in a plain form, read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "property.h"
#include "score/options.h"
#include "written_input.h"

namespace {

// Holds parsed options to the rules that tie them together. A comparison is checked first and
// returns early, since the norms and delimiter rules below apply only to runs that read answers.
void CheckSensible(const ScoreOptions& options) {
  if (ComparesTables(options)) {
    // Two result tables compared: no answers are read.
    Require(options.input.profilePaths.empty() && options.input.tablePath.empty() &&
                options.input.selfPath.empty() && options.changeLaterPath.size() > 0,
            "a comparison reads two result tables and no answers");
    return;
  }
  CheckSensibleInput(options.input);
  Require(!options.normsPath.empty() || !options.makeNormsPath.empty() ||
              !options.makeNormSetPath.empty(),
          "norms are read unless they are made");
  // Each condition has the form "not set, or the rest holds", so without --make-norms this passes
  // whatever the table paths are. With it, even a delimiter given on its own fails.
  Require(options.makeNormsPath.empty() ||
              (options.outputPath.empty() && options.summaryPath.empty() &&
               options.itemAnalysisPath.empty() && options.perspectivesPath.empty() &&
               !options.delimiterGiven),
          "--make-norms writes no table");
  Require(options.delimiter == ',' || options.delimiter == ';' || options.delimiter == '\t',
          "the delimiter is one of three");
}

// The options as a plain command line: every value after '=', the paths after "--".
std::vector<std::string> Written(const ScoreOptions& options) {
  std::vector<std::string> arguments;
  // Skips empty values, so an option that was not given is not written. Joining with "=" keeps a
  // value that begins with a dash attached to its option: the path "-x" becomes "--norms=-x".
  const auto value = [&arguments](const char* option, const std::string& text) {
    if (!text.empty()) {
      arguments.push_back(std::string(option) + "=" + text);
    }
  };
  value("--norms", options.normsPath);
  value("--output", options.outputPath);
  value("--summary", options.summaryPath);
  value("--item-analysis", options.itemAnalysisPath);
  value("--perspectives", options.perspectivesPath);
  value("--make-norms", options.makeNormsPath);
  value("--make-norm-set", options.makeNormSetPath);
  // Tested for presence, not for text: an empty description is written as "--norm-description=",
  // because Same tells it apart from none at all.
  if (options.normDescription) {
    arguments.push_back("--norm-description=" + *options.normDescription);
  }
  if (!options.changeEarlierPath.empty()) {
    arguments.insert(arguments.end(),
                     {"--change", options.changeEarlierPath, options.changeLaterPath});
  }
  value("--change-summary", options.changeSummaryPath);
  // Written only if it was given, since Same also compares delimiterGiven. A tab goes out as the
  // word "tab", a semicolon as "--delimiter=;".
  if (options.delimiterGiven) {
    value("--delimiter", options.delimiter == '\t' ? "tab" : std::string(1, options.delimiter));
  }
  for (std::string& argument : WrittenInputOptions(options.input)) {
    arguments.push_back(std::move(argument));
  }
  // The profile paths come last, because an option placed after "--" would be read as a path.
  for (std::string& argument : WrittenProfiles(options.input)) {
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

// Leaves out help, version and listOptions, as the caller returns before comparing when one of
// them is set. A new option needs a place both here and in Written, or the round trip does not
// cover it.
bool Same(const ScoreOptions& left, const ScoreOptions& right) {
  return SameInput(left.input, right.input) && left.normsPath == right.normsPath &&
         left.outputPath == right.outputPath && left.delimiter == right.delimiter &&
         left.delimiterGiven == right.delimiterGiven && left.summaryPath == right.summaryPath &&
         left.makeNormsPath == right.makeNormsPath &&
         left.itemAnalysisPath == right.itemAnalysisPath &&
         left.perspectivesPath == right.perspectivesPath &&
         left.makeNormSetPath == right.makeNormSetPath &&
         left.normDescription == right.normDescription &&
         left.changeEarlierPath == right.changeEarlierPath &&
         left.changeLaterPath == right.changeLaterPath &&
         left.changeSummaryPath == right.changeSummaryPath;
}

}  // namespace

// Parses, checks, writes out and parses again. The options are compared and not the arguments, so
// order and spelling may differ from the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> arguments = ArgumentsOf(AsText(data, size));
  ScoreOptions options;
  try {
    // Only UsageError is caught; any other exception leaves the function and counts as a crash.
    options = ParseOptions(arguments);
  } catch (const UsageError& error) {
    Require(!std::string_view(error.what()).empty(), "a usage error says what is wrong");
    return 0;
  }
  // These runs need no norms or answers, so the checks below would fail on them.
  if (options.help || options.version || options.listOptions) {
    return 0;
  }
  CheckSensible(options);
  ScoreOptions again;
  try {
    again = ParseOptions(Written(options));
  } catch (const UsageError&) {
    // Reached only if the parser refuses what it accepted in another spelling, so it fails
    // unconditionally.
    Require(false, "options written out are accepted again");
  }
  Require(Same(options, again), "options written out read back the same");
  return 0;
}
