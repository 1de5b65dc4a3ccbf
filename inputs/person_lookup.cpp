/*
 * Finds one person by id and returns their answers, or lists what there is to choose from.
 * ReadPerson searches the input a whole group is read from, while ListRaters and ReadRater share
 * WithRaters, so that a number taken from the list means the same row when it is opened. Each call
 * opens its tables anew and keeps nothing for the next. A search that fails ends in a TiralError,
 * not in an empty result.
 */
#include "inputs/person_lookup.h"

#include <algorithm>
#include <memory>

#include "inputs/by_id.h"
#include "inputs/form_join.h"
#include "inputs/group_input.h"
#include "inputs/rated_forms.h"
#include "model/file_name.h"
#include "model/tiral_error.h"
#include "tables/answer_table.h"
#include "tables/blanks.h"
#include "tables/id_text.h"
#include "tables/in_table.h"

namespace {

// The window's sheets hold an answer for every item.
void CheckEveryItemAnswered(std::string_view id, const AnswerValues& seValues,
                            const AnswerValues& feValues) {
  // The self-assessment is checked first and the first gap raises. Comparing the address tells
  // which of the two is at hand: item 7 missing in the second gives "FE7".
  for (const AnswerValues* values : {&seValues, &feValues}) {
    for (int item = 1; item <= kItemCount; ++item) {
      if ((*values)[item] == kUnanswered) {
        throw TiralError(QuotedId(id) + ": " + std::string(values == &seValues ? "SE" : "FE") +
                         std::to_string(item) +
                         " has no answer, and the window needs an answer to every item");
      }
    }
  }
}

// An empty tablePath means the two forms; their self-assessments then name the place searched.
const std::string& FirstTable(const InputOptions& tables) {
  return tables.tablePath.empty() ? tables.selfPath : tables.tablePath;
}

// Marked noreturn so that a search which must return a value can end in this call.
[[noreturn]] void NoPerson(const InputOptions& tables, std::string_view id) {
  throw TiralError("No person " + QuotedId(id) + " in " + FileNameOf(FirstTable(tables)));
}

// How many rows of the external assessments name the id.
long OtherRowsOf(const InputOptions& tables, std::string_view id) {
  return InTable(tables.otherPath, [&] {
    AnswerTable others(tables.otherPath, TableForm::ExternalAssessments, tables.idColumn,
                       tables.reading);
    long rows = 0;
    std::string_view other;
    long line = 0;
    while (others.NextId(other, line)) {
      rows += other == id ? 1 : 0;
    }
    return rows;
  });
}

// A rater of the person: where the row is, and which of the person's ratings it is (none for
// a row that cannot be read).
struct RaterEntry {
  RaterRow row;
  std::optional<std::size_t> rating;
};

// The person with the id among the self-assessments joined with their raters, and the rows of
// the raters in the order of the table; `use` gets both while they are valid.
template <typename Use>
auto WithRaters(const InputOptions& tables, std::string_view id, Use use) {
  // No norm group column is passed on, since neither caller uses the group.
  RatedForms forms(tables.selfPath, tables.otherPath, tables.idColumn, tables.perspectiveColumn,
                   tables.reading, tables.Naming());
  // As the tables compare their ids, and the perspectives named as the run names them.
  const std::string wanted = Nfc(id);
  IdKey key;
  RatedPerson person;
  while (forms.Next(person)) {
    if (key.Of(person.source) != wanted) {
      continue;
    }
    // An error of the person as a whole ends the search. A rater's row that cannot be read is no
    // such error: it is listed below with its own message.
    if (!person.error.empty()) {
      throw TiralError(QuotedId(id) + ": " + person.error);
    }
    std::vector<RaterEntry> raters;
    // The ratings and their lines run side by side, so one index serves both. It is kept in the
    // entry because sorting moves the entries away from it.
    for (std::size_t at = 0; at < person.ratings.size(); ++at) {
      const auto perspective = static_cast<std::size_t>(person.ratings[at].perspective);
      raters.push_back(
          {.row = {.line = person.ratingLines[at],
                   .perspective = tables.perspectiveColumn ? forms.Perspectives().at(perspective)
                                                           : std::string(),
                   .error = {}},
           .rating = at});
    }
    for (const UnreadRating& unread : person.unread) {
      raters.push_back(
          {.row = {.line = unread.line, .perspective = {}, .error = unread.reason}, .rating = {}});
    }
    std::sort(raters.begin(), raters.end(), [](const RaterEntry& one, const RaterEntry& other) {
      return one.row.line < other.row.line;
    });
    // The forms and the person end with this function, so `use` has to return data of its own.
    return use(person, raters);
  }
  NoPerson(tables, id);
}

}  // namespace

FoundPerson ReadPerson(const InputOptions& tables, std::string_view id) {
  // Messages quote the id as given, without the blanks around it; its NFC form below serves for
  // comparing.
  id = WithoutBlanksAround(id);
  // As the tables compare their ids: an id typed on one system finds one exported by another.
  const std::string wanted = Nfc(id);
  const std::unique_ptr<GroupInput> input = OpenGroupInput(tables);
  IdKey key;
  Person person;
  while (input->Next(person)) {
    if (key.Of(person.source) != wanted) {
      continue;
    }
    // Has to come before the answers are looked at: a person with an error may have none filled
    // in.
    if (!person.error.empty()) {
      std::string message = QuotedId(id) + ": " + person.error;
      // Several rows of the external assessments are several raters: say how to open one.
      if (!tables.selfPath.empty() && person.reason == kNamedMoreThanOnceReason &&
          OtherRowsOf(tables, id) > 1) {
        message +=
            "; with --raters the window lists the person's raters to choose one, and --rater N "
            "opens the Nth of them";
      }
      throw TiralError(message);
    }
    CheckEveryItemAnswered(id, person.seValues, person.feValues);
    // The input is asked for the source while it still stands at this person; reading on would
    // change what the person holds.
    return {person.seValues, person.feValues, input->SourceOf(person)};
  }
  NoPerson(tables, id);
}

std::vector<RaterRow> ListRaters(const InputOptions& tables, std::string_view id) {
  id = WithoutBlanksAround(id);
  return WithRaters(tables, id,
                    [](const RatedPerson& /*person*/, const std::vector<RaterEntry>& raters) {
                      std::vector<RaterRow> rows;
                      rows.reserve(raters.size());
                      // Rows that cannot be opened stay in the list, so a row's place in it plus 1
                      // is the number ReadRater takes.
                      for (const RaterEntry& rater : raters) {
                        rows.push_back(rater.row);
                      }
                      return rows;
                    });
}

FoundPerson ReadRater(const InputOptions& tables, std::string_view id, int rater) {
  id = WithoutBlanksAround(id);
  return WithRaters(
      tables, id, [&](const RatedPerson& person, const std::vector<RaterEntry>& raters) {
        const std::string other = FileNameOf(tables.otherPath);
        // Numbers below 1 are ruled out before the cast, which would turn a negative one into a
        // huge unsigned value. With three raters, 1 to 3 pass and pick raters[0] to raters[2].
        if (rater < 1 || static_cast<std::size_t>(rater) > raters.size()) {
          throw TiralError(QuotedId(id) + " has " + std::to_string(raters.size()) +
                           (raters.size() == 1 ? " rater" : " raters") + " in " + other +
                           "; there is no rater " + std::to_string(rater));
        }
        const RaterEntry& chosen = raters[static_cast<std::size_t>(rater - 1)];
        // An unreadable row keeps its number but has no rating to open, so its own error is told
        // instead.
        if (!chosen.rating) {
          throw TiralError(QuotedId(id) + ": rater " + std::to_string(rater) + " in " + other +
                           ", " + chosen.row.error);
        }
        const AnswerValues& feValues = person.ratings[*chosen.rating].values;
        CheckEveryItemAnswered(id, person.self, feValues);
        return FoundPerson{
            .seValues = person.self,
            .feValues = feValues,
            .source = {.profileFile = std::nullopt,
                       .rows = {{.file = FileNameOf(tables.selfPath), .line = person.line},
                                {.file = other, .line = chosen.row.line}},
                       .id = std::string(id)}};
      });
}

std::vector<std::string> ListPersonIds(const InputOptions& tables) {
  const std::unique_ptr<GroupInput> input = OpenGroupInput(tables);
  std::vector<std::string> ids;
  Person person;
  while (input->Next(person)) {
    // Persons with an error are listed too, as long as they have an id. The text is copied because
    // source is valid just until the next read.
    if (!person.source.empty()) {
      ids.emplace_back(person.source);
    }
  }
  return ids;
}

std::vector<std::string> IdColumnsOf(const std::string& tablePath, TableForm form,
                                     const TableReading& reading) {
  // The reader lives for this one expression, with no id column named, and is not asked for a row.
  return InTable(tablePath, [&] {
    return AnswerTable(tablePath, form, std::nullopt, reading).OtherColumns();
  });
}
