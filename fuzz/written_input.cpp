/*
 * Turns parsed input options back into command-line arguments and compares two parses field by
 * field, so that options written out and parsed again can be held against the first parse. Options
 * and profile paths are written by separate functions, and the paths belong last because their
 * leading -- ends the options. CheckSensibleInput looks at one parse alone and reports through
 * Require.
 */
#include "written_input.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

#include "property.h"

std::string ShortestText(double value) {
  std::array<char, 32> buffer{};
  // Without a precision, std::to_chars writes the fewest digits that read back as exactly this
  // double, such as 0.95. It adds no closing zero byte, so the string is built from the range up
  // to end.
  const auto [end, error] = std::to_chars(buffer.begin(), buffer.end(), value);
  Require(error == std::errc(), "a level has a shortest text");
  return {buffer.begin(), end};
}

std::vector<std::string> WrittenInputOptions(const InputOptions& input) {
  std::vector<std::string> arguments;
  // An empty text writes no option at all, which is why an absent optional can be passed as
  // value_or("").
  const auto value = [&arguments](const char* option, const std::string& text) {
    if (!text.empty()) {
      arguments.push_back(std::string(option) + "=" + text);
    }
  };
  value("--table", input.tablePath);
  value("--self", input.selfPath);
  value("--other", input.otherPath);
  value("--id", input.idColumn.value_or(""));
  if (input.raters) {
    arguments.emplace_back("--raters");
  }
  value("--perspective", input.perspectiveColumn.value_or(""));
  if (input.minRaters) {
    value("--min-raters", std::to_string(*input.minRaters));
  }
  // Shares its option with the plain minimum above: a perspective peer with minimum 3 becomes
  // --min-raters=peer=3.
  for (const auto& [perspective, minimum] : input.perspectiveMinimums) {
    value("--min-raters", perspective + "=" + std::to_string(minimum));
  }
  std::string order;
  for (const std::string& perspective : input.perspectiveOrder) {
    order += (order.empty() ? "" : ",") + perspective;
  }
  value("--perspective-order", order);
  for (const auto& [spelling, perspective] : input.perspectiveAliases) {
    value("--perspective-alias", spelling + "=" + perspective);
  }
  value("--pool-small", input.poolSmall.value_or(""));
  // Unlike the value lambda, this writes a name that was given but is empty, as --norm-group=, so
  // it stays distinct from one not given.
  for (const auto& [option, given] : {std::pair{"--norm-group", &input.normGroup},
                                      std::pair{"--norm-group-column", &input.normGroupColumn}}) {
    if (*given) {
      arguments.push_back(std::string(option) + "=" + **given);
    }
  }
  if (input.confidence) {
    arguments.push_back("--confidence=" + ShortestText(*input.confidence));
  }
  if (input.numberSymbols) {
    arguments.emplace_back(input.numberSymbols->decimal == ',' ? "--decimal-comma"
                                                               : "--decimal-point");
  }
  return arguments;
}

std::vector<std::string> WrittenProfiles(const InputOptions& input) {
  std::vector<std::string> arguments{"--"};
  arguments.insert(arguments.end(), input.profilePaths.begin(), input.profilePaths.end());
  return arguments;
}

// A field added to InputOptions has to be added here and in WrittenInputOptions, or its loss goes
// unnoticed. The confidence is compared exactly, which works because ShortestText loses nothing.
bool SameInput(const InputOptions& left, const InputOptions& right) {
  return left.profilePaths == right.profilePaths && left.tablePath == right.tablePath &&
         left.selfPath == right.selfPath && left.otherPath == right.otherPath &&
         left.idColumn == right.idColumn && left.numberSymbols == right.numberSymbols &&
         left.raters == right.raters && left.perspectiveColumn == right.perspectiveColumn &&
         left.minRaters == right.minRaters &&
         left.perspectiveMinimums == right.perspectiveMinimums &&
         left.perspectiveOrder == right.perspectiveOrder &&
         left.perspectiveAliases == right.perspectiveAliases && left.poolSmall == right.poolSmall &&
         left.normGroup == right.normGroup && left.normGroupColumn == right.normGroupColumn &&
         left.confidence == right.confidence;
}

void CheckSensibleInput(const InputOptions& input) {
  // Only --self decides whether this counts as a pair of forms; a table with a stray --other still
  // counts as one kind and fails at the next check.
  const bool forms = !input.selfPath.empty();
  const int kinds =
      (input.profilePaths.empty() ? 0 : 1) + (input.tablePath.empty() ? 0 : 1) + (forms ? 1 : 0);
  Require(kinds == 1, "exactly one kind of input");
  Require(forms == !input.otherPath.empty(), "--self and --other come together");
  Require(!input.idColumn || (!input.idColumn->empty() && input.profilePaths.empty()),
          "--id names a column of a table");
  int standardInput = 0;
  for (const std::string& path : input.profilePaths) {
    standardInput += path == "-" ? 1 : 0;
  }
  Require(standardInput <= 1, "standard input is read once");
}
