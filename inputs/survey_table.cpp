#include "inputs/survey_table.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "inputs/form_join.h"
#include "model/tiral_error.h"
#include "tables/in_table.h"

namespace {

// In place of the row count of a repeated id once its error row is written.
constexpr std::uint32_t kReported = std::numeric_limits<std::uint32_t>::max();

std::uint64_t HashOf(std::string_view id) {
  return std::hash<std::string_view>{}(id);
}

}  // namespace

SurveyTable::SurveyTable(const std::string& path, const std::optional<std::string>& idName,
                         const TableReading& reading, const std::optional<std::string>& groupName)
    : path_(path), table_(InTable(path, [&] {
        return AnswerTable(path, TableForm::BothAssessments, idName, reading, groupName);
      })) {
  FindRepeatedIds(idName, reading);
}

// A first reading hashes every id; only ids whose hash comes twice are read again in full, so
// that two ids sharing a hash are told apart.
void SurveyTable::FindRepeatedIds(const std::optional<std::string>& idName,
                                  const TableReading& reading) {
  const auto open = [&] {
    return InTable(path_,
                   [&] { return AnswerTable(path_, TableForm::BothAssessments, idName, reading); });
  };
  std::vector<std::uint64_t> hashes;
  {
    AnswerTable ids = open();
    std::string_view id;
    long line = 0;
    while (InTable(path_, [&] { return ids.NextId(id, line); })) {
      if (!id.empty()) {
        hashes.push_back(HashOf(key_.Of(id)));
      }
    }
  }
  std::sort(hashes.begin(), hashes.end());
  for (std::size_t at = 1; at < hashes.size(); ++at) {
    if (hashes[at] == hashes[at - 1] &&
        (repeatedHashes_.empty() || repeatedHashes_.back() != hashes[at])) {
      repeatedHashes_.push_back(hashes[at]);
    }
  }
  if (repeatedHashes_.empty()) {
    return;
  }
  hashes = {};
  AnswerTable ids = open();
  std::string_view id;
  long line = 0;
  while (InTable(path_, [&] { return ids.NextId(id, line); })) {
    const std::string_view key = key_.Of(id);
    if (std::binary_search(repeatedHashes_.begin(), repeatedHashes_.end(), HashOf(key))) {
      ++repeatedRows_[std::string(key)];
    }
  }
}

bool SurveyTable::Next(Person& person) {
  while (InTable(path_, [&] { return table_.Next(row_); })) {
    person.source = row_.id;
    person.line = row_.line;
    person.otherLine = 0;
    person.error = row_.error;
    person.reason = row_.reason;
    person.normGroup = row_.extra;
    const std::string_view key = repeatedHashes_.empty() ? row_.id : key_.Of(row_.id);
    if (!row_.id.empty() && !repeatedHashes_.empty() &&
        std::binary_search(repeatedHashes_.begin(), repeatedHashes_.end(), HashOf(key))) {
      const auto repeated = repeatedRows_.find(std::string(key));
      if (repeated != repeatedRows_.end() && repeated->second == kReported) {
        continue;  // a later row of a person already reported
      }
      // A row the first reading did not see (the file changed since) counts once.
      if (repeated != repeatedRows_.end() && repeated->second > 1) {
        person.error = NamedMoreThanOnce(row_.id, repeated->second, "table");
        person.reason = kNamedMoreThanOnceReason;
        repeated->second = kReported;
        return true;
      }
    }
    if (person.error.empty()) {
      person.seValues = row_.seValues;
      person.feValues = row_.feValues;
    }
    return true;
  }
  return false;
}
