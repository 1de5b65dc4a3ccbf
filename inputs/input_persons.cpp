/*
 * Gives one stream of persons over two kinds of input, a table with several raters or one external
 * assessment per person. Construction sets either rated_ or single_, and the other methods choose
 * by whether rated_ is set. Next reads into a member that current_ then points at, so each call
 * overwrites the person Current gave before.
 */
#include "inputs/input_persons.h"

#include <optional>
#include <utility>

#include "model/file_name.h"

InputPersons::InputPersons(const InputOptions& options)
    : selfPath_(options.selfPath), otherPath_(options.otherPath) {
  if (options.raters) {
    rated_ = std::make_unique<RatedForms>(options.selfPath, options.otherPath, options.idColumn,
                                          options.perspectiveColumn, options.reading,
                                          options.Naming(), options.normGroupColumn);
  } else {
    single_ = OpenGroupInput(options);
  }
}

// Both paths stay empty here; with rated_ unset, SourceOf leaves them alone.
InputPersons::InputPersons(std::unique_ptr<GroupInput> input) : single_(std::move(input)) {}

bool InputPersons::Next() {
  if (rated_) {
    if (!rated_->Next(ratedPerson_)) {
      return false;
    }
    current_ = {.person = nullptr, .rated = &ratedPerson_, .perspectives = &rated_->Perspectives()};
    return true;
  }
  if (!single_->Next(person_)) {
    return false;
  }
  current_ = {.person = &person_, .rated = nullptr, .perspectives = nullptr};
  return true;
}

std::string_view InputPersons::Unit() const {
  return rated_ ? "persons" : single_->Unit();
}

Progress InputPersons::ProgressAfter(std::uint64_t done) const {
  if (rated_) {
    return {done, std::nullopt, rated_->ShareRead()};
  }
  return single_->ProgressAfter(done);
}

AnswerSource InputPersons::SourceOf() const {
  if (!rated_) {
    return single_->SourceOf(person_);
  }
  return {.profileFile = std::nullopt,
          .rows = {{.file = FileNameOf(selfPath_), .line = ratedPerson_.line},
                   {.file = FileNameOf(otherPath_), .line = 0}},
          .id = std::string(ratedPerson_.source),
          .ratings = static_cast<int>(ratedPerson_.ratings.size() + ratedPerson_.unread.size())};
}
