#include "tables/answer_table.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <system_error>

#include "files/integer_text.h"
#include "files/text_decoder.h"
#include "files/utf8_file.h"
#include "files/windows1252_text.h"
#include "model/captions.h"
#include "model/tiral_error.h"
#include "system/utf8_path.h"
#include "tables/blanks.h"
#include "tables/sav_cases.h"
#include "tables/sav_file_name.h"

namespace {

constexpr std::array<char, 3> kDelimiters{',', ';', '\t'};

std::string Place(long line) {
  return "line " + std::to_string(line);
}

std::string Place(long line, std::size_t column) {
  return Place(line) + ", column " + std::to_string(column);
}

// Every byte of the table is decoded before it is read, also in columns that are not, since
// ids and free text go into the outputs. Spreadsheets put a byte-order mark before the header;
// it is no part of the first name, and names the encoding even where --encoding names another.
TextDecoding DecodingOf(TextEncoding encoding) {
  return {.encoding = encoding,
          .name = "the table",
          .notUtf8Advice = "; if it was saved by a Windows program, try --encoding cp1252"};
}

// Skips the lines before the header that hold nothing but blanks, as blank lines between rows
// are skipped; returns the line the header starts on.
long SkipBlankLines(ByteInput& input) {
  long line = 1;
  for (;;) {
    std::string_view bytes = input.Peek();
    std::size_t blank = 0;
    while (blank < bytes.size() && (bytes[blank] == ' ' || bytes[blank] == '\t')) {
      ++blank;
    }
    if (blank == bytes.size() && !bytes.empty()) {
      // Blanks up to the end of this piece: the line goes on in the next.
      input.Skip(bytes.size());
      const std::string_view more = input.Peek();
      if (more.empty() || (more.front() != ' ' && more.front() != '\t' && more.front() != '\r' &&
                           more.front() != '\n')) {
        // Not a blank line after all but a header with leading blanks, which its first name
        // loses anyway.
        return line;
      }
      continue;
    }
    if (blank == bytes.size()) {
      return line;  // the end of the input
    }
    if (bytes[blank] == '\n') {
      input.Skip(blank + 1);
    } else if (bytes[blank] == '\r') {
      input.Skip(blank + 1);
      if (input.Peek().starts_with('\n')) {
        input.Skip(1);
      }
    } else {
      return line;
    }
    ++line;
  }
}

std::string NoHeaderMessage(TableForm form, const std::optional<std::string>& idName) {
  const std::string answers = std::to_string(AnswerCountOf(form));
  const std::string layout =
      idName ? "no column \"" + *idName + "\" followed by " + answers + " answer columns,"
             : "no " + std::to_string(AnswerCountOf(form) + 1) + " columns (an id and " + answers +
                   " answers)";
  return "the header row names no answer columns (" + BuiltInNamesOf(form) + ") and has " + layout +
         " separated by comma, semicolon or tab; name other answer columns with " +
         PatternOptionsOf(form);
}

// Every umlaut of a UTF-8 table read as Windows-1252 would become two characters, in the ids
// and so in the names of the reports.
void RefuseUtf8(const std::string& path) {
  const std::optional<Utf8Character> first = FirstBeyondAsciiOfUtf8(path);
  if (!first) {
    return;
  }
  std::string misread;
  AppendWindows1252(first->bytes, misread);
  throw TiralError(Place(first->line) + ": the table is UTF-8, not Windows-1252: read as " +
                   "Windows-1252, \"" + first->bytes + "\" would become \"" + misread +
                   "\"; leave out --encoding cp1252");
}

}  // namespace

std::string EmptyIdMessage(long line) {
  return Place(line) + ": " + kEmptyIdReason.english;
}

AnswerTable::AnswerTable(const std::string& path, TableForm form,
                         const std::optional<std::string>& idName, const TableReading& reading)
    : form_(form),
      missing_(reading.missing),
      answers_(reading),
      input_(path, DecodingOf(reading.encoding)) {
  const ColumnPatterns patterns = ColumnPatternsOf(reading, form);
  std::error_code error;
  size_ = std::filesystem::file_size(PathOf(path), error);
  if (error) {
    size_ = 0;
  }
  if (NamesSavFile(path)) {
    ReadSavHeader(path, idName, patterns);
  } else {
    ReadCsvHeader(path, idName, patterns, reading.encoding);
  }
}

void AnswerTable::ReadCsvHeader(const std::string& path, const std::optional<std::string>& idName,
                                const ColumnPatterns& patterns, TextEncoding encoding) {
  // Its bytes would be refused as no text, which hides what the file is.
  if (StartsAsSav(path)) {
    throw TiralError(
        "this is an SPSS data file, not a CSV table; an SPSS data file needs a name that ends in "
        ".sav");
  }
  if (encoding == TextEncoding::Windows1252) {
    RefuseUtf8(path);
  }
  const long headerLine = SkipBlankLines(input_);
  if (input_.Peek().empty()) {
    throw TiralError(std::string(kEmptyTable));
  }
  const std::string header = TakeRecordText(input_);
  // The header split by each delimiter; a split with a stray or unclosed quote does not count.
  struct Split {
    explicit Split(const std::string& header, char delimiter, long line)
        : input(ByteInput::InMemory{header}),
          reader(input, delimiter, line),
          valid(reader.Read(record) && !record.unclosedQuote && !record.strayQuote) {}
    ByteInput input;
    CsvRecordReader reader;
    CsvRecord record;
    bool valid;
  };
  std::array<std::unique_ptr<Split>, kDelimiters.size()> splits;
  std::size_t mostNames = 0;
  std::optional<std::size_t> named;
  for (std::size_t at = 0; at < kDelimiters.size(); ++at) {
    splits[at] = std::make_unique<Split>(header, kDelimiters[at], headerLine);
    const std::size_t names =
        splits[at]->valid ? CountAnswerNames(splits[at]->record.fields, form_, patterns) : 0;
    if (names > mostNames) {
      mostNames = names;
      named = at;
    }
  }
  std::optional<std::size_t> chosen = named;
  std::optional<AnswerColumns> columns;
  try {
    if (named) {
      columns = FindAnswerColumns(splits[*named]->record.fields, form_, idName, patterns);
    } else {
      for (std::size_t at = 0; at < kDelimiters.size() && !columns; ++at) {
        if (splits[at]->valid) {
          columns = FindAnswerColumns(splits[at]->record.fields, form_, idName, patterns);
          chosen = at;
        }
      }
    }
    if (!columns) {
      throw TiralError(NoHeaderMessage(form_, idName));
    }
  } catch (const TiralError& failure) {
    throw TiralError(Place(headerLine) + ": " + failure.what());
  }
  columns_ = *columns;
  headerLine_ = headerLine;
  UseColumns(splits[*chosen]->record.fields);
  delimiter_ = kDelimiters[*chosen];
  reader_.emplace(input_, delimiter_, splits[*chosen]->reader.NextLine());
}

void AnswerTable::ReadSavHeader(const std::string& path, const std::optional<std::string>& idName,
                                const ColumnPatterns& patterns) {
  // A value label stands in for its value where it is an answer (0..3 labelled with the
  // captions) or one of the run's missing codes; a label that is a number is left to the value.
  const auto isAnswer = [this](std::string_view label) {
    const std::string_view text = WithoutBlanksAround(label);
    if (text.empty() || ParseIntegerText(text)) {
      return false;
    }
    try {
      answers_.ReadInFull(text);
      return true;
    } catch (const TiralError&) {
      return false;
    }
  };
  sav_ = std::make_unique<SavCases>(path, isAnswer);
  const std::vector<std::string_view> names(sav_->Names().begin(), sav_->Names().end());
  std::optional<AnswerColumns> columns;
  try {
    columns = FindAnswerColumns(names, form_, idName, patterns);
    if (!columns) {
      const std::string answers = std::to_string(AnswerCountOf(form_));
      throw TiralError("no variable is named as an answer (" + BuiltInNamesOf(form_) +
                       "), and they are not " +
                       (idName ? "\"" + *idName + "\" followed by " + answers + " answers"
                               : "an id and " + answers + " answers") +
                       "; name other answer variables with " + PatternOptionsOf(form_));
    }
  } catch (const TiralError& failure) {
    throw TiralError(HeaderPlace() + ": " + failure.what());
  }
  columns_ = *columns;
  UseColumns(names);
}

void AnswerTable::UseColumns(const std::vector<std::string_view>& names) {
  if (form_ != TableForm::ExternalAssessments) {
    answerColumns_.insert(answerColumns_.end(), columns_.se.items.begin(), columns_.se.items.end());
  }
  if (form_ != TableForm::SelfAssessments) {
    answerColumns_.insert(answerColumns_.end(), columns_.fe.items.begin(), columns_.fe.items.end());
  }
  std::sort(answerColumns_.begin(), answerColumns_.end());
  for (const std::size_t column : answerColumns_) {
    for (int item = 1; item <= kItemCount; ++item) {
      if (form_ != TableForm::ExternalAssessments && columns_.se[item] == column) {
        answerNames_.push_back({Assessment::SE, item});
      }
      if (form_ != TableForm::SelfAssessments && columns_.fe[item] == column) {
        answerNames_.push_back({Assessment::FE, item});
      }
    }
  }
  for (std::size_t column = 0; column < names.size(); ++column) {
    headerNames_.emplace_back(WithoutBlanksAround(names[column]));
    if (!std::binary_search(answerColumns_.begin(), answerColumns_.end(), column)) {
      otherColumns_.push_back(headerNames_.back());
    }
  }
}

std::string AnswerTable::HeaderPlace() const {
  return sav_ ? std::string("the variable names") : Place(headerLine_);
}

AnswerTable::AnswerTable(const std::string& path, TableForm form,
                         const std::optional<std::string>& idName, const TableReading& reading,
                         const std::optional<std::string>& extraName)
    : AnswerTable(path, form, idName, reading) {
  if (!extraName) {
    return;
  }
  for (std::size_t column = 0; column < headerNames_.size(); ++column) {
    if (headerNames_[column] != *extraName || column == columns_.idColumn ||
        std::binary_search(answerColumns_.begin(), answerColumns_.end(), column)) {
      continue;
    }
    if (extraColumn_) {
      throw TiralError(HeaderPlace() + ": two columns are named \"" + *extraName + "\"");
    }
    extraColumn_ = column;
  }
  if (!extraColumn_) {
    throw TiralError(HeaderPlace() + ": no column of the header row is named \"" + *extraName +
                     "\"");
  }
}

bool AnswerTable::ReadRecord() {
  if (!sav_) {
    return reader_->Read(record_);
  }
  if (!sav_->Next(record_.fields)) {
    return false;
  }
  record_.line = ++caseLine_;
  return true;
}

// Every input reads each of its tables through once before it writes anything, so a table
// without rows is told before any output.
bool AnswerTable::Ended() {
  if (!anyRow_ && !noRowsAccepted_) {
    throw TiralError(std::string(kEmptyTable) +
                     (sav_ ? ": it has no cases" : ": it has no rows below its header row"));
  }
  return false;
}

bool AnswerTable::NextId(std::string_view& id, long& line) {
  if (sav_) {
    if (!sav_->NextCell(columns_.idColumn, id)) {
      return Ended();
    }
    line = ++caseLine_;
  } else if (!reader_->ReadField(columns_.idColumn, id, line)) {
    return Ended();
  }
  anyRow_ = true;
  id = WithoutBlanksAround(id);
  return true;
}

bool AnswerTable::Next(AnswerRow& row) {
  if (!ReadRecord()) {
    return Ended();
  }
  anyRow_ = true;
  row.id = columns_.idColumn < record_.fields.size()
               ? WithoutBlanksAround(record_.fields[columns_.idColumn])
               : std::string_view();
  row.line = record_.line;
  row.extra = extraColumn_ && *extraColumn_ < record_.fields.size()
                  ? WithoutBlanksAround(record_.fields[*extraColumn_])
                  : std::string_view();
  const std::size_t columnCount = record_.fields.size();
  row.error.clear();
  row.reason = {};
  row.errorItem = 0;
  row.errorUnanswered = false;
  if (record_.unclosedQuote) {
    row.error = Place(record_.line, columnCount) + ": " + kUnclosedQuoteReason.english;
    row.reason = kUnclosedQuoteReason;
  } else if (columnCount != columns_.columnCount) {
    row.error = Place(record_.line) + ": " + std::to_string(columnCount) + " columns instead of " +
                std::to_string(columns_.columnCount);
    row.reason = kColumnCountReason;
  } else if (row.id.empty()) {
    row.error = EmptyIdMessage(record_.line);
    row.reason = kEmptyIdReason;
  } else {
    ReadAnswers(row);
  }
  return true;
}

void AnswerTable::ReadAnswers(AnswerRow& row) const {
  bool unanswered = false;
  const auto read = [this, &unanswered](const OneBasedArray<std::size_t, kItemCount>& columns,
                                        AnswerValues& values) {
    for (int item = 1; item <= kItemCount; ++item) {
      values[item] = answers_.Read(record_.fields[columns[item]]);
      unanswered = unanswered || values[item] == kUnanswered;
    }
  };
  try {
    if (form_ != TableForm::ExternalAssessments) {
      read(columns_.se, row.seValues);
    }
    if (form_ != TableForm::SelfAssessments) {
      read(columns_.fe, row.feValues);
    }
    if (unanswered && missing_ == MissingRule::Error) {
      FirstBadAnswer(row);
    }
  } catch (const TiralError&) {
    FirstBadAnswer(row);
  }
}

// The error of the leftmost answer that cannot be read (or is missing where no gap is allowed),
// in the order of the row: its line, the item and the header's name of its column.
void AnswerTable::FirstBadAnswer(AnswerRow& row) const {
  for (std::size_t at = 0; at < answerColumns_.size(); ++at) {
    const std::size_t column = answerColumns_[at];
    std::string problem;
    try {
      if (answers_.Read(record_.fields[column]) == kUnanswered) {
        if (missing_ == MissingRule::Prorate) {
          continue;
        }
        problem = kNoAnswerReason.english;
        row.reason = kNoAnswerReason;
      }
    } catch (const TiralError& error) {
      problem = error.what();
      row.reason = kBadAnswerReason;
    }
    if (!problem.empty()) {
      const AnswerName& answer = answerNames_[at];
      row.errorItem = answer.item;
      row.errorUnanswered = problem == kNoAnswerReason.english;
      row.error = Place(record_.line) + ", " +
                  std::string(AssessmentAbbreviation(answer.assessment)) +
                  std::to_string(answer.item) + " (\"" + headerNames_[column] + "\"): " + problem;
      return;
    }
  }
}

std::optional<double> AnswerTable::ShareRead() const {
  if (sav_) {
    return sav_->ShareRead();
  }
  if (size_ == 0) {
    return std::nullopt;
  }
  return static_cast<double>(input_.BytesTaken()) / static_cast<double>(size_);
}
