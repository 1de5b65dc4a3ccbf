/*
 * Splits a whole CSV text into records with one cursor that only moves forward, and a line counter
 * that moves with it. All skips empty lines and lets Record read from the first other byte; Record
 * passes a field that opens with a quote to Quoted. Each leaves the cursor just after what it
 * consumed, where the next step goes on.
 */
#include "reference_csv.h"

namespace {

bool IsLineEnd(char byte) {
  return byte == '\r' || byte == '\n';
}

class Parser {
 public:
  Parser(std::string_view bytes, char delimiter) : bytes_(bytes), delimiter_(delimiter) {}

  std::vector<ReferenceRecord> All() {
    std::vector<ReferenceRecord> records;
    for (;;) {
      while (!AtEnd() && IsLineEnd(Byte())) {
        TakeLineEnd();
      }
      if (AtEnd()) {
        return records;
      }
      records.push_back(Record());
    }
  }

 private:
  bool AtEnd() const { return at_ >= bytes_.size(); }
  // Needs a preceding AtEnd check, since the index is not tested here.
  char Byte() const { return bytes_[at_]; }

  void TakeLineEnd() {
    const bool carriageReturn = Byte() == '\r';
    ++at_;
    if (carriageReturn && !AtEnd() && Byte() == '\n') {
      ++at_;
    }
    ++line_;
  }

  ReferenceRecord Record() {
    ReferenceRecord record;
    // Taken before any field is read, because line ends inside quotes advance the counter.
    record.line = line_;
    for (;;) {
      std::string field;
      if (!AtEnd() && Byte() == '"') {
        ++at_;
        if (!Quoted(field)) {
          record.unclosedQuote = true;
          record.fields.push_back(field);
          return record;
        }
        if (!AtEnd() && Byte() != delimiter_ && !IsLineEnd(Byte())) {
          record.strayQuote = true;
        }
      }
      // Also runs after a closing quote and appends to the same field: "ab"c yields abc, already
      // marked as a stray quote.
      while (!AtEnd() && Byte() != delimiter_ && !IsLineEnd(Byte())) {
        record.strayQuote = record.strayQuote || Byte() == '"';
        field.push_back(Byte());
        ++at_;
      }
      record.fields.push_back(field);
      if (AtEnd()) {
        return record;
      }
      if (IsLineEnd(Byte())) {
        TakeLineEnd();
        return record;
      }
      ++at_;  // the delimiter; the next field starts after it
    }
  }

  // Up to and over the closing quote; false when the input ends first.
  bool Quoted(std::string& field) {
    bool afterCarriageReturn = false;
    while (!AtEnd()) {
      const char byte = Byte();
      ++at_;
      if (byte == '"') {
        if (AtEnd() || Byte() != '"') {
          return true;
        }
        ++at_;
        field.push_back('"');
        afterCarriageReturn = false;
        continue;
      }
      // CR counts at once and an LF right after it does not, so CR LF is one line though both
      // bytes stay in the field.
      if (byte == '\r' || (byte == '\n' && !afterCarriageReturn)) {
        ++line_;
      }
      afterCarriageReturn = byte == '\r';
      field.push_back(byte);
    }
    return false;
  }

  std::string_view bytes_;
  char delimiter_;
  std::size_t at_ = 0;
  long line_ = 1;
};

}  // namespace

std::vector<ReferenceRecord> ReferenceCsv(std::string_view bytes, char delimiter) {
  return Parser(bytes, delimiter).All();
}
