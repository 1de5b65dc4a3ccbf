#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "cli/progress_meter.h"
#include "inputs/input_options.h"
#include "inputs/person.h"
#include "inputs/profile_sources.h"
#include "model/answer_source.h"

// The persons of a group, one after another, from whichever input the options name: profile
// files and folders, a survey export of one form, or the two forms joined. Both programs read
// groups through this one reader.
class GroupInput {
 public:
  GroupInput() = default;
  GroupInput(const GroupInput&) = delete;
  GroupInput& operator=(const GroupInput&) = delete;
  GroupInput(GroupInput&&) = delete;
  GroupInput& operator=(GroupInput&&) = delete;
  virtual ~GroupInput() = default;

  // What a progress line counts: "profiles", "rows" or "persons".
  virtual std::string_view Unit() const = 0;
  // The next person, also one whose answers could not be read (their error says why); false
  // after the last. Raises TiralError, naming the file, when the input cannot be read on.
  virtual bool Next(Person& person) = 0;
  // How far a run has come once `done` persons were handed out.
  virtual Progress ProgressAfter(std::uint64_t done) const = 0;
  // Where the person's answers come from, as a printed report names it.
  virtual AnswerSource SourceOf(const Person& person) const = 0;
};

// Opens the input the options name (which CheckInput accepted). A table is opened and its
// header read now, so that one that cannot be used stops a run before anything is written:
// raises TiralError naming the file.
std::unique_ptr<GroupInput> OpenGroupInput(const InputOptions& options);

// The persons of profile files listed before (ListProfileSources), in that order.
std::unique_ptr<GroupInput> OpenProfileList(std::vector<ProfileSource> sources);
