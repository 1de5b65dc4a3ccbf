/*
 * Splits CSV bytes into records and fields, and separately cuts out the raw text of a single
 * record. Read skips blank lines, then calls ReadField until a field ends the record. A leading
 * quote sends the field through ReadQuoted first; ReadPlain takes what is left up to a delimiter
 * or line end. These steps share the input, storage_ and line_, so each starts exactly where the
 * one before stopped.
 */
#include "score/csv_record_reader.h"

namespace {

constexpr char kQuote = '"';

bool IsLineEnd(char byte) {
  return byte == '\n' || byte == '\r';
}

}  // namespace

bool CsvRecordReader::Read(CsvRecord& record) {
  std::string_view bytes = input_.Peek();
  while (!bytes.empty() && IsLineEnd(bytes.front())) {
    SkipLineEnd();
    bytes = input_.Peek();
  }
  if (bytes.empty()) {
    return false;
  }
  // Taken after the blank lines and before the first field, so it is the line the record starts on
  // even when quoted fields span several lines.
  record.line = line_;
  record.unclosedQuote = false;
  record.strayQuote = false;
  storage_.clear();
  bounds_.clear();
  FieldEnd end = FieldEnd::Delimiter;
  while (end == FieldEnd::Delimiter) {
    const std::size_t start = storage_.size();
    end = ReadField(record);
    // Offsets are kept rather than pointers, because storage_ may move while later fields grow it.
    // For ab,,c the pairs are (0,2), (2,0) and (2,1).
    bounds_.emplace_back(start, storage_.size() - start);
  }
  record.fields.clear();
  for (const auto& [start, length] : bounds_) {
    record.fields.emplace_back(storage_.data() + start, length);
  }
  return true;
}

CsvRecordReader::FieldEnd CsvRecordReader::ReadField(CsvRecord& record) {
  const std::string_view bytes = input_.Peek();
  if (bytes.empty() || bytes.front() != kQuote) {
    return ReadPlain(record);
  }
  input_.Skip(1);
  if (!ReadQuoted()) {
    record.unclosedQuote = true;
    return FieldEnd::RecordEnd;
  }
  const std::size_t quotedEnd = storage_.size();
  const FieldEnd end = ReadPlain(record);
  // Catches plain text after the closing quote: "ab"c gives abc and sets the flag, although
  // ReadPlain met no quote itself.
  record.strayQuote = record.strayQuote || storage_.size() != quotedEnd;
  return end;
}

// Up to and over the closing quote; false when the input ends first.
bool CsvRecordReader::ReadQuoted() {
  bool afterCarriageReturn = false;
  for (;;) {
    const std::string_view bytes = input_.Peek();
    if (bytes.empty()) {
      return false;
    }
    std::size_t length = 0;
    while (length < bytes.size() && bytes[length] != kQuote) {
      const char byte = bytes[length];
      // Line ends inside a field still count as lines of the file; CR LF counts once.
      if (byte == '\r' || (byte == '\n' && !afterCarriageReturn)) {
        ++line_;
      }
      afterCarriageReturn = byte == '\r';
      ++length;
    }
    storage_.append(bytes.substr(0, length));
    input_.Skip(length);
    if (length < bytes.size()) {
      input_.Skip(1);  // the quote
      // This Peek may refill the buffer, so a doubled quote split between two pieces is still
      // recognised.
      const std::string_view after = input_.Peek();
      if (after.empty() || after.front() != kQuote) {
        return true;
      }
      storage_.push_back(kQuote);  // a doubled quote stands for one
      input_.Skip(1);
      // The quote stands between a CR and an LF that follows it, so that LF counts as a line of
      // its own.
      afterCarriageReturn = false;
    }
  }
}

CsvRecordReader::FieldEnd CsvRecordReader::ReadPlain(CsvRecord& record) {
  for (;;) {
    const std::string_view bytes = input_.Peek();
    if (bytes.empty()) {
      // Input that ends right after a delimiter comes here at once and yields an empty last field.
      return FieldEnd::RecordEnd;
    }
    std::size_t length = 0;
    while (length < bytes.size() && bytes[length] != delimiter_ && !IsLineEnd(bytes[length]) &&
           bytes[length] != kQuote) {
      ++length;
    }
    storage_.append(bytes.substr(0, length));
    input_.Skip(length);
    if (length < bytes.size()) {
      if (bytes[length] == kQuote) {
        record.strayQuote = true;
        storage_.push_back(kQuote);
        input_.Skip(1);
        continue;
      }
      if (bytes[length] == delimiter_) {
        input_.Skip(1);
        return FieldEnd::Delimiter;
      }
      SkipLineEnd();
      return FieldEnd::RecordEnd;
    }
  }
}

// Takes LF, CR LF or a lone CR.
void CsvRecordReader::SkipLineEnd() {
  // Needs at least one unread byte; the callers have just seen the line end.
  const char first = input_.Peek().front();
  input_.Skip(1);
  ++line_;
  if (first == '\r') {
    const std::string_view after = input_.Peek();
    if (!after.empty() && after.front() == '\n') {
      input_.Skip(1);
    }
  }
}

// Keeps quotes and the line end as they stand. A doubled quote flips the state twice and so leaves
// it unchanged; only a line end outside quotes stops the loop. The result is empty only at the end
// of the input.
std::string TakeRecordText(ByteInput& input) {
  std::string text;
  bool quoted = false;
  for (std::string_view bytes = input.Peek(); !bytes.empty(); bytes = input.Peek()) {
    const char byte = bytes.front();
    input.Skip(1);
    text.push_back(byte);
    if (byte == kQuote) {
      quoted = !quoted;
    } else if (!quoted && IsLineEnd(byte)) {
      const std::string_view after = input.Peek();
      if (byte == '\r' && !after.empty() && after.front() == '\n') {
        input.Skip(1);
        text.push_back('\n');
      }
      break;
    }
  }
  return text;
}
