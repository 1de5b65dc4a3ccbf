#include "groups/group_gathering.h"

#include "groups/person_scoring.h"
#include "inputs/input_persons.h"

GatheredGroup GatherGroup(const InputOptions& input, const NormTables& norms,
                          const std::function<void(std::string_view, std::string_view)>& leftOut) {
  GroupTally tally({.summary = true, .items = true, .norms = false});
  InputPersons persons(input);
  while (persons.Next()) {
    const PersonRead& person = persons.Current();
    if (person.rated != nullptr) {
      for (const UnreadRating& rating : person.rated->unread) {
        leftOut(person.Source(), UnreadRatingMessage(person.Source(), rating));
      }
    }
    const ScoredPerson scored = ScorePerson(input, &norms, person);
    if (!scored.Counts()) {
      leftOut(person.Source(), scored.leftOut);
    }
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
