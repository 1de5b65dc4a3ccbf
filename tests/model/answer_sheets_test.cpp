/*
 * Checks how answers get into the two 36-item sheets, SE and FE, and how they leave them again. An
 * item's answer is held twice in global arrays, as a value (SEINT, FEINT) and as four mark
 * characters (SECHAR, FECHAR), and it is shown in four grid cells; the tests compare these so that
 * they cannot drift apart. A RecordingWindow stands in for the real grids and logs the writes in
 * order, so a test can also show that nothing was written. As the arrays are shared by the whole
 * program, the fixtures build on FreshState and its parameterised form.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/answer_sheets.h"
#include "model/globals.h"
#include "model/tiral_error.h"
#include "support/fresh_state.h"

namespace {

// Marks count from 1, so index 0 is left out. The braces build a string of exactly four
// characters, NULs included: marks never set equal std::string(4, '\0'), which is not the same as
// four blanks.
std::string MarksText(const AnswerMarks& marks, int item) {
  const auto& row = marks[item];
  return {row[1], row[2], row[3], row[4]};
}

// Reads the answer cells of one row, columns 2 to 5, in the order of marks 1 to 4, so the result
// can be compared with MarksText directly.
std::string GridMarks(const RecordingWindow& window, Grid grid, int row) {
  std::string text;
  for (int column = 2; column <= 5; ++column) {
    text += window.Cell(grid, column, row);
  }
  return text;
}

using AnswerSheetsTest = FreshState;

// The preset value 2 is also a real answer, so only the marks, still NUL here, tell a preset item
// from one answered "partly".
TEST_F(AnswerSheetsTest, PresetSetsValuesOnly) {
  Preset();
  for (int item = 1; item <= 36; ++item) {
    EXPECT_EQ(SEINT[item], 2);
    EXPECT_EQ(FEINT[item], 2);
    EXPECT_EQ(MarksText(SECHAR, item), std::string(4, '\0'));
  }
  EXPECT_TRUE(window.writes.empty());
}

TEST_F(AnswerSheetsTest, NewProfileMarksEveryItemPartlyAndSaysSo) {
  // One item in each sheet is moved off 2 first, so the loop shows that answers already given are
  // overwritten.
  SEINT[5] = 4;
  FEINT[36] = 1;
  NewProfile(window);
  for (int item = 1; item <= 36; ++item) {
    EXPECT_EQ(SEINT[item], 2);
    EXPECT_EQ(FEINT[item], 2);
    EXPECT_EQ(MarksText(FECHAR, item), "  X ");
    EXPECT_EQ(GridMarks(window, Grid::StringGridSE, item), "  X ");
    EXPECT_EQ(GridMarks(window, Grid::StringGridFE, item), "  X ");
  }
  // SE first, four cells an item, nothing else written.
  ASSERT_EQ(window.writes.size(), 288U);
  // The first and last write are enough to show which sheet comes first; the ASSERT before them
  // keeps front() and back() off an empty log.
  EXPECT_EQ(window.writes.front().grid, Grid::StringGridSE);
  EXPECT_EQ(window.writes.back().grid, Grid::StringGridFE);
  ASSERT_EQ(window.information.size(), 1U);
  EXPECT_EQ(window.information[0],
            "Neues Profil im Arbeitsspeicher angelegt\r\nmit Vorbelegung - Trifft teilweise zu- ");
}

// A sheet typed in and appended is emptied for the next paper sheet; the other sheet stays.
TEST_F(AnswerSheetsTest, ClearSheetEmptiesOneSheetOnly) {
  NewProfile(window);
  // Each sheet gets an answer other than 2 on item 7: the one in FE must go, the one in SE must
  // stay.
  AnswerChoice(Assessment::FE, 2, 7, window);
  AnswerChoice(Assessment::SE, 5, 7, window);
  // NewProfile alone has logged 288 writes; without this the count below would not be that of
  // ClearSheet.
  window.writes.clear();
  ClearSheet(Assessment::FE, window);
  for (int item = 1; item <= 36; ++item) {
    // An emptied item goes back to value 2 but its marks become blanks, which is why
    // AnswersFromMarks reports it as not marked.
    EXPECT_EQ(FEINT[item], 2);
    EXPECT_EQ(MarksText(FECHAR, item), "    ");
    EXPECT_EQ(GridMarks(window, Grid::StringGridFE, item), "    ");
    EXPECT_FALSE(AnswersFromMarks(Assessment::FE).marked[item]);
  }
  EXPECT_EQ(SEINT[7], 1);
  EXPECT_EQ(MarksText(SECHAR, 7), "   X");
  // 36 items of four cells each, all in the FE grid.
  ASSERT_EQ(window.writes.size(), 144U);
  EXPECT_EQ(window.writes.front().grid, Grid::StringGridFE);
  EXPECT_EQ(window.writes.back().grid, Grid::StringGridFE);
}

// Value and mark both follow from the column: the value is 6 - column, the mark stands at place
// column - 1. Column 2 gives 4 and "X   ", column 5 gives 1 and "   X".
struct ChoiceCase {
  const char* name;
  int column;
  int value;
  const char* marks;
};

class AnswerChoiceTest : public FreshStateWithParam<ChoiceCase> {};

TEST_P(AnswerChoiceTest, ColumnGivesValueAndSingleMark) {
  NewProfile(window);
  AnswerChoice(Assessment::FE, GetParam().column, 7, window);
  EXPECT_EQ(FEINT[7], GetParam().value);
  EXPECT_EQ(MarksText(FECHAR, 7), GetParam().marks);
  EXPECT_EQ(GridMarks(window, Grid::StringGridFE, 7), GetParam().marks);
  // The same item of the other sheet keeps what NewProfile gave it, so a choice written to the
  // wrong sheet would show.
  EXPECT_EQ(SEINT[7], 2);
  EXPECT_EQ(MarksText(SECHAR, 7), "  X ");
}

INSTANTIATE_TEST_SUITE_P(Columns, AnswerChoiceTest,
                         testing::Values(ChoiceCase{"TrifftVollZu", 2, 4, "X   "},
                                         ChoiceCase{"TrifftZu", 3, 3, " X  "},
                                         ChoiceCase{"TrifftTeilweiseZu", 4, 2, "  X "},
                                         ChoiceCase{"TrifftNichtZu", 5, 1, "   X"}),
                         [](const auto& info) { return info.param.name; });

struct IgnoredCase {
  const char* name;
  int column;
  int row;
};

// Answers lie in columns 2 to 5 of rows 1 to 36; the cases fall on each side of that block. Row
// 37, for one, has no item behind it.
class IgnoredChoiceTest : public FreshStateWithParam<IgnoredCase> {};

TEST_P(IgnoredChoiceTest, ChangesNothing) {
  Preset();
  const AnswerValues valuesBefore = SEINT;
  const AnswerMarks marksBefore = SECHAR;
  AnswerChoice(Assessment::SE, GetParam().column, GetParam().row, window);
  EXPECT_EQ(SEINT, valuesBefore);
  EXPECT_EQ(SECHAR, marksBefore);
  EXPECT_TRUE(window.writes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cells, IgnoredChoiceTest,
    testing::Values(IgnoredCase{"CreationCell", 0, 0}, IgnoredCase{"CaptionRow", 3, 0},
                    IgnoredCase{"NumberColumn", 0, 5}, IgnoredCase{"WordingColumn", 1, 5},
                    IgnoredCase{"BelowTheGrid", 3, 37}, IgnoredCase{"RightOfTheGrid", 6, 5}),
    [](const auto& info) { return info.param.name; });

TEST_F(AnswerSheetsTest, DraggingDownOneColumnAnswersEveryItemPassed) {
  NewProfile(window);
  for (int row = 3; row <= 9; ++row) {
    AnswerChoice(Assessment::SE, 3, row, window);
  }
  for (int item = 1; item <= 36; ++item) {
    EXPECT_EQ(SEINT[item], item >= 3 && item <= 9 ? 3 : 2) << "item " << item;
  }
}

// Choosing a marked answer again does not take it away, and its four cells are written once more
// rather than skipped.
TEST_F(AnswerSheetsTest, ChoosingTheMarkedAnswerAgainRewritesTheSameState) {
  NewProfile(window);
  AnswerChoice(Assessment::SE, 2, 1, window);
  window.writes.clear();
  AnswerChoice(Assessment::SE, 2, 1, window);
  EXPECT_EQ(SEINT[1], 4);
  EXPECT_EQ(MarksText(SECHAR, 1), "X   ");
  EXPECT_EQ(window.writes.size(), 4U);
}

// Only the values 1 to 4 have a column. The refusal must come before the first change, so that
// neither marks nor grid are left half written.
TEST_F(AnswerSheetsTest, ShowItemMarksRefusesAValueWithoutAColumn) {
  SEINT[3] = 5;
  EXPECT_THROW(ShowItemMarks(Assessment::SE, 3, window), TiralError);
  EXPECT_EQ(MarksText(SECHAR, 3), std::string(4, '\0'));
  EXPECT_TRUE(window.writes.empty());
}

// Each way an answer gets into a sheet, taken after the preset as at start-up.
struct ChangeCase {
  const char* name;
  void (*change)(RecordingWindow& window);
  bool changed;
};

class AnswersChangedTest : public FreshStateWithParam<ChangeCase> {};

// The cases part values from marks: PartlyMarkedOnly changes marks while the value stays 2,
// ExternalValueOnly changes a value and no mark. A snapshot that kept only one of the two would
// miss one of them.
TEST_P(AnswersChangedTest, SinceTheSnapshot) {
  Preset();
  const AnswerSnapshot snapshot = TakeAnswerSnapshot();
  GetParam().change(window);
  EXPECT_EQ(AnswersChangedSince(snapshot), GetParam().changed);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AnswersChangedTest,
    testing::Values(
        ChangeCase{"Nothing", [](RecordingWindow&) {}, false},
        ChangeCase{"ClickOutsideTheAnswers",
                   [](RecordingWindow& window) { AnswerChoice(Assessment::SE, 1, 4, window); },
                   false},
        // The value stays 2, only the marks appear.
        ChangeCase{"NewProfile", [](RecordingWindow& window) { NewProfile(window); }, true},
        ChangeCase{"PartlyMarkedOnly",
                   [](RecordingWindow& window) { AnswerChoice(Assessment::FE, 4, 36, window); },
                   true},
        ChangeCase{"SelfAssessmentAnswer",
                   [](RecordingWindow& window) { AnswerChoice(Assessment::SE, 2, 1, window); },
                   true},
        ChangeCase{"ExternalValueOnly", [](RecordingWindow&) { FEINT[36] = 3; }, true},
        ChangeCase{"PresetAgain", [](RecordingWindow&) { Preset(); }, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(AnswerSheetsTest, AnswersChangedBackCountAsUnchanged) {
  // Starting from marked items matters: after Preset alone, choosing column 4 would leave "  X "
  // where NULs had been, and the sheet would count as changed. Here item 9 goes from 2 to 4 and
  // back, marks included.
  NewProfile(window);
  const AnswerSnapshot snapshot = TakeAnswerSnapshot();
  AnswerChoice(Assessment::SE, 2, 9, window);
  EXPECT_TRUE(AnswersChangedSince(snapshot));
  AnswerChoice(Assessment::SE, 4, 9, window);
  EXPECT_FALSE(AnswersChangedSince(snapshot));
}

}  // namespace
