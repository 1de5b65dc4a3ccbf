/*
 * Turns one typed-in answer sheet into a row of a CSV table. Both public functions go through
 * ReadShape, which checks the file, settles its encoding, delimiter and columns with the help of
 * AnswerTable, and collects the ids and perspectives found. AppendSheetRow lays out the columns
 * itself when there is no table yet, builds the record in memory and writes the old bytes and the
 * new row through AtomicFileWriter. The checks that can refuse a row run before that writer is
 * opened.
 */
#include "tables/sheet_row.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "files/byte_input.h"
#include "files/utf8_check.h"
#include "files/windows1252_text.h"
#include "model/tiral_error.h"
#include "system/atomic_file_writer.h"
#include "system/platform.h"
#include "system/utf8_path.h"
#include "tables/answer_table.h"
#include "tables/blanks.h"
#include "tables/case_folding.h"
#include "tables/csv_field.h"
#include "tables/id_text.h"
#include "tables/in_table.h"
#include "tables/sav_file_name.h"

namespace {

std::string SheetName(Assessment assessment) {
  return assessment == Assessment::SE ? "SE" : "FE";
}

TableForm FormOf(Assessment assessment) {
  return assessment == Assessment::SE ? TableForm::SelfAssessments : TableForm::ExternalAssessments;
}

// Only the header's name is trimmed; both are case-folded, so " kennung " matches "Kennung".
bool SameName(std::string_view name, std::string_view wanted) {
  return CaseFolded(WithoutBlanksAround(name)) == CaseFolded(wanted);
}

std::string FileBytes(const std::string& path) {
  ByteInput input(path);
  std::string bytes;
  // An empty piece marks the end of the file. Each piece has to be skipped, or Peek would offer
  // the same bytes again.
  for (std::string_view piece = input.Peek(); !piece.empty(); piece = input.Peek()) {
    bytes.append(piece);
    input.Skip(piece.size());
  }
  return bytes;
}

// A byte-order mark followed only by spaces, tabs and line ends counts as nothing. So does an
// empty file, as all_of holds for an empty range.
bool HoldsNothing(std::string_view bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) {
    bytes.remove_prefix(kUtf8ByteOrderMark.size());
  }
  return std::all_of(bytes.begin(), bytes.end(), [](char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
  });
}

bool IsUtf8(std::string_view bytes) {
  Utf8Check check;
  // The second test catches a file whose last character is cut short, which is not an invalid byte
  // in itself.
  return !check.FirstInvalid(bytes) && !check.InsideCharacter();
}

// The line end of the table's first line: its rows go on with it.
std::string_view LineEndOf(std::string_view bytes) {
  const std::size_t end = bytes.find_first_of("\r\n");
  if (end == std::string_view::npos) {
    return kRowEnd;
  }
  if (bytes[end] == '\n') {
    return "\n";
  }
  // A CR as the very last byte is fine here: substr at the size gives an empty view, and the
  // answer is a lone CR.
  return bytes.substr(end + 1).starts_with('\n') ? "\r\n" : "\r";
}

// The lines of the bytes, as a reader of the table counts them: a line end after the last one
// or not.
long LinesOf(std::string_view bytes) {
  long lines = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // A CR before an LF is passed over and the pair counted at the LF. For "a", CR, LF, "b" the
    // loop counts 1 and the return adds 1 for the last line without an end, which makes 2.
    if (bytes[at] == '\n' ||
        (bytes[at] == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n'))) {
      ++lines;
    }
  }
  return lines + (bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r' ? 0 : 1);
}

// An existing table as the reading rules see it, and what a row needs to land in it.
struct Shape {
  SheetTable table;
  // The whole file, written back unchanged before the new row; empty whenever table.exists is
  // false.
  std::string bytes;
  TextEncoding encoding = TextEncoding::Utf8;
  char delimiter = ',';
  // Columns count from 0, while the items in answers count from 1.
  std::size_t columnCount = 0;
  std::size_t idColumn = 0;
  std::optional<std::size_t> perspectiveColumn;
  OneBasedArray<std::size_t, kItemCount> answers{};
  // For a table of self-assessments: the ids it holds, with the line of each.
  std::vector<std::pair<std::string, long>> ids;
};

// For a file that is absent or holds nothing this returns the defaults, UTF-8 and a comma with no
// columns set. Otherwise the header is opened and mapped first, then the rows are read through
// once.
Shape ReadShape(const std::string& path, Assessment assessment) {
  Shape shape;
  std::error_code error;
  if (!std::filesystem::exists(PathOf(path), error)) {
    return shape;
  }
  if (NamesSavFile(path) || StartsAsSav(path)) {
    throw TiralError(path + ": rows are appended to CSV tables, not to an SPSS data file");
  }
  shape.bytes = FileBytes(path);
  if (HoldsNothing(shape.bytes)) {
    // Drops a lone byte-order mark or blank lines, so that a new table's header begins at the
    // first byte.
    shape.bytes.clear();
    return shape;
  }
  // These bytes never occur in UTF-8, so without this test the file would be taken for
  // Windows-1252 below.
  if (shape.bytes.starts_with("\xFF\xFE") || shape.bytes.starts_with("\xFE\xFF")) {
    throw TiralError(path +
                     ": the table is UTF-16; rows are appended to tables in UTF-8 or "
                     "Windows-1252");
  }
  shape.table.exists = true;
  shape.encoding = IsUtf8(shape.bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
  TableReading reading;
  reading.encoding = shape.encoding;
  // A table may hold rows with empty answers, as AppendSheetRow writes them for kUnanswered; the
  // Error rule would make those error rows.
  reading.missing = MissingRule::Prorate;
  const TableForm form = FormOf(assessment);
  const std::string sheet = SheetName(assessment);
  // The header by the same rules as the table is read by; first for the columns that can hold
  // the id, then with the one called so.
  const auto open = [&](const std::optional<std::string>& idName) {
    try {
      return InTable(path,
                     [&] { return std::make_unique<AnswerTable>(path, form, idName, reading); });
    } catch (const TiralError& failure) {
      throw TiralError(std::string("the ") + sheet + " sheet cannot be appended to " +
                       failure.what());
    }
  };
  std::optional<std::string> idName;
  std::unique_ptr<AnswerTable> header = open(idName);
  for (const std::string& column : header->OtherColumns()) {
    if (SameName(column, kIdColumnName) || SameName(column, "id")) {
      // The name is copied before the header is replaced, and the loop ends at once, because it
      // runs over names from the table being replaced. If no name matches, idName stays empty and
      // AnswerTable keeps its own choice of id column.
      idName = column;
      header = open(idName);
      break;
    }
  }
  const AnswerColumns& columns = header->Columns();
  // A survey of one form for both assessments reads as either: a row of one sheet would leave
  // the other's answers empty.
  for (const std::string& name : header->HeaderNames()) {
    const std::optional<AnswerName> answer = AnswerNameOf(name, TableForm::BothAssessments);
    if (answer && answer->assessment != assessment) {
      std::string message = "the " + sheet;
      message += " sheet cannot be appended to " + path;
      message += ": its header names the answers of both assessments (\"" + name;
      message += "\"); the sheet goes into a table of its own assessment only";
      throw TiralError(message);
    }
  }
  shape.delimiter = header->Delimiter();
  shape.columnCount = columns.columnCount;
  shape.idColumn = columns.idColumn;
  shape.answers = assessment == Assessment::SE ? columns.se : columns.fe;
  if (assessment == Assessment::FE) {
    const std::vector<std::string>& names = header->HeaderNames();
    for (std::size_t column = 0; column < names.size() && !shape.perspectiveColumn; ++column) {
      // A column that already serves as the id or as an answer is passed over, so no field of a
      // new row gets two values. The first column that fits wins.
      const bool other = column != columns.idColumn &&
                         std::find(shape.answers.items.begin(), shape.answers.items.end(),
                                   column) == shape.answers.items.end();
      if (other && SameName(names[column], kPerspectiveColumnName)) {
        shape.perspectiveColumn = column;
      }
    }
  }
  shape.table.perspectiveColumn = shape.perspectiveColumn.has_value();
  // A second reading, because the perspective column is known only once the header has been
  // mapped. Its name goes to AnswerTable as an extra column, whose text comes back in row.extra.
  InTable(path, [&] {
    const std::unique_ptr<AnswerTable> rows =
        shape.perspectiveColumn
            ? std::make_unique<AnswerTable>(path, form, idName, reading,
                                            header->HeaderNames()[*shape.perspectiveColumn])
            : std::make_unique<AnswerTable>(path, form, idName, reading);
    rows->AcceptNoRows();
    std::vector<std::string> folded;
    AnswerRow row;
    while (rows->Next(row)) {
      ++shape.table.rows;
      if (assessment == Assessment::SE) {
        shape.ids.emplace_back(row.id, row.line);
      }
      if (!row.extra.empty()) {
        std::string perspective = CaseFolded(row.extra);
        // Compared case-folded but kept as written: rows with "Team", "team" and "Chef" give
        // "Team" and "Chef".
        if (std::find(folded.begin(), folded.end(), perspective) == folded.end()) {
          folded.push_back(std::move(perspective));
          shape.table.perspectives.emplace_back(row.extra);
        }
      }
    }
  });
  return shape;
}

// The text as the table's encoding writes it.
std::string Encoded(const std::string& path, const std::string& text, TextEncoding encoding,
                    std::string_view what) {
  if (encoding == TextEncoding::Utf8) {
    return text;
  }
  std::optional<std::string> bytes = Windows1252Of(text);
  if (!bytes) {
    throw TiralError(path +
                     ": the table is written in Windows-1252, which has no character for "
                     "every one of the " +
                     std::string(what) + " \"" + text + "\"");
  }
  return *std::move(bytes);
}

}  // namespace

SheetTable ReadSheetTable(const std::string& path, Assessment assessment) {
  return ReadShape(path, assessment).table;
}

long AppendSheetRow(const std::string& path, const SheetRow& row) {
  const std::string id(WithoutBlanksAround(row.id));
  const std::string perspective(WithoutBlanksAround(row.perspective));
  if (id.empty()) {
    throw TiralError("the id is empty: a row needs the id of its person");
  }
  Shape shape = ReadShape(path, row.assessment);
  if (!shape.table.exists) {
    // An FE table has the id, the perspective and 36 answers, 38 columns in all, so item 1 goes to
    // column 38 - 36 + 1 - 1 = 2 and item 36 to column 37. An SE table has 37 columns, with item 1
    // in column 1.
    shape.columnCount = row.assessment == Assessment::FE ? kItemCount + 2 : kItemCount + 1;
    shape.idColumn = 0;
    if (row.assessment == Assessment::FE) {
      shape.perspectiveColumn = 1;
    }
    for (int item = 1; item <= kItemCount; ++item) {
      shape.answers[item] = shape.columnCount - kItemCount + static_cast<std::size_t>(item) - 1;
    }
  }
  // An existing table without a perspective column takes the row and leaves the perspective out.
  if (shape.perspectiveColumn && perspective.empty()) {
    throw TiralError("the perspective is empty: a rater's row needs the rater's perspective");
  }
  // The ids are collected for SE only, so a person can have several FE rows, one for each rater.
  // The comparison is exact, letter case included.
  for (const auto& [other, line] : shape.ids) {
    if (other == id) {
      throw TiralError(path + ": " + QuotedId(id) + " has a self-assessment already, on line " +
                       std::to_string(line));
    }
  }

  // Starts with every field empty, which is what columns unknown to the sheet keep.
  std::vector<std::string> fields(shape.columnCount);
  fields[shape.idColumn] = Encoded(path, id, shape.encoding, "id");
  if (shape.perspectiveColumn) {
    fields[*shape.perspectiveColumn] = Encoded(path, perspective, shape.encoding, "perspective");
  }
  for (int item = 1; item <= kItemCount; ++item) {
    const std::int32_t value = row.values[item];
    fields[shape.answers[item]] = value == kUnanswered ? std::string() : std::to_string(value);
  }
  std::string text;
  if (!shape.table.exists) {
    std::vector<std::string> names(shape.columnCount);
    names[shape.idColumn] = kIdColumnName;
    if (shape.perspectiveColumn) {
      names[*shape.perspectiveColumn] = kPerspectiveColumnName;
    }
    for (int item = 1; item <= kItemCount; ++item) {
      names[shape.answers[item]] = SheetName(row.assessment) + std::to_string(item);
    }
    for (std::size_t column = 0; column < names.size(); ++column) {
      text += (column == 0 ? "" : ",") + names[column];
    }
    text += kRowEnd;
  }
  const std::string_view lineEnd = LineEndOf(shape.bytes);
  std::string record;
  for (std::size_t column = 0; column < fields.size(); ++column) {
    if (column > 0) {
      record.push_back(shape.delimiter);
    }
    AppendCsvField(record, fields[column], shape.delimiter);
  }
  // Without this test the new record would run on in a last line that has no line end.
  const bool ended =
      shape.bytes.empty() || shape.bytes.back() == '\n' || shape.bytes.back() == '\r';
  const long line = (shape.table.exists ? LinesOf(shape.bytes) : 1) + 1;

  AtomicFileWriter writer(path);
  // At most one of the next two writes has content: the old bytes of a table, or the header of a
  // new one.
  writer.WriteBytes(shape.bytes);
  writer.WriteBytes(text);
  if (!ended) {
    writer.WriteBytes(lineEnd);
  }
  writer.WriteBytes(record);
  writer.WriteBytes(shape.table.exists ? lineEnd : kRowEnd);
  writer.Commit();
  return line;
}
