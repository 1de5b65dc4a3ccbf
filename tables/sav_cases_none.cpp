#include "model/tiral_error.h"
#include "tables/sav_cases.h"
#include "tables/sav_file_name.h"

// The build without ReadStat: a .sav file is refused when it is opened, with a message that
// says what to do instead.
struct SavCases::Parse {};

SavCases::SavCases(const std::string& /*path*/, const LabelFilter& /*keepLabel*/) {
  throw TiralError(std::string(kNoSavFiles));
}

SavCases::~SavCases() = default;

const std::vector<std::string>& SavCases::Names() const {
  static const std::vector<std::string> kNone;
  return kNone;
}

bool SavCases::Next(std::vector<std::string_view>& /*cells*/) {
  return false;
}

bool SavCases::NextCell(std::size_t /*variable*/, std::string_view& /*cell*/) {
  return false;
}

bool SavCases::NextBatch(std::size_t /*variable*/) {
  return false;
}

double SavCases::ShareRead() const {
  return 0;
}
