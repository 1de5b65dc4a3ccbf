// The same group, written as a survey tool might export it, is read alike in every layout:
// positionally (id, then SE 1..36 and FE 1..36), by header names in any order among columns
// the reader must ignore (with any of the allowed spellings, answers as values or captions,
// the id column named and not first), and as two forms joined on the id. Each row is accepted
// or refused in all of them, and an accepted row has the same answers. The fuzzer chooses the
// group, the cells (also texts that are no answer at all), the delimiter and every spelling.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "fuzz_input_file.h"
#include "inputs/joined_forms.h"
#include "inputs/survey_table.h"
#include "model/captions.h"
#include "model/tiral_error.h"
#include "property.h"
#include "tables/csv_field.h"

namespace {

constexpr char kDelimiters[] = {',', ';', '\t'};
constexpr int kMostPeople = 6;
const std::string kIdName = "Kennung";

struct Written {
  std::string id;
  std::vector<std::string> cells;  // SE 1..36, then FE 1..36, as written
};

struct Read {
  std::string id;
  bool accepted = false;
  AnswerValues se;
  AnswerValues fe;

  bool operator==(const Read&) const = default;
};

// Fuzzed text as a survey tool writes it: UTF-8 (bytes that are none stop the reading of a
// whole table, which is not what the layouts are compared on), here ASCII.
std::string Text(FuzzedDataProvider& input, std::size_t longest) {
  std::string text = input.ConsumeRandomLengthString(longest);
  for (char& byte : text) {
    byte = static_cast<char>(byte & 0x7F);
  }
  return text;
}

std::string Cell(FuzzedDataProvider& input) {
  const int value = input.ConsumeIntegralInRange(1, kAnswerCount);
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return std::to_string(value);
    case 1:
      return std::string(AnswerCaption(value));
    case 2:
      return std::string(input.ConsumeIntegralInRange(0, 2), ' ') +
             std::string(AnswerCaption(value)) +
             std::string(input.ConsumeIntegralInRange(0, 2), ' ');
    default:
      return Text(input, 12);
  }
}

// Letters ("SE", "FE", "item") and the item number in one of the allowed spellings.
std::string SpeltName(FuzzedDataProvider& input, const std::string& letters, int item) {
  std::string name = letters;
  for (char& letter : name) {
    if (input.ConsumeBool()) {
      letter = static_cast<char>(letter ^ ('a' - 'A'));  // the other case
    }
  }
  const char separators[] = {'_', '.', '-', ' '};
  if (!letters.empty() && input.ConsumeBool()) {
    name.push_back(separators[input.ConsumeIntegralInRange(0, 3)]);
  }
  name += std::string(input.ConsumeIntegralInRange(0, 2), '0') + std::to_string(item);
  return std::string(input.ConsumeIntegralInRange(0, 1), ' ') + name;
}

// A column the reader must ignore: its name starts with a letter no answer name starts with.
std::string OtherName(FuzzedDataProvider& input) {
  return "x" + Text(input, 8);
}

void AppendRow(std::string& text, const std::vector<std::string>& fields, char delimiter) {
  for (std::size_t at = 0; at < fields.size(); ++at) {
    if (at > 0) {
      text.push_back(delimiter);
    }
    AppendCsvField(text, fields[at], delimiter);
  }
  text += "\r\n";
}

const std::string& ScratchPath(int index) {
  static std::vector<std::string> paths;
  if (paths.empty()) {
    for (const char* suffix : {".plain", ".named", ".self", ".other"}) {
      paths.push_back(FuzzOutputPath() + suffix);
    }
    Require(std::atexit([] {
              for (const std::string& path : paths) {
                static_cast<void>(std::remove(path.c_str()));
              }
            }) == 0,
            "the scratch files are removed at exit");
  }
  return paths[static_cast<std::size_t>(index)];
}

const std::string& Write(int index, const std::string& text) {
  const std::string& path = ScratchPath(index);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path;
}

template <typename Persons>
std::vector<Read> ReadAll(Persons& persons) {
  std::vector<Read> rows;
  Person person;
  while (persons.Next(person)) {
    const bool accepted = person.error.empty();
    rows.push_back({std::string(person.source), accepted,
                    accepted ? person.seValues : AnswerValues{},
                    accepted ? person.feValues : AnswerValues{}});
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const char delimiter = kDelimiters[input.ConsumeIntegralInRange(0, 2)];
  // A table of no rows says that it is empty (tests/tables); here every table has some.
  std::vector<Written> group(input.ConsumeIntegralInRange(1, kMostPeople));
  for (std::size_t at = 0; at < group.size(); ++at) {
    // Ids differ, so the two forms join one to one.
    group[at].id = Text(input, 6) + "#" + std::to_string(at);
    for (int cell = 0; cell < 2 * kItemCount; ++cell) {
      group[at].cells.push_back(Cell(input));
    }
  }

  // Positional: header names that are no answer names.
  std::string plain;
  std::vector<std::string> header{"Nummer"};
  for (int column = 1; column <= 2 * kItemCount; ++column) {
    header.push_back("x" + std::to_string(column));
  }
  AppendRow(plain, header, delimiter);
  for (const Written& person : group) {
    std::vector<std::string> row{person.id};
    row.insert(row.end(), person.cells.begin(), person.cells.end());
    AppendRow(plain, row, delimiter);
  }

  // By name: the answers and the id among ignored columns, in an order the fuzzer chooses.
  struct Column {
    std::string name;
    int source;  // -1: the id, -2: an ignored column, else the index into the cells
  };
  std::vector<Column> columns;
  columns.reserve(std::size_t{2} * kItemCount + 4);
  for (int cell = 0; cell < 2 * kItemCount; ++cell) {
    columns.push_back(
        {SpeltName(input, cell < kItemCount ? "SE" : "FE", 1 + cell % kItemCount), cell});
  }
  columns.push_back({kIdName, -1});
  for (int extra = input.ConsumeIntegralInRange(0, 3); extra > 0; --extra) {
    columns.push_back({OtherName(input), -2});
  }
  std::shuffle(columns.begin(), columns.end(),
               std::minstd_rand(input.ConsumeIntegral<std::uint32_t>()));
  std::string named;
  header.clear();
  for (const Column& column : columns) {
    header.push_back(column.name);
  }
  AppendRow(named, header, delimiter);
  for (const Written& person : group) {
    std::vector<std::string> row;
    row.reserve(columns.size());
    for (const Column& column : columns) {
      row.push_back(column.source == -1   ? person.id
                    : column.source == -2 ? std::string("frei")
                                          : person.cells[static_cast<std::size_t>(column.source)]);
    }
    AppendRow(named, row, delimiter);
  }

  // Two forms: the id first, then the items as 1..36, item1.. or the assessment's letters; the
  // external assessments in an order of their own.
  std::string forms[2];
  for (int form = 0; form < 2; ++form) {
    header = {kIdName};
    const int style = input.ConsumeIntegralInRange(0, 2);
    for (int item = 1; item <= kItemCount; ++item) {
      header.push_back(style == 0   ? std::to_string(item)
                       : style == 1 ? SpeltName(input, "item", item)
                                    : SpeltName(input, form == 0 ? "SE" : "FE", item));
    }
    AppendRow(forms[form], header, delimiter);
  }
  std::vector<std::size_t> otherOrder(group.size());
  for (std::size_t at = 0; at < otherOrder.size(); ++at) {
    otherOrder[at] = at;
  }
  std::shuffle(otherOrder.begin(), otherOrder.end(),
               std::minstd_rand(input.ConsumeIntegral<std::uint32_t>()));
  for (int form = 0; form < 2; ++form) {
    for (std::size_t at = 0; at < group.size(); ++at) {
      const Written& person = group[form == 0 ? at : otherOrder[at]];
      std::vector<std::string> row{person.id};
      const auto first = person.cells.begin() + (form == 0 ? 0 : kItemCount);
      row.insert(row.end(), first, first + kItemCount);
      AppendRow(forms[form], row, delimiter);
    }
  }

  SurveyTable plainTable(Write(0, plain), std::nullopt);
  const std::vector<Read> expected = ReadAll(plainTable);
  Require(expected.size() == group.size(), "the positional table has a row per person");

  SurveyTable namedTable(Write(1, named), kIdName);
  Require(ReadAll(namedTable) == expected, "the table by header names reads as the positional one");

  JoinedForms joined(Write(2, forms[0]), Write(3, forms[1]), kIdName);
  Require(ReadAll(joined) == expected, "the two forms joined read as the positional table");
  return 0;
}
