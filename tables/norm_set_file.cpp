/*
 * Reads, recognises and writes norm sets. Reading runs in one pass over a single ByteInput:
 * description lines and the header are taken line by line, then a CSV reader goes on from the same
 * position with the rows. Each row is checked field by field and stored under its group, and once
 * the input ends each group is checked for its twelve rows. The first fault raises TiralError with
 * its line, so a caller gets a whole set or none. Writing goes the other way, with texts chosen so
 * that reading them gives the same values.
 */
#include "tables/norm_set_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <type_traits>
#include <vector>

#include "files/ascii_case.h"
#include "files/byte_input.h"
#include "files/real_text.h"
#include "model/number_text.h"
#include "model/tiral_error.h"
#include "tables/blanks.h"
#include "tables/case_folding.h"
#include "tables/csv_field.h"
#include "tables/csv_record_reader.h"
#include "tables/nfc.h"

namespace {

constexpr std::size_t kFieldCount = 8;
// Numbers in a set have a decimal point whatever symbols the operator's norm files use, so one set
// reads the same everywhere.
constexpr LocaleSymbols kPointSymbols{'.', ','};

TextDecoding SetDecoding() {
  return {.encoding = TextEncoding::Utf8, .name = "the norm set", .notUtf8Advice = {}};
}

// Takes the next line off the input, without its line end (LF, CR LF or a lone CR); false at the
// end of the input.
bool TakeLine(ByteInput& input, std::string& line) {
  line.clear();
  std::string_view bytes = input.Peek();
  if (bytes.empty()) {
    return false;
  }
  for (;;) {
    std::size_t end = 0;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') {
      ++end;
    }
    line.append(bytes.substr(0, end));
    // The line runs on past the bytes at hand: keep this piece and look for more. If none come,
    // the last line simply had no line end and still counts as a line.
    if (end == bytes.size()) {
      input.Skip(end);
      bytes = input.Peek();
      if (bytes.empty()) {
        return true;
      }
      continue;
    }
    const bool carriageReturn = bytes[end] == '\r';
    input.Skip(end + 1);
    // Peeks anew after the CR, since the LF of a CR LF may lie in the next stretch of bytes. Left
    // there, it would count as an extra blank line and shift the line numbers in messages.
    if (carriageReturn && input.Peek().starts_with('\n')) {
      input.Skip(1);
    }
    return true;
  }
}

bool IsBlankLine(std::string_view line) {
  return WithoutBlanksAround(line).empty();
}

// A header row, even one with other delimiters or quoted names: its first name is the group's.
bool StartsLikeHeader(std::string_view line) {
  line = WithoutBlanksBefore(line);
  if (line.starts_with('"')) {
    line.remove_prefix(1);
  }
  // The five letters are enough, so "Group;assessment" counts as a header too and is then refused
  // by CheckHeader with a message about the header.
  return line.size() >= 5 && EqualIgnoringAsciiCase(line.substr(0, 5), "group");
}

std::string Place(long line) {
  return "line " + std::to_string(line) + ": ";
}

[[noreturn]] void Refuse(long line, const std::string& reason) {
  throw TiralError(Place(line) + reason);
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// "SE scale 3", and " of group "Leaders"" in a set with groups.
std::string RowName(Assessment assessment, int scale, const std::string& group) {
  return std::string(assessment == Assessment::SE ? "SE" : "FE") + " scale " +
         std::to_string(scale) + (group.empty() ? std::string() : " of group " + Quoted(group));
}

// Nothing for text that is no number, and also for one too large for a double, so that no infinity
// gets into the norms.
std::optional<double> FiniteReal(std::string_view text) {
  const std::optional<RealText> real = ParseRealText(text, kPointSymbols);
  if (!real || real->overflow || !std::isfinite(real->value)) {
    return std::nullopt;
  }
  return real->value;
}

std::optional<std::uint64_t> PositiveWhole(std::string_view text) {
  std::uint64_t value = 0;
  const char* const last = std::next(text.data(), static_cast<std::ptrdiff_t>(text.size()));
  const auto [end, error] = std::from_chars(text.data(), last, value);
  // The whole text has to be digits: "12" gives 12, while "", "0", "-3", "+5", "12.0" and a number
  // beyond 64 bits give nothing.
  if (text.empty() || text.front() == '-' || error != std::errc() || end != last || value == 0) {
    return std::nullopt;
  }
  return value;
}

double RealField(long line, std::string_view name, std::string_view text) {
  const std::optional<double> value = FiniteReal(text);
  if (!value) {
    Refuse(line, std::string(name) + " is " + Quoted(text) + ", not a number with a decimal point");
  }
  return *value;
}

std::string ShortestText(double value) {
  ShortestRealBuffer buffer;
  return std::string(FormatShortestReal(value, '.', buffer));
}

// "12:3 13:5 15:1": each sum with its count, sums rising, the counts adding up to n.
std::vector<NormSum> DistributionOf(long line, std::string_view text,
                                    const std::optional<std::uint64_t>& n) {
  std::vector<NormSum> distribution;
  if (text.empty()) {
    return distribution;
  }
  // Without n there is nothing to check the counts against, so a distribution is refused rather
  // than taken unchecked.
  if (!n) {
    Refuse(line, "a distribution needs n, the size of the norm sample");
  }
  std::uint64_t counted = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    if (IsBlank(text[start])) {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (end < text.size() && !IsBlank(text[end])) {
      ++end;
    }
    const std::string_view pair = text.substr(start, end - start);
    start = end;
    const std::size_t colon = pair.find(':');
    const std::optional<double> sum =
        colon == std::string_view::npos ? std::nullopt : FiniteReal(pair.substr(0, colon));
    const std::optional<std::uint64_t> count =
        colon == std::string_view::npos ? std::nullopt : PositiveWhole(pair.substr(colon + 1));
    if (!sum || !count) {
      Refuse(line, "the distribution's " + Quoted(pair) +
                       " is not SUM:COUNT (a sum with a decimal point, a count of 1 or more)");
    }
    // Equal sums are refused as well: in "12:3 12:5" the second 12 does not rise. Each sum thus
    // stands in the list once.
    if (!distribution.empty() && *sum <= distribution.back().sum) {
      Refuse(line, "the distribution's sums must rise, and " + ShortestText(*sum) + " follows " +
                       ShortestText(distribution.back().sum));
    }
    // Tested before adding, as the unsigned total would otherwise wrap round and could match n by
    // chance. A total beyond 64 bits is larger than any n, so the message holds.
    if (*count > UINT64_MAX - counted) {
      Refuse(line, "the distribution's counts add up to more than n = " + std::to_string(*n));
    }
    counted += *count;
    distribution.push_back({*sum, *count});
  }
  // "12:3 13:5 15:1" counts 3 + 5 + 1 = 9 and passes with n = 9 alone.
  if (counted != *n) {
    Refuse(line, "the distribution's counts add up to " + std::to_string(counted) +
                     ", not n = " + std::to_string(*n));
  }
  return distribution;
}

// A group of the set as it is read: where each of its twelve rows came from (0: not yet).
struct GroupRows {
  // The name as NormGroupKey folds it; rows are matched by this, while the set keeps the name as
  // first written.
  std::string key;
  // Messages about the whole group, such as a missing row, point to this line.
  long firstLine = 0;
  OneBasedArray<long, kScaleCount> se{};
  OneBasedArray<long, kScaleCount> fe{};
};

// Reads one file once: Read moves the finished set out, which leaves the reader with nothing to
// give a second time.
class NormSetReader {
 public:
  explicit NormSetReader(const std::string& path) : input_(path, SetDecoding()) {}

  NormSet Read() {
    const long headerLine = ReadDescription();
    // The reader starts where ReadDescription stopped, just below the header. It is told that
    // line's number so that record.line counts from the top of the file, description included.
    CsvRecordReader reader(input_, ',', headerLine + 1);
    CsvRecord record;
    long lastLine = headerLine;
    while (reader.Read(record)) {
      lastLine = record.line;
      TakeRow(record);
    }
    if (set_.groups.empty()) {
      Refuse(lastLine + 1, "the norm set has no rows below its header");
    }
    // Rows may come in any order and groups may be mixed, so a missing row shows only after the
    // last one is read.
    for (std::size_t at = 0; at < set_.groups.size(); ++at) {
      CheckComplete(rows_[at], set_.groups[at].name);
    }
    return std::move(set_);
  }

 private:
  // The lines before the header: those beginning with '#' describe the set, blank ones are
  // skipped. Reads the header; returns its line.
  long ReadDescription() {
    std::string line;
    long number = 0;
    while (TakeLine(input_, line)) {
      ++number;
      if (line.starts_with('#')) {
        // Drops the '#' and one blank, the two characters WriteNormSet puts before a text; further
        // blanks belong to the text and stay.
        std::string_view text = std::string_view(line).substr(1);
        if (text.starts_with(' ')) {
          text.remove_prefix(1);
        }
        set_.description.emplace_back(text);
        continue;
      }
      if (IsBlankLine(line)) {
        continue;
      }
      CheckHeader(line, number);
      return number;
    }
    Refuse(number + 1, "the norm set has no header (" + std::string(kNormSetHeader) + ")");
  }

  // The line is parsed as CSV by itself, so quoted names and blanks around names pass. The names
  // are then joined with commas and compared exactly: "Group" for "group", another order or a
  // semicolon as delimiter is refused.
  static void CheckHeader(const std::string& line, long number) {
    ByteInput input(ByteInput::InMemory{line});
    CsvRecordReader reader(input, ',', number);
    CsvRecord record;
    bool exact = reader.Read(record) && !record.unclosedQuote && !record.strayQuote;
    std::string fields;
    for (std::size_t at = 0; exact && at < record.fields.size(); ++at) {
      fields += (at == 0 ? "" : ",") + std::string(WithoutBlanksAround(record.fields[at]));
    }
    if (!exact || fields != kNormSetHeader) {
      Refuse(number, "the header of a norm set is " + std::string(kNormSetHeader) + ", not " +
                         Quoted(line));
    }
  }

  void TakeRow(const CsvRecord& record) {
    const long line = record.line;
    if (record.unclosedQuote) {
      Refuse(line, "the quoted field has no closing quote");
    }
    if (record.fields.size() != kFieldCount) {
      Refuse(line, std::to_string(record.fields.size()) + " fields instead of " +
                       std::to_string(kFieldCount) + " (" + std::string(kNormSetHeader) + ")");
    }
    // These are views into the record's own strings, good as long as the record is not read into
    // again; what the set keeps is copied or converted from them.
    std::array<std::string_view, kFieldCount> field{};
    for (std::size_t at = 0; at < kFieldCount; ++at) {
      field[at] = WithoutBlanksAround(record.fields[at]);
    }
    // Both pointers lead into vectors that the next new group may move, so they are used within
    // this row and not kept.
    const auto [group, rows] = GroupOf(field[0], line);
    const std::string_view assessmentText = field[1];
    if (assessmentText != "SE" && assessmentText != "FE") {
      Refuse(line, "the assessment is " + Quoted(assessmentText) + ", not SE or FE");
    }
    const Assessment assessment = assessmentText == "SE" ? Assessment::SE : Assessment::FE;
    const std::string_view scaleText = field[2];
    // One character from '1' to '6': "03" and "12" fail by their length, "0" and "7" by their
    // value.
    if (scaleText.size() != 1 || scaleText[0] < '1' || scaleText[0] > '0' + kScaleCount) {
      Refuse(line, "the scale is " + Quoted(scaleText) + ", not 1 to 6");
    }
    const int scale = scaleText[0] - '0';
    long& seen = (assessment == Assessment::SE ? rows->se : rows->fe)[scale];
    // Line numbers count from 1, so 0 can stand for a row not yet seen, and the stored line tells
    // where the first of two equal rows is.
    if (seen != 0) {
      Refuse(line, RowName(assessment, scale, group->name) + " is given twice (also on line " +
                       std::to_string(seen) + ")");
    }
    seen = line;
    ScaleNorms& norms = group->Of(assessment)[scale];
    // An empty n stays unset, which is allowed as long as the row gives no distribution.
    if (!field[3].empty()) {
      norms.n = PositiveWhole(field[3]);
      if (!norms.n) {
        Refuse(line, "n is " + Quoted(field[3]) + ", not a whole number of 1 or more");
      }
    }
    norms.mean = RealField(line, "the mean", field[4]);
    norms.sd = RealField(line, "sd", field[5]);
    // An sd of exactly 0 is accepted.
    if (norms.sd < 0.0) {
      Refuse(line, "sd is " + ShortestText(norms.sd) + ", below 0");
    }
    if (!field[6].empty()) {
      norms.reliability = RealField(line, "the reliability", field[6]);
      // 0 is allowed and 1 is not: 0.95 passes, 1.0 is refused.
      if (!(*norms.reliability >= 0.0 && *norms.reliability < 1.0)) {
        Refuse(line, "the reliability is " + ShortestText(*norms.reliability) + ", outside [0, 1)");
      }
    }
    // Comes after n is read, since the counts are checked against it.
    norms.distribution = DistributionOf(line, field[7], norms.n);
  }

  // The group a row names, added when new; a set has a group in every row or in none.
  std::pair<NormGroup*, GroupRows*> GroupOf(std::string_view name, long line) {
    // Looks for the key first, so " leaders" joins a group "Leaders" instead of opening a second
    // one.
    std::string key = NormGroupKey(name);
    for (std::size_t at = 0; at < rows_.size(); ++at) {
      if (rows_[at].key == key) {
        return {&set_.groups[at], &rows_[at]};
      }
    }
    // Reached for a new key only. Comparing with the first group is enough, because each later
    // group had to agree with it to be added.
    if (!rows_.empty() && (name.empty() || set_.groups.front().name.empty())) {
      const bool thisEmpty = name.empty();
      const std::string& named = thisEmpty ? set_.groups.front().name : std::string(name);
      Refuse(line,
             std::string(thisEmpty ? "the group is empty, and line " +
                                         std::to_string(rows_.front().firstLine) + " names one (" +
                                         Quoted(named) + ")"
                                   : "the row names a group (" + Quoted(named) + "), and line " +
                                         std::to_string(rows_.front().firstLine) + " names none") +
                 ": a norm set has a group in every row or in none");
    }
    // Both lists grow together here and nowhere else, so one index finds a group in either.
    NormGroup& group = set_.groups.emplace_back();
    group.name = std::string(name);
    GroupRows& rows = rows_.emplace_back();
    rows.key = std::move(key);
    rows.firstLine = line;
    return {&group, &rows};
  }

  static void CheckComplete(const GroupRows& rows, const std::string& group) {
    for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
      for (int scale = 1; scale <= kScaleCount; ++scale) {
        // Stops at the first gap, going through SE before FE and each by rising scale; one message
        // names one missing row.
        if ((assessment == Assessment::SE ? rows.se : rows.fe)[scale] == 0) {
          Refuse(rows.firstLine,
                 (group.empty() ? std::string("the norm set") : "the group " + Quoted(group)) +
                     " has no row for " + RowName(assessment, scale, {}) +
                     " (twelve rows: SE and FE, scales 1 to 6)");
        }
      }
    }
  }

  ByteInput input_;
  NormSet set_;
  std::vector<GroupRows> rows_;  // beside set_.groups
};

// The text of an optional field.
template <typename Value>
std::string Optional(const std::optional<Value>& value) {
  // An unset value becomes an empty field, which TakeRow reads as unset again.
  if (!value) {
    return {};
  }
  if constexpr (std::is_same_v<Value, double>) {
    return ShortestText(*value);
  } else {
    return std::to_string(*value);
  }
}

// A name R's read.csv takes as it is: quoted where it holds the delimiter, a quote, a line end,
// the comment character or blanks around it.
void AppendName(std::string& row, std::string_view name) {
  // Tests for the '#' and the outer blanks here and leaves names without them to AppendCsvField.
  // Without the quotes, R would cut the row at the '#'.
  const bool quote = name.find('#') != std::string_view::npos ||
                     (!name.empty() && (IsBlank(name.front()) || IsBlank(name.back())));
  if (!quote) {
    AppendCsvField(row, name, ',');
    return;
  }
  row.push_back('"');
  for (const char byte : name) {
    // A quote inside a quoted field is doubled: the name A "#1" is written as "A ""#1""".
    if (byte == '"') {
      row.push_back('"');
    }
    row.push_back(byte);
  }
  row.push_back('"');
}

}  // namespace

std::string NormGroupKey(std::string_view name) {
  // NfcOf may return a view into this buffer, so it has to live until the folding is done.
  std::string buffer;
  return CaseFolded(NfcOf(WithoutBlanksAround(name), buffer));
}

std::size_t NormGroupNamed(const NormSet& set, std::string_view name) {
  const std::string key = NormGroupKey(name);
  // Folds each group's name anew and takes the first match; in a set from ReadNormSet there is at
  // most one, as equal keys share a group there.
  for (std::size_t at = 0; at < set.groups.size(); ++at) {
    if (NormGroupKey(set.groups[at].name) == key) {
      return at;
    }
  }
  throw TiralError("the norm set has no group " + Quoted(name) +
                   "; its groups: " + NormGroupNames(set));
}

std::string NormGroupNames(const NormSet& set) {
  std::string names;
  for (const NormGroup& group : set.groups) {
    names += (names.empty() ? "" : ", ") + Quoted(group.name);
  }
  return names;
}

bool IsNormSetFile(const std::string& path) {
  try {
    ByteInput input(path, SetDecoding());
    // The first bytes after blank lines and blanks, as many as tell a header from a number.
    std::string start;
    // StartsLikeHeader needs at most six characters, an opening quote and five letters, so eight
    // suffice and a large file is not read through.
    constexpr std::size_t kEnough = 8;
    while (start.size() < kEnough) {
      const std::string_view bytes = input.Peek();
      if (bytes.empty()) {
        break;
      }
      const char byte = bytes.front();
      input.Skip(1);
      // Blanks and line ends are skipped before the first other character only; after it, a line
      // end closes the line. A first line "24.5" thus gives "24.5", which is no norm set.
      if (start.empty() && (IsBlank(byte) || byte == '\r' || byte == '\n')) {
        continue;
      }
      if (byte == '\r' || byte == '\n') {
        break;
      }
      start.push_back(byte);
    }
    return start.starts_with('#') || StartsLikeHeader(start);
  } catch (const TiralError&) {
    // Read as a norm file, which says what is wrong with it.
  }
  return false;
}

NormSet ReadNormSet(const std::string& path) {
  return NormSetReader(path).Read();
}

void WriteNormSet(AtomicFileWriter& writer, const NormSet& set) {
  for (const std::string& line : set.description) {
    // A line end in a description would end its comment line.
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = line.find_first_of("\r\n", start);
      // A description "A\r\nB" becomes the two lines "# A" and "# B". Without a further line end,
      // the rest of the text is taken.
      const std::string text = line.substr(start, end == std::string::npos ? end : end - start);
      // An empty text is written as a bare "#", which reads back as empty.
      writer.WriteLine(text.empty() ? "#" : "# " + text);
      if (end == std::string::npos) {
        break;
      }
      // CR LF is stepped over as one line end; taken as two, it would add an empty description
      // line.
      start = end + (line.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
  }
  writer.WriteLine(kNormSetHeader);
  std::string row;
  for (const NormGroup& group : set.groups) {
    for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
      for (int scale = 1; scale <= kScaleCount; ++scale) {
        const ScaleNorms& norms = group.Of(assessment)[scale];
        row.clear();
        AppendName(row, group.name);
        row += assessment == Assessment::SE ? ",SE," : ",FE,";
        // The commas stay even where n or the reliability is empty, so that each row keeps its
        // eight fields.
        row += std::to_string(scale) + "," + Optional(norms.n) + "," + ShortestText(norms.mean) +
               "," + ShortestText(norms.sd) + "," + Optional(norms.reliability) + ",";
        for (std::size_t at = 0; at < norms.distribution.size(); ++at) {
          row += (at == 0 ? "" : " ") + ShortestText(norms.distribution[at].sum) + ":" +
                 std::to_string(norms.distribution[at].count);
        }
        writer.WriteLine(row);
      }
    }
  }
  // Comes last, so an error raised while writing leaves before the file is put in place.
  writer.Commit();
}
