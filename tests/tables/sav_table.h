#pragma once

#include <readstat.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// An SPSS data file as ReadStat writes and reads it, for the tests of the library itself: the
// variables with their texts, value labels and user-missing values, and their values by case.

struct SystemMissing {
  bool operator==(const SystemMissing&) const = default;
};

// A string, a number, or SPSS's system-missing value (NaN in the file).
using SavCell = std::variant<std::string, double, SystemMissing>;

struct SavVariable {
  std::string name{};
  std::size_t width = 0;  // the bytes of a string variable; 0 for a number
  std::string label{};
  std::vector<std::pair<double, std::string>> valueLabels{};
  std::vector<double> userMissing{};
  std::vector<SavCell> cells{};  // one per case
  bool operator==(const SavVariable&) const = default;
};

struct SavTable {
  std::string fileLabel;
  std::string encoding;  // as the reader reports the file's
  std::vector<SavVariable> variables;
  bool operator==(const SavTable&) const = default;
};

void PrintTo(const SavCell& cell, std::ostream* out);
void PrintTo(const SavVariable& variable, std::ostream* out);

// Writes the table with ReadStat's writer; its texts go into the file as they are, which
// declares them UTF-8. Throws when ReadStat refuses something.
void WriteSav(const std::string& path, const SavTable& table);

struct SavReading {
  std::optional<std::string> fileEncoding{};     // instead of the one the file declares
  std::optional<std::string> handlerEncoding{};  // of the texts handed over (ReadStat: UTF-8)
};

// ReadStat's error and what its parser said about it.
struct SavFailure {
  readstat_error_t error = READSTAT_OK;
  std::string message{};
};

// Reads the file with ReadStat's parser.
std::variant<SavTable, SavFailure> ReadSav(const std::string& path, const SavReading& reading);
