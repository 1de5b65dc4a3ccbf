#pragma once

#include <stdexcept>
#include <string>

// Every failure the operator can meet: the message is the exact text the error box shows.
class TiralError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kInvalidFloatingPointOperation = "Invalid floating point operation";
inline constexpr const char* kFloatingPointOverflow = "Floating point overflow";
inline constexpr const char* kDivisionByZero = "Division by zero";
