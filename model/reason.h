#pragma once

#include <string>

// Why a person or a figure was left out, as a kind the same for everyone it befalls (no line, no
// id, no value), in both of TIRAL's languages: English as the programs' messages and tables say
// it, German as the reports say it. Whoever finds the fault names its kind, so that each reason
// is written once, in both languages side by side.
struct Reason {
  std::string english;
  std::string german;

  bool Empty() const { return english.empty(); }
  bool operator==(const Reason&) const = default;
};
