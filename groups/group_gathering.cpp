/*
 * Scores a whole input one person at a time: each is read, scored against the norms and added to a
 * tally, and the figures are copied out once the input is exhausted. The callback is told of
 * problems as they are met, so its calls follow the order of the input. The tally is asked for a
 * summary and an item analysis but not for norms.
 */
#include "groups/group_gathering.h"

#include "groups/person_scoring.h"
#include "inputs/input_persons.h"
#include "model/file_name.h"

namespace {

// The table a person's first row is in and its line: the survey export's, else the
// self-assessments' when the person has one there, else the external assessments'.
LeftOutEntry EntryOf(const InputOptions& input, const PersonRead& person) {
  LeftOutEntry entry{.id = person.Source(), .table = {}, .line = 0, .message = person.Error()};
  if (!input.tablePath.empty()) {
    entry.table = FileNameOf(input.tablePath);
    entry.line = person.Line();
  } else if (!input.selfPath.empty()) {
    // A self-assessment line of 0 means the person has no row there, so the other table is named
    // instead.
    const long selfLine = person.rated != nullptr ? person.rated->line : person.person->line;
    entry.table = FileNameOf(selfLine != 0 ? input.selfPath : input.otherPath);
    entry.line = person.Line();
  }
  return entry;
}

}  // namespace

GatheredGroup GatherGroup(const InputOptions& input, const RunNorms& norms,
                          const std::function<void(const LeftOutEntry&)>& leftOut) {
  GroupTally tally({.summary = true, .items = true, .norms = false});
  InputPersons persons(input);
  while (persons.Next()) {
    const PersonRead& person = persons.Current();
    // Unread ratings are reported before scoring, so they are heard of even when the person is
    // then left out.
    if (person.rated != nullptr) {
      for (const UnreadRating& rating : person.rated->unread) {
        leftOut({.id = person.Source(),
                 .table = FileNameOf(input.otherPath),
                 .line = rating.line,
                 .message = UnreadRatingMessage(person.Source(), rating)});
      }
    }
    const ScoredPerson scored = ScorePerson(input, &norms, person);
    if (!scored.Counts()) {
      LeftOutEntry entry = EntryOf(input, person);
      // The entry only views this text, which ends with the loop pass; a callback that keeps it
      // must copy it.
      entry.message = scored.leftOut;
      leftOut(entry);
    }
    // Persons left out are added too, as the tally counts them and their reasons.
    tally.Add(person, scored);
  }
  GatheredGroup group;
  group.scored = tally.Scored();
  group.leftOut = tally.LeftOut();
  group.reasons = tally.Reasons();
  group.unreadRatings = tally.UnreadRatings();
  group.withoutAllSums = tally.WithoutAllSums();
  group.incompleteSheets = tally.IncompleteSheets();
  group.figures = tally.Summary()->Figures();
  group.items = tally.Items()->Figures();
  return group;
}
