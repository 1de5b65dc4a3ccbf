// The profile reader either stores 72 values in 1..4 with one mark each, or stops at the first
// bad line with its message: the items before it hold their new values and marks, the items
// after it keep theirs. Only the answer cells of the two sheets are written. A profile that
// loads is saved again and the saved file is the 72 values, one per CR LF line, and loads
// back to the same sheets.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "files/integer_text.h"
#include "files/profile_file.h"
#include "files/profile_file_commands.h"
#include "fuzz_input_file.h"
#include "model/answer_coding.h"
#include "model/answer_sheets.h"
#include "model/globals.h"
#include "model/tiral_error.h"
#include "property.h"
#include "reference_lines.h"
#include "support/recording_window.h"

namespace {

// SE before FE is the order of the lines in the file: with 36 items a sheet, line index 0 is SE
// item 1 and index 36 is FE item 1. CheckSaved builds its expected text in this order.
constexpr Assessment kFileOrder[] = {Assessment::SE, Assessment::FE};
constexpr std::size_t kLineCount = std::size_t{2} * kItemCount;
constexpr std::size_t kCellsPerItem = kAnswerCount;

// Values 1..4 spread over the items, with their marks, so a changed item shows.
void PresetSheets() {
  ResetGlobals();
  RecordingWindow scratch;
  for (const Assessment assessment : kFileOrder) {
    for (int item = 1; item <= kItemCount; ++item) {
      // SE item 1 gets 1 + 1 % 4 = 2 and FE item 1 gets 1 + 3 % 4 = 4. Neighbouring items differ,
      // and so do the two sheets at the same item, so a value taken from the wrong place shows.
      ValuesOf(assessment)[item] = 1 + (item + (assessment == Assessment::FE ? 2 : 0)) % 4;
      // The value has to be set first, as this call is told only the sheet and the item. Its cell
      // writes go to a scratch window, apart from those the target counts later.
      ShowItemMarks(assessment, item, scratch);
    }
  }
}

bool MarksMatchValue(Assessment assessment, int item) {
  const int value = ValuesOf(assessment)[item];
  // Goes over all the marks instead of looking up the right one, so a second mark left from an old
  // value fails as well.
  for (int mark = 1; mark <= kAnswerCount; ++mark) {
    const char expected = mark == MarkOfValue(value) ? kMark : kNoMark;
    if (MarksOf(assessment)[item][mark] != expected) {
      return false;
    }
  }
  return true;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void CheckSaved(const std::string& path) {
  const AnswerValues se = SEINT;
  const AnswerValues fe = FEINT;
  SaveProfileFile(path);
  std::string expected;
  for (const Assessment assessment : kFileOrder) {
    for (int item = 1; item <= kItemCount; ++item) {
      expected += std::to_string(ValuesOf(assessment)[item]) + "\r\n";
    }
  }
  Require(ReadBytes(path) == expected, "a saved profile is the 72 values, one per CR LF line");
  // Overwrites both sheets so that the load has to bring the values back; without this the
  // comparison would hold even for a load that did nothing. The copies above keep the values to
  // compare with.
  PresetSheets();
  RecordingWindow window;
  LoadProfileFile(path, window);
  Require(SEINT == se && FEINT == fe, "a saved profile loads back to the same values");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ReferenceLines lines(AsText(data, size));
  PresetSheets();
  const AnswerValues seBefore = SEINT;
  const AnswerValues feBefore = FEINT;
  const AnswerMarks seMarksBefore = SECHAR;
  const AnswerMarks feMarksBefore = FECHAR;

  RecordingWindow window;
  std::optional<std::string> message;
  try {
    LoadProfileFile(WriteFuzzInput(data, size), window);
  } catch (const TiralError& error) {
    message = error.what();
  }

  // The first line that is no answer value decides where the load stops.
  std::size_t stored = 0;
  std::optional<std::string> expectedMessage;
  // Leaves in stored the number of good lines before the first bad one. If the 40th line is bad,
  // stored is 39: the 36 SE items and FE items 1 to 3 are new, FE item 4 and later keep their
  // preset. Lines after the 72nd are not looked at.
  for (; stored < kLineCount; ++stored) {
    const std::string line = lines.Line(stored);
    const std::optional<std::int32_t> value = ParseIntegerText(line);
    if (!value) {
      expectedMessage = "\"" + line + "\" is an invalid integer";
      break;
    }
    if (*value < 1 || *value > kAnswerCount) {
      expectedMessage = "\"" + line + "\" is not an answer value (1..4)";
      break;
    }
  }
  if (expectedMessage) {
    // A quoted line may hold a NUL byte, where the caught message ends. For a line of q, NUL, r
    // the prediction must shrink to the opening quote and the q before the two can be equal.
    expectedMessage = UpToNul(*expectedMessage);
  }
  Require(message == expectedMessage, "the load stops at the first bad line, with its message");

  for (std::size_t index = 0; index < kLineCount; ++index) {
    const Assessment assessment = index < kItemCount ? Assessment::SE : Assessment::FE;
    const int item = static_cast<int>(index % kItemCount) + 1;
    const std::int32_t value = ValuesOf(assessment)[item];
    if (index < stored) {
      Require(value >= 1 && value <= kAnswerCount, "a stored value lies in 1..4");
      Require(value == ParseIntegerText(lines.Line(index)), "a stored value is its line's");
      Require(MarksMatchValue(assessment, item), "a stored value has its one mark");
    } else {
      const AnswerValues& before = assessment == Assessment::SE ? seBefore : feBefore;
      const AnswerMarks& marksBefore = assessment == Assessment::SE ? seMarksBefore : feMarksBefore;
      Require(value == before[item] && MarksOf(assessment)[item] == marksBefore[item],
              "an item after the bad line keeps its value and marks");
    }
  }

  Require(window.writes.size() == kCellsPerItem * stored, "four answer cells per stored item");
  for (std::size_t index = 0; index < window.writes.size(); ++index) {
    const auto& write = window.writes[index];
    // Writes are expected in file order, four in a row for each item: write 147 belongs to line
    // index 147 / 4 = 36, which is FE item 1.
    const std::size_t line = index / kCellsPerItem;
    const Assessment assessment = line < kItemCount ? Assessment::SE : Assessment::FE;
    const int item = static_cast<int>(line % kItemCount) + 1;
    const int mark = MarkOfColumn(write.column);
    Require(write.grid == SheetGrid(assessment) && write.row == item,
            "an item's marks go into its own row of its own sheet");
    Require(mark >= 1 && mark <= kAnswerCount, "marks go into the four answer columns only");
    Require(write.text == std::string(1, MarksOf(assessment)[item][mark]),
            "an answer cell shows its mark");
  }

  if (!message) {
    // Comes last because it overwrites the sheets the checks above read, and only after a full
    // load, when all 72 values come from the input.
    CheckSaved(FuzzOutputPath());
  }
  return 0;
}
