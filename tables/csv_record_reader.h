#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_input.h"

// One record of a CSV table. The fields stay valid until the next record is read.
struct CsvRecord {
  std::vector<std::string_view> fields;
  long line = 0;  // the line of the file the record starts on, from 1
  // A quoted field ran to the end of the input without its closing quote.
  bool unclosedQuote = false;
  // A quote inside an unquoted field, or bytes after a closing quote (taken as they are).
  bool strayQuote = false;
};

// Reads the records of a CSV table (RFC 4180) one at a time: fields in double quotes may hold
// the delimiter, line ends and doubled quotes; LF, CR LF and a lone CR end a record; empty
// lines are no records. Bytes after a closing quote, and a quote inside an unquoted field,
// are taken as they are.
class CsvRecordReader {
 public:
  CsvRecordReader(ByteInput& input, char delimiter, long firstLine = 1)
      : input_(input), delimiter_(delimiter), line_(firstLine) {}

  // False at the end of the input.
  bool Read(CsvRecord& record);
  // Reads the next record for one of its fields alone (empty when the record has fewer):
  // the same records, lines and field as Read gives, several times faster for a plain record.
  // The field stays valid until the next record is read.
  bool ReadField(std::size_t column, std::string_view& field, long& line);
  // Reads the next record for the fields at `columns` (rising) alone, each empty where the
  // record has fewer, and how many fields it has: the same records, lines and fields as Read
  // gives, several times faster for a plain record whose fields are mostly after the last asked
  // for. The fields stay valid until the next record is read.
  bool ReadFields(const std::vector<std::size_t>& columns, std::vector<std::string_view>& fields,
                  std::size_t& count, long& line);
  // The line the next record starts on (or the line after the last one).
  long NextLine() const { return line_; }

 private:
  bool ReadPlain(std::string_view bytes, CsvRecord& record);
  bool ReadQuoted();
  void SkipLineEnd();
  std::string_view SkipBlankLines();

  ByteInput& input_;
  char delimiter_;
  long line_;
  std::string storage_;            // the fields' bytes when they are copied, reused
  std::vector<std::size_t> ends_;  // where each field ends
  CsvRecord whole_;                // a record ReadField takes through Read
};

// Takes the raw text of the next record, through its line end (quotes respected), from the
// input: for finding out the delimiter before the table is read.
std::string TakeRecordText(ByteInput& input);
