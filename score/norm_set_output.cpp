/*
 * Gathers the persons of a run into norms, per norm group when a column names one, and writes them
 * as a described norm set. The file is opened at construction; Take then adds each person who
 * counts to the tallies of NormSetMaking and counts the others. Writable is to be asked before
 * Write, which does not check for too few sums itself. The description, the closing message and
 * the exit status all rest on what Take gathered.
 */
#include "score/norm_set_output.h"

#include <chrono>

#include "cli/exit_status.h"
#include "cli/program_names.h"
#include "cli/run_stop.h"
#include "model/file_name.h"
#include "score/messages.h"
#include "statistics/group_norms.h"
#include "tables/norm_set_file.h"

namespace {

// "2027-01-05", today in UTC: when a set was made matters by the day, and the same everywhere.
std::string Today() {
  const std::chrono::year_month_day date{
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  // Pads to two digits: 5 becomes "05", 12 stays "12".
  const auto twoDigits = [](unsigned value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
  };
  return std::to_string(static_cast<int>(date.year())) + "-" +
         twoDigits(static_cast<unsigned>(date.month())) + "-" +
         twoDigits(static_cast<unsigned>(date.day()));
}

// The input as the description names it, with file names instead of whole paths. A table goes
// before a pair of tables; with neither, the input was profile files.
std::string InputText(const InputOptions& input) {
  std::string text;
  if (!input.tablePath.empty()) {
    text = "--table " + FileNameOf(input.tablePath);
  } else if (!input.selfPath.empty()) {
    text = "--self " + FileNameOf(input.selfPath) + " --other " + FileNameOf(input.otherPath);
    if (input.raters) {
      text += ", several raters per person";
    }
  } else {
    text = "profile files";
  }
  if (input.reading.missing == MissingRule::Prorate) {
    text += ", unanswered items prorated (at most " + std::to_string(input.reading.maxMissing) +
            " a scale)";
  }
  return text;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// "1 group", "3 groups".
std::string GroupCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " group" : " groups");
}

}  // namespace

// path_ is declared before file_ and so is ready when the file is opened. The options are kept by
// reference and must outlive this object.
NormSetOutput::NormSetOutput(const ScoreOptions& options)
    : options_(options),
      path_(options.makeNormSetPath),
      file_(Stopping(path_, [this] { return std::make_unique<AtomicFileWriter>(path_); })),
      making_(options.input.normGroupColumn) {}

// Unread ratings are added up before the test for leaving a person out, so those of a person who
// does not count still affect the exit status.
void NormSetOutput::Take(const PersonRead& person, const ScoredPerson& scored, PersonLoop& loop) {
  if (person.rated != nullptr) {
    unreadRatings_ += person.rated->unread.size();
  }
  if (!scored.Counts()) {
    ++leftOut_;
    return;
  }
  // A text that comes back is the reason the person has no group. Such persons are counted by
  // making_, not in leftOut_, so the two numbers can be added up.
  const std::string withoutGroup = Stopping(path_, [&] { return making_.Add(person, scored); });
  if (!withoutGroup.empty()) {
    loop.ClearProgress();
    SayAbout(path_, "left out " + std::string(person.Source()) + ": " + withoutGroup);
  }
}

// With 40 profiles used, 2 persons who do not count and 1 without a group this gives "40 profiles
// (3 left out)"; prorated profiles are among the 40, not beside them.
std::string NormSetOutput::Counts() const {
  std::uint64_t used = 0;
  std::uint64_t prorated = 0;
  for (const std::unique_ptr<NormSetMaking::Group>& group : making_.Groups()) {
    used += group->tally.Scored();
    prorated += group->tally.ProratedProfiles();
  }
  std::string text = std::to_string(used) + " profiles";
  if (options_.input.reading.missing == MissingRule::Prorate) {
    text += ", " + std::to_string(prorated) + " with prorated scales";
  }
  const std::uint64_t leftOut = leftOut_ + making_.WithoutGroup();
  if (leftOut != 0) {
    text += " (" + std::to_string(leftOut) + " left out)";
  }
  return text;
}

bool NormSetOutput::Writable() const {
  std::uint64_t used = 0;
  for (const std::unique_ptr<NormSetMaking::Group>& group : making_.Groups()) {
    used += group->tally.Scored();
  }
  if (used < 2) {
    SayAbout(path_, "not written: norms need at least two profiles, and " + std::to_string(used) +
                        " could be used");
    return false;
  }
  // Enough profiles in all can still leave a scale short: of 30 profiles in two groups, 29 and 1,
  // the second group has at most one sum a scale, and the set is refused.
  if (making_.FewestSums() < 2) {
    const NormSetMaking::Group& group = *making_.GroupWithFewestSums();
    SayAbout(path_, "not written: norms need at least two sums of every scale, and one scale" +
                        (group.name.empty() ? std::string() : " of group " + Quoted(group.name)) +
                        " has " + std::to_string(making_.FewestSums()));
    return false;
  }
  return true;
}

std::vector<std::string> NormSetOutput::Description(const NormSet& made) const {
  // TIRAL_VERSION is joined to the " " before it by the preprocessor's rules for adjacent
  // literals, so it has to be a string literal.
  std::vector<std::string> lines{"TIRAL norm set, made " + Today() + " (UTC) by " +
                                 std::string(kScoreProgram) + " " TIRAL_VERSION};
  if (options_.normDescription) {
    lines.push_back(*options_.normDescription);
  }
  lines.push_back("input: " + InputText(options_.input));
  lines.push_back("persons: " + Counts());
  if (options_.input.normGroupColumn) {
    lines.push_back("groups: the values of the column " + Quoted(*options_.input.normGroupColumn) +
                    ", " + GroupCount(made.groups.size()));
  }
  if (options_.input.raters) {
    lines.emplace_back(
        "SE: each person's self-assessment; FE: each counted rater's own assessment");
  }
  lines.emplace_back(
      "n: the sums of the scale; mean and sd (n - 1) of the sums; reliability: Cronbach's alpha "
      "of the scale's items, over the assessments with every item answered; distribution: each "
      "sum with its count");
  // Lines the set already brings along come last, after those written here.
  lines.insert(lines.end(), made.description.begin(), made.description.end());
  return lines;
}

int NormSetOutput::Write() {
  NormSet made = making_.Made();
  // Description reads the lines already in the set before the assignment replaces them, so none
  // are lost.
  made.description = Description(made);
  Stopping(path_, [&] { WriteNormSet(*file_, made); });
  std::string groups;
  if (made.HasGroups()) {
    groups = " of " + GroupCount(made.groups.size());
  }
  SayAbout(path_, "norm set" + groups + " from " + Counts());
  // Written all the same: a programme may have no more persons, but should know.
  if (!made.HasGroups()) {
    const std::uint64_t used = making_.Groups().front()->tally.Scored();
    if (const std::uint64_t fewest = making_.FewestSums(); fewest < kFewestForNorms) {
      SayAbout(path_, "warning: " +
                          (fewest == used
                               ? "norms from " + std::to_string(used) + " profiles"
                               : "the norms of a scale from " + std::to_string(fewest) + " sums") +
                          ", fewer than " + std::to_string(kFewestForNorms) + ", are uncertain");
    }
  } else {
    std::string uncertain;
    for (const std::unique_ptr<NormSetMaking::Group>& group : making_.Groups()) {
      const std::uint64_t fewest = group->tally.Norms()->FewestSums();
      if (fewest < kFewestForNorms) {
        uncertain += (uncertain.empty() ? "" : ", ") + Quoted(group->name) + " (" +
                     std::to_string(fewest) + ")";
      }
    }
    if (!uncertain.empty()) {
      SayAbout(path_, "warning: the norms of groups with fewer than " +
                          std::to_string(kFewestForNorms) +
                          " sums of a scale are uncertain: " + uncertain);
    }
  }
  // Small numbers only bring a warning; the status turns to "some failed" when a person was left
  // out, had no group or had a rating that could not be read.
  const bool allCount = leftOut_ == 0 && making_.WithoutGroup() == 0 && unreadRatings_ == 0;
  return allCount ? kExitDone : kExitSomeFailed;
}
