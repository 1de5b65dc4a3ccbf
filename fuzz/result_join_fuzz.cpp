// Two result tables of tiral-score as the fuzzer writes them, joined on their source: ids from a
// small set (some in two Unicode spellings of one name, some with blanks around them), rows in
// any order, some ids twice, sums empty, whole or real, error rows, the columns in any order
// with others between them, comma or semicolon tables; or the bytes of two tables as they come.
// The join must refuse exactly the tables that name an id twice, and otherwise hand out every id
// of either table once, in the byte order of the ids in NFC, with the figures its rows hold.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input_file.h"
#include "inputs/result_join.h"
#include "model/tiral_error.h"
#include "property.h"
#include "tables/nfc.h"
#include "tables/result_table.h"

namespace {

// "Jürgen" composed and decomposed, and ids that sort apart by their bytes.
constexpr const char* kIds[] = {"A", "B", "a", "J\xc3\xbcrgen", "Ju\xcc\x88rgen", "10", "9", "Z z"};

struct Row {
  std::string id;
  std::vector<std::optional<double>> sums;  // se 1..6, fe 1..6
  std::string error;
};

std::string NumberText(double value, char decimal) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') {
    text.pop_back();
  }
  if (decimal == ',') {
    std::replace(text.begin(), text.end(), '.', ',');
  }
  return text;
}

const std::string& Write(const std::string& suffix, const std::string& text) {
  static std::map<std::string, std::string> paths;
  auto [entry, added] = paths.try_emplace(suffix, FuzzOutputPath() + suffix);
  std::ofstream(entry->second, std::ios::binary | std::ios::trunc) << text;
  return entry->second;
}

// A table of `rows` with the needed columns and others, in an order the input chooses.
std::string TableText(FuzzedDataProvider& input, const std::vector<Row>& rows, bool raters) {
  std::vector<std::string> names{"source", "r", "agreement_percent", "error", "se_band_1", "x"};
  for (const char* sheet : {"se", "fe"}) {
    for (int scale = 1; scale <= 6; ++scale) {
      names.push_back(std::string(sheet) + "_sum_" + std::to_string(scale));
    }
  }
  if (raters) {
    names.emplace_back("n_raters");
  }
  for (std::size_t at = names.size(); at > 1; --at) {
    std::swap(names[at - 1], names[input.ConsumeIntegralInRange<std::size_t>(0, at - 1)]);
  }
  const char delimiter = input.ConsumeBool() ? ',' : ';';
  const char decimal = delimiter == ';' ? ',' : '.';
  std::string text;
  for (std::size_t at = 0; at < names.size(); ++at) {
    text += (at == 0 ? "" : std::string(1, delimiter)) + names[at];
  }
  text += input.ConsumeBool() ? "\r\n" : "\n";
  for (const Row& row : rows) {
    for (std::size_t at = 0; at < names.size(); ++at) {
      std::string field;
      const std::string& name = names[at];
      if (name == "source") {
        field = std::string(input.ConsumeIntegralInRange(0, 1), ' ') + row.id;
      } else if (name == "error") {
        field = row.error;
      } else if (name == "n_raters") {
        field = "3";
      } else if (name.find("_sum_") != std::string::npos) {
        const int sheet = name[0] == 's' ? 0 : 6;
        const auto& sum = row.sums[static_cast<std::size_t>(sheet + name.back() - '1')];
        field = sum ? NumberText(*sum, decimal) : "";
      } else if (name == "x") {
        field = "\"a" + std::string(1, delimiter) + "b\"";
      }
      text += (at == 0 ? "" : std::string(1, delimiter)) + field;
    }
    text += "\n";
  }
  return text;
}

std::vector<Row> RowsOf(FuzzedDataProvider& input) {
  std::vector<Row> rows(input.ConsumeIntegralInRange<std::size_t>(0, 10));
  for (Row& row : rows) {
    row.id = kIds[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kIds) - 1)];
    for (int at = 0; at < 12; ++at) {
      row.sums.push_back(input.ConsumeBool()
                             ? std::optional<double>(input.ConsumeIntegralInRange(0, 160) / 4.0)
                             : std::nullopt);
    }
    if (input.ConsumeBool()) {
      row.error = "broken";
    }
  }
  return rows;
}

void CheckStructured(FuzzedDataProvider& input) {
  const bool raters = input.ConsumeBool();
  const std::vector<Row> earlier = RowsOf(input);
  const std::vector<Row> later = RowsOf(input);
  const std::string& earlierPath = Write("-earlier.csv", TableText(input, earlier, raters));
  const std::string& laterPath = Write("-later.csv", TableText(input, later, raters));
  const auto byKey = [](const std::vector<Row>& rows, bool& twice) {
    std::map<std::string, const Row*> keyed;
    for (const Row& row : rows) {
      twice = !keyed.emplace(Nfc(row.id), &row).second || twice;
    }
    return keyed;
  };
  bool twice = false;
  const auto earlierRows = byKey(earlier, twice);
  const auto laterRows = byKey(later, twice);
  const auto sorted = [](const std::vector<Row>& rows) {
    return std::ranges::is_sorted(rows, {}, [](const Row& row) { return Nfc(row.id); });
  };
  // Read once, taken as sorted, or with the sources read first.
  const bool sourcesFirst = input.ConsumeBool();
  std::optional<ResultJoin> join;
  try {
    join.emplace(earlierPath, laterPath, sourcesFirst);
  } catch (const TiralError&) {
    Require(twice, "tables without an id twice are joined");
    return;
  }
  Require(!twice || !sourcesFirst, "an id named twice in a table is refused");
  std::set<std::string> keys;
  for (const auto* rows : {&earlierRows, &laterRows}) {
    for (const auto& [key, row] : *rows) {
      keys.insert(key);
    }
  }
  const auto same = [](const ResultRow* got, const auto& rows, const std::string& key) {
    const auto found = rows.find(key);
    if (found == rows.end() || got == nullptr) {
      return (found == rows.end()) == (got == nullptr);
    }
    const Row& row = *found->second;
    for (int scale = 1; scale <= 6; ++scale) {
      if (got->se[scale] != row.sums[static_cast<std::size_t>(scale - 1)] ||
          got->fe[scale] != row.sums[static_cast<std::size_t>(scale + 5)]) {
        return false;
      }
    }
    return got->error == row.error;
  };
  // Taken as sorted, the persons before a row out of order are no result: each is checked once
  // the run is through.
  std::vector<std::string> handedOut;
  bool rowsAsWritten = true;
  ResultJoin::Person person;
  for (;;) {
    try {
      if (!join->Next(person)) {
        break;
      }
    } catch (const ResultJoin::OutOfOrder&) {
      Require(!sourcesFirst && (!sorted(earlier) || !sorted(later)),
              "only tables taken as sorted, and out of order, are out of order");
      return;
    } catch (const TiralError&) {
      Require(!sourcesFirst && twice, "a sorted table with an id twice is refused as it is read");
      return;
    }
    const std::string key = Nfc(person.source);
    handedOut.push_back(key);
    rowsAsWritten = rowsAsWritten && same(person.earlier, earlierRows, key) &&
                    same(person.later, laterRows, key);
  }
  Require(!twice, "an id named twice in a table is refused");
  Require(std::ranges::equal(handedOut, keys),
          "every id handed out once, in the byte order of the ids in NFC");
  Require(rowsAsWritten, "each person with the rows its tables hold, and their figures");
}

// What a row of a table gives, to compare a row held or read again with the row read in order.
std::string RowText(const ResultRow& row) {
  std::string text = std::string(row.source) + "|" + std::to_string(row.line) + "|";
  const auto figure = [&](const std::optional<double>& value) {
    text += value ? std::to_string(*value) : std::string("-");
    text += "|";
  };
  for (int scale = 1; scale <= 6; ++scale) {
    figure(row.se[scale]);
    figure(row.fe[scale]);
  }
  figure(row.raters);
  figure(row.r);
  figure(row.agreement);
  return text + std::string(row.error) + "|" + std::string(row.normGroup);
}

// The rows of a table read in order, by their ids in NFC.
std::map<std::string, std::string> RowsInOrder(const std::string& path) {
  std::map<std::string, std::string> rows;
  ResultTable table(path);
  ResultRow row;
  while (table.Next(row)) {
    if (!row.source.empty()) {
      rows.emplace(Nfc(row.source), RowText(row));
    }
  }
  return rows;
}

// Any bytes: refused with a message, or persons in rising order of their ids, each with what its
// rows give read in order (whether the tables are read side by side, held, or read again row by
// row where each stands).
void CheckBytes(FuzzedDataProvider& input) {
  const std::string first = input.ConsumeRandomLengthString(4000);
  const std::string second = input.ConsumeRemainingBytesAsString();
  const std::string& earlierPath = Write("-earlier.csv", first);
  const std::string& laterPath = Write("-later.csv", second);
  try {
    ResultJoin join(earlierPath, laterPath);
    const std::map<std::string, std::string> earlierRows = RowsInOrder(earlierPath);
    const std::map<std::string, std::string> laterRows = RowsInOrder(laterPath);
    const auto same = [](const ResultRow* got, const std::map<std::string, std::string>& rows,
                         const std::string& key) {
      const auto found = rows.find(key);
      return got == nullptr ? found == rows.end()
                            : found != rows.end() && found->second == RowText(*got);
    };
    ResultJoin::Person person;
    std::optional<std::string> previous;
    while (join.Next(person)) {
      const std::string key = Nfc(person.source);
      Require(!previous || *previous < key, "ids rise");
      Require(person.earlier != nullptr || person.later != nullptr, "a person of a table");
      Require(same(person.earlier, earlierRows, key) && same(person.later, laterRows, key),
              "each person with what its rows give read in order");
      previous = key;
    }
  } catch (const TiralError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  if (input.ConsumeBool()) {
    CheckStructured(input);
  } else {
    CheckBytes(input);
  }
  return 0;
}
