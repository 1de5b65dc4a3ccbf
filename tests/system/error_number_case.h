#pragma once

#include <ostream>

// One row of a table of error numbers and the message each gives, named in the test's output.
struct ErrorNumberCase {
  const char* name;
  int errorNumber;
  const char* message;
};

inline void PrintTo(const ErrorNumberCase& param, std::ostream* out) {
  *out << param.name;
}
