#include "inputs/person_lookup.h"

#include <memory>

#include "inputs/by_id.h"
#include "inputs/group_input.h"
#include "model/file_name.h"
#include "model/tiral_error.h"
#include "tables/answer_table.h"
#include "tables/blanks.h"
#include "tables/id_text.h"
#include "tables/in_table.h"

FoundPerson ReadPerson(const InputOptions& tables, std::string_view id) {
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
    if (!person.error.empty()) {
      throw TiralError(QuotedId(id) + ": " + person.error);
    }
    // The window's sheets hold an answer for every item.
    for (const AnswerValues* values : {&person.seValues, &person.feValues}) {
      for (int item = 1; item <= kItemCount; ++item) {
        if ((*values)[item] == kUnanswered) {
          throw TiralError(QuotedId(id) + ": " +
                           std::string(values == &person.seValues ? "SE" : "FE") +
                           std::to_string(item) +
                           " has no answer, and the window needs an answer to every item");
        }
      }
    }
    return {person.seValues, person.feValues, input->SourceOf(person)};
  }
  const std::string& table = tables.tablePath.empty() ? tables.selfPath : tables.tablePath;
  throw TiralError("No person " + QuotedId(id) + " in " + FileNameOf(table));
}

std::vector<std::string> ListPersonIds(const InputOptions& tables) {
  const std::unique_ptr<GroupInput> input = OpenGroupInput(tables);
  std::vector<std::string> ids;
  Person person;
  while (input->Next(person)) {
    if (!person.source.empty()) {
      ids.emplace_back(person.source);
    }
  }
  return ids;
}

std::vector<std::string> IdColumnsOf(const std::string& tablePath, TableForm form,
                                     const TableReading& reading) {
  return InTable(tablePath, [&] {
    return AnswerTable(tablePath, form, std::nullopt, reading).OtherColumns();
  });
}
