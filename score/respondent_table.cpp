#include "score/respondent_table.h"

#include <filesystem>
#include <system_error>

#include "files/profile_file.h"
#include "model/tiral_error.h"
#include "files/utf8_path.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kDelimiters[] = {',', ';', '\t'};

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

}  // namespace

RespondentTable::RespondentTable(const std::string& path) : input_(path) {
  std::error_code error;
  size_ = std::filesystem::file_size(PathOf(path), error);
  if (error) {
    size_ = 0;
  }
  SkipByteOrderMark(input_);
  const std::string header = TakeRecordText(input_);
  for (const char delimiter : kDelimiters) {
    ByteInput headerInput(ByteInput::InMemory{header});
    CsvRecordReader headerReader(headerInput, delimiter);
    if (headerReader.Read(record_) && !record_.unclosedQuote && !record_.strayQuote &&
        record_.fields.size() == kColumnCount) {
      reader_.emplace(input_, delimiter, headerReader.NextLine());
      return;
    }
  }
  throw TiralError(Place(1) +
                   ": the header row has no 73 columns (an id and 72 answers) separated by "
                   "comma, semicolon or tab");
}

bool RespondentTable::Next(Respondent& respondent) {
  if (!reader_->Read(record_)) {
    return false;
  }
  respondent.id = record_.fields.front();
  respondent.error.clear();
  if (record_.unclosedQuote) {
    respondent.error =
        Place(record_.line, record_.fields.size()) + ": the quoted field has no closing quote";
  } else if (record_.fields.size() != kColumnCount) {
    respondent.error = Place(record_.line) + ": " + std::to_string(record_.fields.size()) +
                       " columns instead of " + std::to_string(kColumnCount);
  } else {
    ReadAnswers(respondent);
  }
  return true;
}

void RespondentTable::ReadAnswers(Respondent& respondent) const {
  std::size_t column = 1;
  try {
    for (AnswerValues* values : {&respondent.seValues, &respondent.feValues}) {
      for (int item = 1; item <= kItemCount; ++item) {
        ++column;
        (*values)[item] = ConvertAnswerText(record_.fields[column - 1]);
      }
    }
  } catch (const TiralError& error) {
    respondent.error = Place(record_.line, column) + ": " + error.what();
  }
}

std::optional<double> RespondentTable::ShareRead() const {
  if (size_ == 0) {
    return std::nullopt;
  }
  return static_cast<double>(input_.BytesTaken()) / static_cast<double>(size_);
}
