// Any bytes as an SPSS data file of answers: the reader either refuses the file with a message,
// or reads its cases in order as rows with answers 1..4 (or unanswered, where prorating allows
// it) or an error naming the row's line, and may stop with a message where the file breaks
// off; never a crash, a hang or a leak, also when the reader stops before the last case. The
// input's size picks the kind of table and the rule for unanswered items.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_input_file.h"
#include "model/tiral_error.h"
#include "property.h"
#include "tables/answer_table.h"

namespace {

constexpr TableForm kForms[] = {TableForm::BothAssessments, TableForm::SelfAssessments,
                                TableForm::ExternalAssessments};

bool Readable(const AnswerValues& values, MissingRule missing) {
  for (int item = 1; item <= kItemCount; ++item) {
    const bool answer = values[item] >= 1 && values[item] <= kAnswerCount;
    if (!answer && !(missing == MissingRule::Prorate && values[item] == kUnanswered)) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TableForm form = kForms[size % 3];
  TableReading reading;
  reading.missing = (size / 3) % 2 == 0 ? MissingRule::Error : MissingRule::Prorate;
  // Every few inputs the reader stops after a case, leaving the parse to be ended.
  const long stopAfter = (size / 6) % 4 == 0 ? 1 : -1;
  const std::string& path = WriteFuzzInput(data, size, ".sav");
  try {
    AnswerTable table(path, form, std::nullopt, reading);
    AnswerRow row;
    long line = 1;
    while (table.Next(row)) {
      Require(row.line == line + 1, "cases come in order, case N as line N + 1");
      line = row.line;
      if (!row.error.empty()) {
        Require(row.error.starts_with("line "), "a row's error names its line");
      } else {
        Require(!row.id.empty(), "a row without an id is an error");
        Require(form == TableForm::ExternalAssessments || Readable(row.seValues, reading.missing),
                "every SE answer read is 1..4 or unanswered where allowed");
        Require(form == TableForm::SelfAssessments || Readable(row.feValues, reading.missing),
                "every FE answer read is 1..4 or unanswered where allowed");
      }
      if (line - 1 == stopAfter) {
        break;
      }
    }
  } catch (const TiralError&) {
    // A file that cannot be read is refused with a message.
  }
  return 0;
}
