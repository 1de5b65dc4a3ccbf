/*
 * Gives three kinds of input one interface, GroupInput: a list of profile files, one table with a
 * person per row, or two tables joined on the id. OpenGroupInput picks the kind, after which a
 * caller draws persons with Next until it returns false. Each class passes the reading on to a
 * member it owns and adds the unit, the progress and, in SourceOf, where a person's answers came
 * from.
 */
#include "inputs/group_input.h"

#include <optional>
#include <string>

#include "files/profile_file.h"
#include "inputs/joined_forms.h"
#include "inputs/profile_sources.h"
#include "inputs/survey_table.h"
#include "model/file_name.h"
#include "model/tiral_error.h"

namespace {

// Whatever keeps a profile file from being read (not found, no answers in it) is one kind.
const Reason kUnreadableProfileReason{"the profile file cannot be read",
                                      "Profildatei nicht lesbar"};

// The failure of one file stays with its person in error and reason, and Next still returns true,
// so the run can go on to the next file; a TiralError from the list of sources itself is passed
// on.
class ProfileFileInput : public GroupInput {
 public:
  explicit ProfileFileInput(ProfileSources sources) : sources_(std::move(sources)) {}

  std::string_view Unit() const override { return "profiles"; }

  bool Next(Person& person) override {
    try {
      if (!sources_.Next(source_)) {
        return false;
      }
    } catch (const TiralError& error) {
      throw TiralError(std::string("standard input: ") + error.what());
    }
    person.source = source_.path;
    person.error = source_.error;
    person.reason = person.error.empty() ? Reason{} : kUnreadableProfileReason;
    // A source that arrives with an error is not read, and person keeps the values it held before,
    // so a caller must look at error first.
    if (person.error.empty()) {
      try {
        ReadProfileFile(
            source_.path, [&person](Assessment assessment, int item, std::int32_t value) {
              (assessment == Assessment::SE ? person.seValues : person.feValues)[item] = value;
            });
      } catch (const TiralError& failure) {
        person.error = failure.what();
        person.reason = kUnreadableProfileReason;
      }
    }
    return true;
  }

  Progress ProgressAfter(std::uint64_t done) const override {
    return {done, sources_.Total(), std::nullopt};
  }

  AnswerSource SourceOf(const Person& person) const override {
    return {.profileFile = FileNameOf(std::string(person.source)), .rows = {}, .id = {}};
  }

 private:
  ProfileSources sources_;
  ProfileSource source_;
};

class SurveyInput : public GroupInput {
 public:
  explicit SurveyInput(const InputOptions& options)
      : file_(FileNameOf(options.tablePath)),
        table_(options.tablePath, options.idColumn, options.reading, options.normGroupColumn) {}

  std::string_view Unit() const override { return "rows"; }
  bool Next(Person& person) override { return table_.Next(person); }
  Progress ProgressAfter(std::uint64_t done) const override {
    return {done, std::nullopt, table_.ShareRead()};
  }
  AnswerSource SourceOf(const Person& person) const override {
    return {.profileFile = std::nullopt,
            .rows = {{.file = file_, .line = person.line}},
            .id = std::string(person.source)};
  }

 private:
  std::string file_;
  SurveyTable table_;
};

class TwoFormsInput : public GroupInput {
 public:
  explicit TwoFormsInput(const InputOptions& options)
      : selfFile_(FileNameOf(options.selfPath)),
        otherFile_(FileNameOf(options.otherPath)),
        forms_(options.selfPath, options.otherPath, options.idColumn, options.reading,
               options.normGroupColumn) {}

  std::string_view Unit() const override { return "persons"; }
  bool Next(Person& person) override { return forms_.Next(person); }
  Progress ProgressAfter(std::uint64_t done) const override {
    return {done, std::nullopt, forms_.ShareRead()};
  }
  // person.line counts in the self-assessments and person.otherLine in the external ones, so the
  // two must not be swapped.
  AnswerSource SourceOf(const Person& person) const override {
    return {.profileFile = std::nullopt,
            .rows = {{.file = selfFile_, .line = person.line},
                     {.file = otherFile_, .line = person.otherLine}},
            .id = std::string(person.source)};
  }

 private:
  std::string selfFile_;
  std::string otherFile_;
  JoinedForms forms_;
};

}  // namespace

// The first path set decides: a table goes before two forms, and profiles are what is left.
// otherPath is not looked at here.
std::unique_ptr<GroupInput> OpenGroupInput(const InputOptions& options) {
  if (!options.tablePath.empty()) {
    return std::make_unique<SurveyInput>(options);
  }
  if (!options.selfPath.empty()) {
    return std::make_unique<TwoFormsInput>(options);
  }
  return std::make_unique<ProfileFileInput>(ProfileSources(options.profilePaths));
}

// Wrapping the sources in Listed selects the ProfileSources constructor for a ready list rather
// than the one for paths used above.
std::unique_ptr<GroupInput> OpenProfileList(std::vector<ProfileSource> sources) {
  return std::make_unique<ProfileFileInput>(
      ProfileSources(ProfileSources::Listed{std::move(sources)}));
}
