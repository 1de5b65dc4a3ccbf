// Two forms with several raters per person, as the fuzzer writes them: self-assessments for
// some ids, raters' rows for some (also for ids without a self-assessment), each rater's
// perspective in any spelling (letter case, blanks around it, empty), some rows unreadable, the
// raters' rows in any order. The join must give every id once, every readable rating to its
// person with the perspective it was written with (told apart without case and blanks), every
// unreadable one counted as left out, and the right error to a person missing from one form.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input_file.h"
#include "inputs/rated_forms.h"
#include "model/tiral_error.h"
#include "property.h"
#include "tables/case_folding.h"

namespace {

// No two of these are equal when case is ignored, so only spellings of the same name may be
// joined. None holds a comma, so they go into the table without quoting.
constexpr const char* kPerspectives[] = {"Vorgesetzte/r", "Kolleg/in", "Mitarbeiter/in", "b"};

// One row of the raters' table, kept as the expectation for the join. A row that is not readable
// gets "x" in every item, any other row the same answer in every item.
struct Rater {
  std::string id;
  std::string perspective;  // as written
  bool readable = true;
  int answer = 1;
};

// Draws one flag per character and raises only a to z, then puts no blank or one blank on each
// side: "Kolleg/in" may become " KoLLeg/iN". Case folding and trimming must lead back to the same
// name.
std::string Spelt(FuzzedDataProvider& input, std::string name) {
  for (char& letter : name) {
    if (input.ConsumeBool() && letter >= 'a' && letter <= 'z') {
      letter = static_cast<char>(letter - 'a' + 'A');
    }
  }
  return std::string(input.ConsumeIntegralInRange(0, 1), ' ') + name +
         std::string(input.ConsumeIntegralInRange(0, 1), ' ');
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? ""
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

const std::string& Write(const std::string& suffix, const std::string& text) {
  // Keeps one path per suffix for the whole run. Map entries stay where they are when others are
  // added, so the returned reference is still good after a second call in the same expression.
  static std::map<std::string, std::string> paths;
  auto [entry, added] = paths.try_emplace(suffix, FuzzOutputPath() + suffix);
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before its path is handed out.
  std::ofstream(entry->second, std::ios::binary | std::ios::trunc) << text;
  return entry->second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int persons = input.ConsumeIntegralInRange(0, 6);
  std::vector<std::string> selfIds;
  std::vector<Rater> raters;
  // The two ids past persons get no self-assessment, whatever the input says, so they can come
  // only from raters' rows. With persons at 0 the self table has no rows at all.
  for (int person = 0; person < persons + 2; ++person) {
    const std::string id = "p" + std::to_string(person);
    if (person < persons && input.ConsumeBool()) {
      selfIds.push_back(id);
    }
    for (int rater = input.ConsumeIntegralInRange(0, 4); rater > 0; --rater) {
      const bool empty = input.ConsumeIntegralInRange(0, 9) == 0;
      raters.push_back({id,
                        empty ? std::string(" ")
                              : Spelt(input, kPerspectives[input.ConsumeIntegralInRange(0, 3)]),
                        input.ConsumeIntegralInRange(0, 5) != 0,
                        input.ConsumeIntegralInRange(1, 4)});
    }
  }
  // The seed comes from the input, so a recorded crash replays with the same row order.
  std::shuffle(raters.begin(), raters.end(),
               std::minstd_rand(input.ConsumeIntegral<std::uint32_t>()));

  std::string self = "id";
  for (int item = 1; item <= kItemCount; ++item) {
    self += ",SE" + std::to_string(item);
  }
  self += "\n";
  for (const std::string& id : selfIds) {
    self += id;
    for (int item = 1; item <= kItemCount; ++item) {
      self += ",2";
    }
    self += "\n";
  }
  std::string other = "id,Rolle";
  for (int item = 1; item <= kItemCount; ++item) {
    other += ",FE" + std::to_string(item);
  }
  other += "\n";
  for (const Rater& rater : raters) {
    other += rater.id + "," + rater.perspective;
    for (int item = 1; item <= kItemCount; ++item) {
      other += "," + (rater.readable ? std::to_string(rater.answer) : std::string("x"));
    }
    other += "\n";
  }

  // Either table without rows must make the constructor throw. The handler returns, so the failing
  // check after it is reached only when the constructor accepted the empty table.
  if (selfIds.empty() || raters.empty()) {
    try {
      RatedForms empty(Write(".self", self), Write(".other", other), std::string("id"),
                       std::string("Rolle"), {});
    } catch (const TiralError& error) {
      Require(std::string_view(error.what())
                  .ends_with(": the table is empty: it has no rows below its header row"),
              "a table without rows says that it is empty");
      return 0;
    }
    Require(false, "a table without rows is refused");
  }
  RatedForms forms(Write(".self", self), Write(".other", other), std::string("id"),
                   std::string("Rolle"), {});
  std::map<std::string, int> seen;
  RatedPerson person;
  while (forms.Next(person)) {
    const std::string id(person.source);
    Require(++seen[id] == 1, "every id is one person");
    const bool hasSelf = std::find(selfIds.begin(), selfIds.end(), id) != selfIds.end();
    std::vector<const Rater*> rows;
    for (const Rater& rater : raters) {
      if (rater.id == id) {
        rows.push_back(&rater);
      }
    }
    // An id without a self-assessment is judged before its rows are counted, because each of the
    // two cases has its own message and ends the checks for that person.
    if (!hasSelf) {
      Require(person.error == "\"" + id + "\" has no self-assessment",
              "a person among the raters only has no self-assessment");
      continue;
    }
    if (rows.empty()) {
      Require(person.error == "\"" + id + "\" has no external assessment",
              "a person without raters has no external assessment");
      continue;
    }
    Require(person.error.empty(), "a person with both forms is joined");
    std::size_t readable = 0;
    for (const Rater* row : rows) {
      // Both conditions are needed: a row with good answers but a blank perspective counts as left
      // out too. Three rows, one with "x" and one with a blank perspective, give one rating and
      // two unread.
      readable += row->readable && !Trimmed(row->perspective).empty() ? 1 : 0;
    }
    Require(person.ratings.size() == readable, "every readable rating is counted");
    Require(person.unread.size() == rows.size() - readable, "every other rating is left out");
    // In file order the person's readable rows and ratings correspond one to one.
    std::size_t next = 0;
    // The counter moves on readable rows only: with rows good, bad, good the ratings at 0 and 1
    // belong to the first and third row. This relies on rows holding the shuffled file order,
    // which the loop over raters above gives.
    for (const Rater* row : rows) {
      if (!row->readable || Trimmed(row->perspective).empty()) {
        continue;
      }
      const Rating& rating = person.ratings.at(next++);
      const std::string& name =
          forms.Perspectives().at(static_cast<std::size_t>(rating.perspective));
      // Raters of one perspective may have spelt it differently while the rating points to a
      // single listed name, so both sides are folded and the written one is trimmed first.
      Require(CaseFolded(name) == CaseFolded(Trimmed(row->perspective)),
              "a rating keeps the perspective it was written with");
      // Every item of a row was written with the same answer, so item 1 speaks for the row.
      Require(rating.values[1] == row->answer, "a rating keeps its answers");
    }
  }
  // The loop above shows that no id comes twice; these two show that none is missing, whichever
  // table it came from.
  for (const std::string& id : selfIds) {
    Require(seen.contains(id), "every self-assessment is a person");
  }
  for (const Rater& rater : raters) {
    Require(seen.contains(rater.id), "every rated id is a person");
  }
  return 0;
}
