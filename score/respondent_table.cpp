/*
 * Reads respondents from a CSV table whose delimiter and column order are not known beforehand.
 * The constructor takes the header row as raw text, tries it with each delimiter, settles the
 * answer columns and starts the row reader behind it. Next and NextId then each take one record
 * into the shared record_, so mixing them skips no row but gives each row to one call only. A bad
 * row is reported in the respondent's error and reading goes on, while a bad header throws.
 */
#include "score/respondent_table.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <system_error>

#include "files/utf8_path.h"
#include "model/tiral_error.h"
#include "score/table_answer.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The order decides ties: comma before semicolon before tab.
constexpr std::array<char, 3> kDelimiters{',', ';', '\t'};

std::string Place(long line) {
  return "line " + std::to_string(line);
}

std::string Place(long line, std::size_t column) {
  return Place(line) + ", column " + std::to_string(column);
}

// Spreadsheets put a byte-order mark before the header; it is no part of the first name.
void SkipByteOrderMark(ByteInput& input) {
  if (input.Peek().starts_with(kByteOrderMark)) {
    input.Skip(kByteOrderMark.size());
  }
}

std::string NoHeaderMessage(TableForm form, const std::optional<std::string>& idName) {
  const std::string answers = std::to_string(AnswerCountOf(form));
  if (idName) {
    return Place(1) + ": the header row names no answer columns and has no column \"" + *idName +
           "\" followed by " + answers + " answer columns, separated by comma, semicolon or tab";
  }
  return Place(1) + ": the header row has no " + std::to_string(AnswerCountOf(form) + 1) +
         " columns (an id and " + answers + " answers) separated by comma, semicolon or tab";
}

}  // namespace

RespondentTable::RespondentTable(const std::string& path, TableForm form,
                                 const std::optional<std::string>& idName)
    : form_(form), input_(path) {
  // A size that cannot be found is no error; it becomes 0, which ShareRead answers with nothing
  // instead of dividing by it.
  std::error_code error;
  size_ = std::filesystem::file_size(PathOf(path), error);
  if (error) {
    size_ = 0;
  }
  SkipByteOrderMark(input_);
  const std::string header = TakeRecordText(input_);
  // The header split by each delimiter; a split with a stray or unclosed quote does not count.
  struct Split {
    // The order of the members matters: reader is built on input, and working out valid fills
    // record, so valid must come last.
    explicit Split(const std::string& header, char delimiter)
        : input(ByteInput::InMemory{header}),
          reader(input, delimiter),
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
    splits[at] = std::make_unique<Split>(header, kDelimiters[at]);
    const std::size_t names =
        splits[at]->valid ? CountAnswerNames(splits[at]->record.fields, form) : 0;
    // Strictly more names are needed to replace an earlier delimiter: counts of 0, 5 and 5 choose
    // the semicolon. When all are 0, named stays empty.
    if (names > mostNames) {
      mostNames = names;
      named = at;
    }
  }
  std::optional<std::size_t> chosen = named;
  std::optional<AnswerColumns> columns;
  if (named) {
    // Once a header names answers, neither another delimiter nor the positional search below is
    // tried.
    columns = FindAnswerColumns(splits[*named]->record.fields, form, idName);
  } else {
    // The loop ends at the first split that yields columns, so chosen is then the index of that
    // split.
    for (std::size_t at = 0; at < kDelimiters.size() && !columns; ++at) {
      if (splits[at]->valid) {
        columns = FindAnswerColumns(splits[at]->record.fields, form, idName);
        chosen = at;
      }
    }
  }
  if (!columns) {
    throw TiralError(NoHeaderMessage(form, idName));
  }
  columns_ = *columns;
  if (form_ != TableForm::ExternalAssessments) {
    answerColumns_.insert(answerColumns_.end(), columns_.se.items.begin(), columns_.se.items.end());
  }
  if (form_ != TableForm::SelfAssessments) {
    answerColumns_.insert(answerColumns_.end(), columns_.fe.items.begin(), columns_.fe.items.end());
  }
  // Named columns may stand in any order. Sorted, they let FirstBadAnswer go from left to right:
  // with item 1 in column 5 and item 2 in column 3, column 3 is checked first.
  std::sort(answerColumns_.begin(), answerColumns_.end());
  // Line numbers carry on from the header's own reader, so messages about rows count the header
  // too.
  reader_.emplace(input_, kDelimiters[*chosen], splits[*chosen]->reader.NextLine());
}

bool RespondentTable::NextId(std::string_view& id) {
  if (!reader_->Read(record_)) {
    return false;
  }
  // A row too short to reach the id column gives an empty id.
  id = columns_.idColumn < record_.fields.size() ? record_.fields[columns_.idColumn] : "";
  return true;
}

// True means a row was taken, not that it is good: check the error before using the values, which
// may be left from an earlier row or only partly replaced.
bool RespondentTable::Next(Respondent& respondent) {
  if (!NextId(respondent.id)) {
    return false;
  }
  const std::size_t columnCount = record_.fields.size();
  respondent.error.clear();
  if (record_.unclosedQuote) {
    respondent.error = Place(record_.line, columnCount) + ": the quoted field has no closing quote";
  } else if (columnCount != columns_.columnCount) {
    // A row of the wrong width never reaches ReadAnswers, which indexes the fields without a
    // check.
    respondent.error = Place(record_.line) + ": " + std::to_string(columnCount) +
                       " columns instead of " + std::to_string(columns_.columnCount);
  } else {
    ReadAnswers(respondent);
  }
  return true;
}

void RespondentTable::ReadAnswers(Respondent& respondent) const {
  const auto read = [this](const OneBasedArray<std::size_t, kItemCount>& columns,
                           AnswerValues& values) {
    for (int item = 1; item <= kItemCount; ++item) {
      values[item] = ConvertTableAnswer(record_.fields[columns[item]]);
    }
  };
  try {
    if (form_ != TableForm::ExternalAssessments) {
      read(columns_.se, respondent.seValues);
    }
    if (form_ != TableForm::SelfAssessments) {
      read(columns_.fe, respondent.feValues);
    }
  } catch (const TiralError&) {
    // Answers are converted in item order, so the failure caught may not be the leftmost; a second
    // pass, made only for bad rows, finds that one.
    respondent.error = FirstBadAnswer();
  }
}

// The message of the leftmost answer that cannot be read, as the positional layout reads them.
std::string RespondentTable::FirstBadAnswer() const {
  for (const std::size_t column : answerColumns_) {
    try {
      ConvertTableAnswer(record_.fields[column]);
    } catch (const TiralError& error) {
      // Columns are indexed from 0 but named from 1.
      return Place(record_.line, column + 1) + ": " + error.what();
    }
  }
  return {};
}

std::optional<double> RespondentTable::ShareRead() const {
  if (size_ == 0) {
    return std::nullopt;
  }
  // Dividing as doubles keeps the fraction: 50 of 200 bytes is 0.25, not 0.
  return static_cast<double>(input_.BytesTaken()) / static_cast<double>(size_);
}
