#pragma once

#include <readstat.h>

#include <map>
#include <ostream>
#include <string>

// What a variable tells SPSS beyond its values: its measure and its display format.
struct SavDisplay {
  readstat_measure_t measure = READSTAT_MEASURE_UNKNOWN;
  std::string format{};
  bool operator==(const SavDisplay&) const = default;
};

void PrintTo(const SavDisplay& display, std::ostream* out);

// Every variable's, by name, as ReadStat's parser reads them; throws when it cannot.
std::map<std::string, SavDisplay> ReadSavDisplays(const std::string& path);
