// Any bytes as a table of answers: the reader either refuses the header row with a message
// naming its line (or says that it is empty), or reads every row to an id (without blanks around
// it) and answers 1..4, or an error that names the row's line; a table without rows says so. Bytes
// that are no text in the table's encoding, found after the header, end the whole reading: the
// programs then stop and write nothing, so that no output holds half a table. The first byte picks
// the kind of table, the id column's name and the encoding: as Windows-1252, any bytes are text,
// unless they begin as an SPSS data file does.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fuzz_input_file.h"
#include "model/tiral_error.h"
#include "property.h"
#include "tables/answer_table.h"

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

// Whether `message` is the decoder's: the line of the bad bytes, at or after `lastRowLine`, and
// what is wrong with the encoding.
bool IsEncodingStop(std::string_view message, long lastRowLine) {
  constexpr std::string_view kLine = "line ";
  if (!message.starts_with(kLine)) {
    return false;
  }
  message.remove_prefix(kLine.size());
  long line = 0;
  const auto [end, error] = std::from_chars(message.data(), message.data() + message.size(), line);
  if (error != std::errc() || line < lastRowLine || line < 1) {
    return false;
  }
  message.remove_prefix(static_cast<std::size_t>(end - message.data()));
  if (!message.starts_with(": the table ")) {
    return false;
  }
  return message.find(" is not UTF-8") != std::string_view::npos ||
         message.find(" UTF-16 ") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::span<const std::uint8_t> bytes(data, size);
  const TableForm form = kForms[bytes[0] % 3];
  const std::optional<std::string>& idName = kIdNames[(bytes[0] / 3) % 4];
  TableReading reading;
  reading.encoding = (bytes[0] / 12) % 2 == 0 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
  const std::span<const std::uint8_t> rest = bytes.subspan(1);
  const std::string& path = WriteFuzzInput(rest.data(), rest.size());
  std::optional<AnswerTable> table;
  try {
    table.emplace(path, form, idName, reading);
  } catch (const TiralError& error) {
    // Or says that it is an SPSS data file, by its first bytes, or that it holds nothing.
    const std::string_view message = error.what();
    Require(message.starts_with("line ") || message.starts_with("this is an SPSS data file") ||
                message == kEmptyTable,
            "a refused table names its header row");
    return 0;
  }
  AnswerRow row;
  long rows = 0;
  long line = 0;
  while (true) {
    try {
      if (!table->Next(row)) {
        break;
      }
    } catch (const TiralError& error) {
      Require(IsEncodingStop(error.what(), line) ||
                  (rows == 0 && error.what() == std::string(kEmptyTable) +
                                                    ": it has no rows below its header row"),
              "only bad bytes stop the reading, at a line not before the last row read, and a "
              "table without rows says so");
      return 0;
    }
    ++rows;
    Require(row.line > line, "rows come in the order of their lines");
    line = row.line;
    Require(row.id.empty() || (row.id.front() != ' ' && row.id.front() != '\t' &&
                               row.id.back() != ' ' && row.id.back() != '\t'),
            "an id has no blanks around it");
    if (!row.error.empty()) {
      Require(row.error.starts_with("line "), "a row's error names its line");
      continue;
    }
    Require(!row.id.empty(), "a row without an id is an error");
    Require(form == TableForm::ExternalAssessments || InAnswerRange(row.seValues),
            "every SE answer read is 1..4");
    Require(form == TableForm::SelfAssessments || InAnswerRange(row.feValues),
            "every FE answer read is 1..4");
  }
  Require(rows <= static_cast<long>(size), "no more rows than bytes");
  return 0;
}
