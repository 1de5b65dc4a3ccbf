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

namespace {

void CheckSensible(const ScoreOptions& options) {
  const bool forms = !options.selfPath.empty();
  const int inputs = (options.profilePaths.empty() ? 0 : 1) + (options.tablePath.empty() ? 0 : 1) +
                     (forms ? 1 : 0);
  Require(inputs == 1, "exactly one kind of input");
  Require(forms == !options.otherPath.empty(), "--self and --other come together");
  Require(!options.normsPath.empty() || !options.makeNormsPath.empty(),
          "norms are read unless they are made");
  Require(options.makeNormsPath.empty() || (options.outputPath.empty() &&
                                            options.summaryPath.empty() && !options.delimiterGiven),
          "--make-norms writes no table");
  Require(options.summaryPath.empty() || options.summaryPath != options.outputPath,
          "the summary is not the table");
  Require(!options.idColumn || (!options.idColumn->empty() && options.profilePaths.empty()),
          "--id names a column of a table");
  Require(options.delimiter == ',' || options.delimiter == ';' || options.delimiter == '\t',
          "the delimiter is one of three");
  int standardInput = 0;
  for (const std::string& path : options.profilePaths) {
    standardInput += path == "-" ? 1 : 0;
  }
  Require(standardInput <= 1, "standard input is read once");
}

// The options as a plain command line: every value after '=', the paths after "--".
std::vector<std::string> Written(const ScoreOptions& options) {
  std::vector<std::string> arguments;
  const auto value = [&arguments](const char* option, const std::string& text) {
    if (!text.empty()) {
      arguments.push_back(std::string(option) + "=" + text);
    }
  };
  value("--norms", options.normsPath);
  value("--table", options.tablePath);
  value("--self", options.selfPath);
  value("--other", options.otherPath);
  value("--id", options.idColumn.value_or(""));
  value("--output", options.outputPath);
  value("--summary", options.summaryPath);
  value("--make-norms", options.makeNormsPath);
  if (options.delimiterGiven) {
    value("--delimiter", options.delimiter == '\t' ? "tab" : std::string(1, options.delimiter));
  }
  if (options.numberSymbols) {
    arguments.emplace_back(options.numberSymbols->decimal == ',' ? "--decimal-comma"
                                                                 : "--decimal-point");
  }
  arguments.emplace_back("--");
  arguments.insert(arguments.end(), options.profilePaths.begin(), options.profilePaths.end());
  return arguments;
}

bool Same(const ScoreOptions& left, const ScoreOptions& right) {
  return left.normsPath == right.normsPath && left.profilePaths == right.profilePaths &&
         left.tablePath == right.tablePath && left.selfPath == right.selfPath &&
         left.otherPath == right.otherPath && left.idColumn == right.idColumn &&
         left.outputPath == right.outputPath && left.delimiter == right.delimiter &&
         left.delimiterGiven == right.delimiterGiven && left.summaryPath == right.summaryPath &&
         left.makeNormsPath == right.makeNormsPath && left.numberSymbols == right.numberSymbols;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> arguments = ArgumentsOf(AsText(data, size));
  ScoreOptions options;
  try {
    options = ParseOptions(arguments);
  } catch (const UsageError& error) {
    Require(!std::string_view(error.what()).empty(), "a usage error says what is wrong");
    return 0;
  }
  if (options.help || options.version) {
    return 0;
  }
  CheckSensible(options);
  ScoreOptions again;
  try {
    again = ParseOptions(Written(options));
  } catch (const UsageError&) {
    Require(false, "options written out are accepted again");
  }
  Require(Same(options, again), "options written out read back the same");
  return 0;
}
