#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "inputs/group_input.h"
#include "inputs/input_options.h"
#include "inputs/person.h"
#include "inputs/rated_forms.h"
#include "model/answer_source.h"

// One person as an input gives them: with one external assessment (profile files, a survey
// export, two forms), or with several raters. Valid until the next person is read.
struct PersonRead {
  const Person* person = nullptr;      // with one external assessment
  const RatedPerson* rated = nullptr;  // with several raters
  // The run's perspectives so far, by index (several raters).
  const std::vector<std::string>* perspectives = nullptr;

  std::string_view Source() const { return rated != nullptr ? rated->source : person->source; }
  // Why the answers could not be read; empty when they were.
  const std::string& Error() const { return rated != nullptr ? rated->error : person->error; }
  // Its kind.
  const Reason& Why() const { return rated != nullptr ? rated->reason : person->reason; }
  // The text of the person's norm group column (--norm-group-column); empty without one.
  std::string_view NormGroup() const {
    return rated != nullptr ? rated->normGroup : person->normGroup;
  }
  // The first line of a table the person has a row on; 0 for a profile file.
  long Line() const {
    if (rated != nullptr) {
      return rated->line;
    }
    return person->line != 0 ? person->line : person->otherLine;
  }
};

// The persons of whichever input the options name, one after another, as read. Every run of
// both programs reads its persons through it.
class InputPersons {
 public:
  // Opens the input (which CheckInput accepted); a table's header is read now. Raises TiralError
  // naming the file when it cannot be used.
  explicit InputPersons(const InputOptions& options);
  // The persons of profile files listed before.
  explicit InputPersons(std::unique_ptr<GroupInput> input);

  // The next person, also one whose answers could not be read; false after the last. Raises
  // TiralError, naming the file, when the input cannot be read on.
  bool Next();
  const PersonRead& Current() const { return current_; }

  // What a progress line counts: "profiles", "rows" or "persons".
  std::string_view Unit() const;
  Progress ProgressAfter(std::uint64_t done) const;
  // Where the current person's answers come from, as a printed report names it.
  AnswerSource SourceOf() const;
  // The path of the raters' table (several raters).
  const std::string& OtherPath() const { return otherPath_; }

 private:
  std::unique_ptr<GroupInput> single_;
  std::unique_ptr<RatedForms> rated_;
  std::string selfPath_;
  std::string otherPath_;
  Person person_;
  RatedPerson ratedPerson_;
  PersonRead current_;
};
