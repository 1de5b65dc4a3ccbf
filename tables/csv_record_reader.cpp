#include "tables/csv_record_reader.h"

namespace {

constexpr char kQuote = '"';

bool IsLineEnd(char byte) {
  return byte == '\n' || byte == '\r';
}

// How often `byte` occurs in `text`: counted in a byte a block at a time, which the compiler does
// many bytes at once (a count in a wider type it does a few at a time).
std::size_t CountOf(std::string_view text, char byte) {
  constexpr std::size_t kBlock = 255;
  std::size_t total = 0;
  for (std::size_t start = 0; start < text.size(); start += kBlock) {
    const std::string_view block = text.substr(start, kBlock);
    unsigned char count = 0;
    for (const char each : block) {
      count = static_cast<unsigned char>(count + (each == byte ? 1 : 0));
    }
    total += count;
  }
  return total;
}

}  // namespace

// Blank lines between records are no records; returns what follows them.
std::string_view CsvRecordReader::SkipBlankLines() {
  std::string_view bytes = input_.Peek();
  while (!bytes.empty() && IsLineEnd(bytes.front())) {
    SkipLineEnd();
    bytes = input_.Peek();
  }
  return bytes;
}

// A record that lies whole in the input's current piece, without quoted fields, is taken in
// place. Otherwise the bytes of unquoted fields are copied a piece at a time, delimiters
// included, and quoted fields byte by byte; either way one delimiter byte separates two fields,
// so the end of each field is all there is to keep.
bool CsvRecordReader::Read(CsvRecord& record) {
  std::string_view bytes = SkipBlankLines();
  if (bytes.empty()) {
    return false;
  }
  record.line = line_;
  record.unclosedQuote = false;
  record.strayQuote = false;
  if (ReadPlain(bytes, record)) {
    return true;
  }
  storage_.clear();
  ends_.clear();
  const char* fieldBytes = nullptr;
  bool atFieldStart = true;
  for (bool recordEnded = false; !recordEnded;) {
    bytes = input_.Peek();
    if (bytes.empty()) {
      ends_.push_back(storage_.size());
      break;
    }
    if (atFieldStart && bytes.front() == kQuote) {
      input_.Skip(1);
      if (!ReadQuoted()) {
        record.unclosedQuote = true;
        ends_.push_back(storage_.size());
        break;
      }
      const std::string_view after = input_.Peek();
      record.strayQuote = record.strayQuote || (!after.empty() && after.front() != delimiter_ &&
                                                !IsLineEnd(after.front()));
      atFieldStart = false;
      continue;
    }
    atFieldStart = false;
    const std::size_t base = storage_.size();
    std::size_t at = 0;
    for (; at < bytes.size(); ++at) {
      const char byte = bytes[at];
      if (byte == delimiter_) {
        ends_.push_back(base + at);
        if (at + 1 < bytes.size() && bytes[at + 1] == kQuote) {
          ++at;
          atFieldStart = true;
          break;
        }
        atFieldStart = at + 1 == bytes.size();  // the next field starts in the next piece
      } else if (IsLineEnd(byte)) {
        ends_.push_back(base + at);
        recordEnded = true;
        break;
      } else if (byte == kQuote) {
        record.strayQuote = true;
      }
    }
    // In place only while taking the line end cannot bring in the next piece.
    if (recordEnded && base == 0 && at + 1 < bytes.size()) {
      fieldBytes = bytes.data();
    } else {
      storage_.append(bytes.substr(0, at));
    }
    input_.Skip(at);
    if (recordEnded) {
      SkipLineEnd();
    }
  }
  if (fieldBytes == nullptr) {
    fieldBytes = storage_.data();
  }
  const std::string_view all(fieldBytes, ends_.back());
  record.fields.clear();
  std::size_t start = 0;
  for (const std::size_t end : ends_) {
    record.fields.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

// Nearly every record of a table: whole in the input's current piece and without a quote. Its
// fields are taken in place in one pass; false (nothing taken) for any other record.
bool CsvRecordReader::ReadPlain(std::string_view bytes, CsvRecord& record) {
  // Locals, so the loop does not reload them after every field it stores.
  const char delimiter = delimiter_;
  std::vector<std::string_view>& fields = record.fields;
  const std::size_t size = bytes.size();
  fields.clear();
  std::size_t start = 0;
  for (std::size_t at = 0; at < size; ++at) {
    const char byte = bytes[at];
    if (byte == delimiter) {
      fields.push_back(bytes.substr(start, at - start));
      start = at + 1;
    } else if (IsLineEnd(byte)) {
      // The byte after a CR must be in this piece to tell CR LF from a lone CR.
      if (at + 1 == size) {
        return false;
      }
      fields.push_back(bytes.substr(start, at - start));
      input_.Skip(at);
      SkipLineEnd();
      return true;
    } else if (byte == kQuote) {
      return false;
    }
  }
  return false;
}

// A record that lies whole in the piece, ends with LF or CR LF and holds no quote and no other
// CR is found with a few searches for single bytes, which the library does many at a time;
// every other record is read as Read reads it.
bool CsvRecordReader::ReadField(std::size_t column, std::string_view& field, long& line) {
  std::string_view bytes = SkipBlankLines();
  if (bytes.empty()) {
    return false;
  }
  const std::size_t newline = bytes.find('\n');
  if (newline != std::string_view::npos) {
    std::string_view text = bytes.substr(0, newline);
    if (!text.empty() && text.back() == '\r') {
      text.remove_suffix(1);
    }
    if (text.find(kQuote) == std::string_view::npos && text.find('\r') == std::string_view::npos) {
      std::size_t start = 0;
      for (std::size_t at = 0; at < column && start != std::string_view::npos; ++at) {
        const std::size_t delimiter = text.find(delimiter_, start);
        start = delimiter == std::string_view::npos ? delimiter : delimiter + 1;
      }
      field = start == std::string_view::npos
                  ? std::string_view()
                  : text.substr(start, text.find(delimiter_, start) - start);
      line = line_++;
      input_.Skip(newline + 1);
      return true;
    }
  }
  if (!Read(whole_)) {
    return false;
  }
  field = column < whole_.fields.size() ? whole_.fields[column] : std::string_view();
  line = whole_.line;
  return true;
}

// As ReadField, for several fields: the delimiters are sought only up to the last field asked
// for, and counted after it.
bool CsvRecordReader::ReadFields(const std::vector<std::size_t>& columns,
                                 std::vector<std::string_view>& fields, std::size_t& count,
                                 long& line) {
  std::string_view bytes = SkipBlankLines();
  if (bytes.empty()) {
    return false;
  }
  fields.assign(columns.size(), std::string_view());
  const std::size_t newline = bytes.find('\n');
  if (newline != std::string_view::npos) {
    std::string_view text = bytes.substr(0, newline);
    if (!text.empty() && text.back() == '\r') {
      text.remove_suffix(1);
    }
    if (text.find(kQuote) == std::string_view::npos && text.find('\r') == std::string_view::npos) {
      std::size_t start = 0;
      std::size_t column = 0;
      std::size_t next = 0;  // the next of `columns` to take
      bool last = false;     // the field at `start` is the record's last
      while (next < columns.size()) {
        const std::size_t end = text.find(delimiter_, start);
        if (column == columns[next]) {
          fields[next++] = text.substr(start, end - start);
        }
        if (end == std::string_view::npos) {
          last = true;
          break;
        }
        start = end + 1;
        ++column;
      }
      const std::string_view rest = last ? std::string_view() : text.substr(start);
      count = column + 1 + CountOf(rest, delimiter_);
      line = line_++;
      input_.Skip(newline + 1);
      return true;
    }
  }
  if (!Read(whole_)) {
    return false;
  }
  for (std::size_t at = 0; at < columns.size(); ++at) {
    if (columns[at] < whole_.fields.size()) {
      fields[at] = whole_.fields[columns[at]];
    }
  }
  count = whole_.fields.size();
  line = whole_.line;
  return true;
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
      const std::string_view after = input_.Peek();
      if (after.empty() || after.front() != kQuote) {
        return true;
      }
      storage_.push_back(kQuote);  // a doubled quote stands for one
      input_.Skip(1);
      afterCarriageReturn = false;
    }
  }
}

// Takes LF, CR LF or a lone CR.
void CsvRecordReader::SkipLineEnd() {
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
