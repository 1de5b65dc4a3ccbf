// The CSV record reader gives the records the reading rules define, whatever the size of the
// pieces the input arrives in: the table is read whole, in pieces of 1 to 64 bytes from memory
// and in pieces of that size from a file, and each must match a reference parser that sees the
// whole input at once. The first byte of the input picks the delimiter and the piece size.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/byte_input.h"
#include "fuzz_input_file.h"
#include "property.h"
#include "reference_csv.h"
#include "tables/csv_record_reader.h"

namespace {

constexpr char kDelimiters[] = {',', ';', '\t'};
constexpr std::size_t kLargestPiece = 64;

std::vector<ReferenceRecord> ReadAll(ByteInput& input, char delimiter) {
  CsvRecordReader reader(input, delimiter);
  std::vector<ReferenceRecord> records;
  CsvRecord record;
  while (reader.Read(record)) {
    records.push_back({{record.fields.begin(), record.fields.end()},
                       record.line,
                       record.unclosedQuote,
                       record.strayQuote});
    Require(!record.fields.empty(), "a record has a field");
  }
  return records;
}

// One field of each record, as the ids are read first, with the line of its record.
std::vector<std::pair<std::string, long>> ReadFields(ByteInput& input, char delimiter,
                                                     std::size_t column) {
  CsvRecordReader reader(input, delimiter);
  std::vector<std::pair<std::string, long>> fields;
  std::string_view field;
  long line = 0;
  while (reader.ReadField(column, field, line)) {
    fields.emplace_back(field, line);
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::span<const std::uint8_t> bytes(data, size);
  const char delimiter = kDelimiters[bytes[0] % 3];
  const std::size_t pieceSize = 1 + (bytes[0] / 3) % kLargestPiece;
  const std::span<const std::uint8_t> rest = bytes.subspan(1);
  const std::string_view table = AsText(rest.data(), rest.size());
  const std::vector<ReferenceRecord> expected = ReferenceCsv(table, delimiter);

  ByteInput whole(ByteInput::InMemory{table});
  Require(ReadAll(whole, delimiter) == expected, "the records read whole are the reference's");

  ByteInput memoryPieces(ByteInput::InMemory{table, pieceSize});
  Require(ReadAll(memoryPieces, delimiter) == expected,
          "the records read in pieces of any size are the reference's");
  ByteInput filePieces(WriteFuzzInput(rest.data(), rest.size()), pieceSize);
  Require(ReadAll(filePieces, delimiter) == expected,
          "the records read from a file in pieces are the reference's");

  const std::size_t column = bytes[0] % 4;
  std::vector<std::pair<std::string, long>> expectedFields;
  for (const ReferenceRecord& record : expected) {
    expectedFields.emplace_back(
        column < record.fields.size() ? record.fields[column] : std::string(), record.line);
  }
  ByteInput fieldPieces(ByteInput::InMemory{table, pieceSize});
  Require(ReadFields(fieldPieces, delimiter, column) == expectedFields,
          "one field of each record is the reference's field, on its line");

  // Some fields of each record, and how many it has.
  const std::vector<std::size_t> columns{column, column + 2};
  ByteInput somePieces(ByteInput::InMemory{table, pieceSize});
  CsvRecordReader someReader(somePieces, delimiter);
  std::vector<std::string_view> some;
  std::size_t count = 0;
  long line = 0;
  std::size_t at = 0;
  while (someReader.ReadFields(columns, some, count, line)) {
    Require(at < expected.size(), "no more records than the reference's");
    const ReferenceRecord& record = expected[at++];
    Require(count == record.fields.size() && line == record.line,
            "some fields of a record: its field count and line are the reference's");
    for (std::size_t index = 0; index < columns.size(); ++index) {
      const std::size_t wanted = columns[index];
      Require(some[index] == (wanted < record.fields.size() ? record.fields[wanted] : ""),
              "some fields of a record are the reference's fields");
    }
  }
  Require(at == expected.size(), "as many records as the reference's");
  return 0;
}
