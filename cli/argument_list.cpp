/*
 * Splits a command line into options and operands, one per call of Next. A caller that gets an
 * option then calls ValueOf or NoValue before the next Next, because ValueOf may consume the
 * following argument. The argument vector is held by reference and has to outlive the list.
 */
#include "cli/argument_list.h"

bool ArgumentList::Next(Argument& argument) {
  while (next_ < arguments_.size()) {
    const std::string& text = arguments_[next_++];
    argument.inlineValue.reset();
    // Tested before kEndOfOptions, so a second "--" is an operand.
    if (optionsEnded_ || text == "-" || !text.starts_with('-')) {
      argument.text = text;
      argument.operand = true;
      return true;
    }
    if (text == kEndOfOptions) {
      optionsEnded_ = true;
      continue;
    }
    argument.operand = false;
    argument.text = text;
    // Splits at the first '=': "--a=b=c" gives "--a" and "b=c", while "-o=x" stays whole.
    if (const auto equals = text.find('='); text.starts_with("--") && equals != std::string::npos) {
      argument.text = text.substr(0, equals);
      argument.inlineValue = text.substr(equals + 1);
    }
    return true;
  }
  return false;
}

std::string ArgumentList::ValueOf(const Argument& option) {
  std::string value;
  if (option.inlineValue) {
    value = *option.inlineValue;
  } else if (next_ < arguments_.size()) {
    value = arguments_[next_++];
  }
  // "--norms=" fails here too, without trying the next argument.
  if (value.empty()) {
    throw UsageError("option '" + option.text + "' needs a value");
  }
  return value;
}

void ArgumentList::NoValue(const Argument& option) {
  if (option.inlineValue) {
    throw UsageError("option '" + option.text + "' takes no value");
  }
}

void SetOnce(std::optional<std::string>& target, const Argument& option, std::string value) {
  if (target) {
    throw UsageError("option '" + option.text + "' is given twice");
  }
  target = std::move(value);
}

void SetOnce(std::string& target, const Argument& option, std::string value) {
  // Empty means not yet set.
  if (!target.empty()) {
    throw UsageError("option '" + option.text + "' is given twice");
  }
  target = std::move(value);
}
