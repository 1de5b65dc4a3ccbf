#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A command line that asks for nothing sensible; the message says what is wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of a command line: an option, with the value written after '=' in a long
// option ("--norms=n.txt"), or an operand (anything not starting with '-', a lone "-", and
// everything after "--").
struct Argument {
  std::string text;  // the option's name, or the operand
  std::optional<std::string> inlineValue;
  bool operand = false;
};

// Ends the options: every argument after it is an operand.
inline constexpr std::string_view kEndOfOptions = "--";

// Walks the arguments after the program name, as both programs read them.
class ArgumentList {
 public:
  explicit ArgumentList(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  // The next argument; false after the last. "--" itself is not handed out.
  bool Next(Argument& argument);
  // The value of an option: after '=', else the next argument. Raises UsageError when there is
  // none or it is empty.
  std::string ValueOf(const Argument& option);
  // Raises UsageError when an option that takes no value was given one after '='.
  static void NoValue(const Argument& option);

 private:
  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;
  bool optionsEnded_ = false;
};

// Sets an option's value; raises UsageError when the option was given before.
void SetOnce(std::optional<std::string>& target, const Argument& option, std::string value);
void SetOnce(std::string& target, const Argument& option, std::string value);
