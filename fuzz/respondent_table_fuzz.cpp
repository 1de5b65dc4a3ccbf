// Any bytes as a table of respondents: the reader either refuses the header row with a message
// about line 1, or reads every row to an id and answers 1..4, or an error that names the row's
// line. The first byte picks the kind of table and the id column's name.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fuzz_input_file.h"
#include "model/tiral_error.h"
#include "property.h"
#include "groups/answer_table.h"

namespace {

constexpr TableForm kForms[] = {TableForm::BothAssessments, TableForm::SelfAssessments,
                                TableForm::ExternalAssessments};
const std::optional<std::string> kIdNames[] = {std::nullopt, "id", "Kennung", " SE1"};

bool InAnswerRange(const AnswerValues& values) {
  for (int item = 1; item <= kItemCount; ++item) {
    if (values[item] < 1 || values[item] > kAnswerCount) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::span<const std::uint8_t> bytes(data, size);
  const TableForm form = kForms[bytes[0] % 3];
  const std::optional<std::string>& idName = kIdNames[(bytes[0] / 3) % 4];
  const std::span<const std::uint8_t> rest = bytes.subspan(1);
  const std::string& path = WriteFuzzInput(rest.data(), rest.size());
  std::optional<RespondentTable> table;
  try {
    table.emplace(path, form, idName);
  } catch (const TiralError& error) {
    Require(std::string_view(error.what()).starts_with("line 1: "),
            "a refused table names its header row");
    return 0;
  }
  Respondent respondent;
  long rows = 0;
  while (table->Next(respondent)) {
    ++rows;
    if (!respondent.error.empty()) {
      Require(respondent.error.starts_with("line "), "a row's error names its line");
      continue;
    }
    Require(form == TableForm::ExternalAssessments || InAnswerRange(respondent.seValues),
            "every SE answer read is 1..4");
    Require(form == TableForm::SelfAssessments || InAnswerRange(respondent.feValues),
            "every FE answer read is 1..4");
  }
  Require(rows <= static_cast<long>(size), "no more rows than bytes");
  return 0;
}
