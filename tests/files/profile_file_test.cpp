#include "files/profile_file.h"
#include "files/profile_file_commands.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "model/answer_coding.h"
#include "model/answer_sheets.h"
#include "model/globals.h"
#include "model/tiral_error.h"
#include "support/error_message.h"
#include "support/fresh_state.h"
#include "temp_folder.h"
#include "writer_lock.h"

namespace {

// The same value on all 72 lines, as a profile file of this tool holds it.
std::string UniformProfile(const char* value) {
  std::string text;
  for (int line = 0; line < 72; ++line) {
    text.append(value).append("\r\n");
  }
  return text;
}

// The answer column (2..5) whose cell shows the X of an item, or 0.
int MarkedColumn(const RecordingWindow& window, Grid grid, int item) {
  for (int column = 2; column <= 5; ++column) {
    if (window.Cell(grid, column, item) == "X") {
      return column;
    }
  }
  return 0;
}

class ProfileFileTest : public FreshState {
 protected:
  // Runs before each test body, so the expectations of an untouched answer can be written as 2.
  ProfileFileTest() { Preset(); }

  TempFolder folder;
};

TEST_F(ProfileFileTest, SavesSeventyTwoValuesWithCrLf) {
  SEINT[1] = 4;
  FEINT[36] = 1;
  const std::string path = folder.PathOf("profile.txt");
  SaveProfileFile(path);
  std::string expected = UniformProfile("2");
  expected[0] = '4';
  expected[expected.size() - 3] = '1';
  EXPECT_EQ(ReadBytes(path), expected);
  // The folder must hold the profile alone, so a save that left a helper file beside it would fail
  // here.
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"profile.txt"});
}

TEST_F(ProfileFileTest, SavedProfileComesBackAfterNewProfile) {
  for (int item = 1; item <= 36; ++item) {
    // The columns run 3, 4, 5, 2 for SE and 4, 3, 2, 5 for FE. They differ for every item, so
    // mixing up the two sheets can't go unnoticed.
    AnswerChoice(Assessment::SE, 2 + item % 4, item, window);
    AnswerChoice(Assessment::FE, 5 - item % 4, item, window);
  }
  // Copies taken before NewProfile resets the globals; the reload is compared with them.
  const AnswerValues se = SEINT;
  const AnswerValues fe = FEINT;
  window.fileAnswers.emplace_back(folder.PathOf("round trip.txt"));
  EXPECT_TRUE(SaveProfileCommand(window));
  NewProfile(window);
  // Drops the recorded cells, so that the marks found below can only come from the load.
  window.cells.clear();

  window.fileAnswers.emplace_back(folder.PathOf("round trip.txt"));
  EXPECT_TRUE(OpenProfileCommand(window));
  EXPECT_EQ(window.dialogs,
            (std::vector<FileDialogKind>{FileDialogKind::Save, FileDialogKind::Open}));
  EXPECT_EQ(SEINT, se);
  EXPECT_EQ(FEINT, fe);
  for (int item = 1; item <= 36; ++item) {
    EXPECT_EQ(MarkedColumn(window, Grid::StringGridSE, item), 2 + item % 4) << item;
    EXPECT_EQ(MarkedColumn(window, Grid::StringGridFE, item), 5 - item % 4) << item;
    // The index into SECHAR is one less than the grid column: item 1 is marked in column 3 and has
    // its X at index 2.
    EXPECT_EQ(SECHAR[item][1 + item % 4], 'X');
  }
}

TEST_F(ProfileFileTest, OpenedFileCanBeSavedAgainAtOnce) {
  const std::string path = folder.Write("profile.txt", UniformProfile("3"));
  LoadProfileFile(path, window);
  // Goes to the path just read, so a load that kept the file open in a way that blocks writing
  // would show here.
  EXPECT_NO_THROW(SaveProfileFile(path));
  EXPECT_EQ(ReadBytes(path), UniformProfile("3"));
}

TEST_F(ProfileFileTest, InvalidLine37ReplacesOnlyTheSelfAssessment) {
  EXPECT_FAILS_WITH(LoadProfileFile(Fixture("profile_abc_line37.txt"), window),
                    "\"abc\" is an invalid integer");
  for (int item = 1; item <= 36; ++item) {
    // The expected values repeat as 1, 4, 3, 2. For item 4, (4 - 1) * 3 % 4 + 1 is 2.
    EXPECT_EQ(SEINT[item], (item - 1) * 3 % 4 + 1) << item;
    EXPECT_EQ(FEINT[item], 2) << item;
  }
  EXPECT_EQ(MarkedColumn(window, Grid::StringGridSE, 36), ColumnOfMark(MarkOfValue(SEINT[36])));
  for (const auto& write : window.writes) {
    EXPECT_EQ(write.grid, Grid::StringGridSE);
  }
}

TEST_F(ProfileFileTest, ReadsNumberPrefixesAndIgnoresLinesAfterThe72nd) {
  // Eight spellings of a value from 1 to 4. Single digits this small read the same in any base
  // that has them, so this shows that the prefixes are accepted, not which base they select.
  std::string content = CrLfLines({"$3", "0x4", "%1", "&2", " +2", "\t4", "x1", "0X3"});
  for (int line = 9; line <= 72; ++line) {
    content += "1\n";  // line ends of any kind
  }
  content += "abc\r\nmore\r\n";
  LoadProfileFile(folder.Write("prefixes.txt", content), window);
  EXPECT_EQ(SEINT[1], 3);
  EXPECT_EQ(SEINT[2], 4);
  EXPECT_EQ(SEINT[3], 1);
  EXPECT_EQ(SEINT[4], 2);
  EXPECT_EQ(SEINT[5], 2);
  EXPECT_EQ(SEINT[6], 4);
  EXPECT_EQ(SEINT[7], 1);
  EXPECT_EQ(SEINT[8], 3);
  EXPECT_EQ(FEINT[36], 1);
}

// One bad line among 71 good ones: where it stands, its text without the line end, and the error
// message expected.
struct BadLineCase {
  const char* name;
  int lineNumber;  // 1..72
  std::string text;
  std::string message;
};

void PrintTo(const BadLineCase& param, std::ostream* out) {
  *out << param.name;
}

class ProfileBadLineTest : public FreshStateWithParam<BadLineCase> {};

// Items before the bad line take their new value; it and all after keep theirs.
TEST_P(ProfileBadLineTest, StopsAtTheLineAndKeepsWhatWasRead) {
  const BadLineCase& param = GetParam();
  Preset();
  std::string content;
  for (int line = 1; line <= 72; ++line) {
    content += (line == param.lineNumber ? param.text : "3") + "\r\n";
  }
  TempFolder folder;
  EXPECT_FAILS_WITH(LoadProfileFile(folder.Write("profile.txt", content), window), param.message);
  for (int line = 1; line <= 72; ++line) {
    const std::int32_t value = line <= 36 ? SEINT[line] : FEINT[line - 36];
    EXPECT_EQ(value, line < param.lineNumber ? 3 : 2) << "line " << line;
  }
  EXPECT_EQ(window.writes.size(), static_cast<std::size_t>(4 * (param.lineNumber - 1)));
}

// Two messages are told apart: text that reads as a number but lies outside 1..4, and text that is
// no integer at all. $FFFFFFFF belongs to the first kind, 99999999999 to the second. A trailing
// blank is refused although leading blanks are accepted.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProfileBadLineTest,
    testing::Values(BadLineCase{"ValueAboveFour", 5, "7", "\"7\" is not an answer value (1..4)"},
                    BadLineCase{"ValueZero", 1, "0", "\"0\" is not an answer value (1..4)"},
                    BadLineCase{"NegativeValue", 40, "-1", "\"-1\" is not an answer value (1..4)"},
                    BadLineCase{"HexadecimalBitPattern", 72, "$FFFFFFFF",
                                "\"$FFFFFFFF\" is not an answer value (1..4)"},
                    BadLineCase{"TrailingBlank", 12, "2 ", "\"2 \" is an invalid integer"},
                    BadLineCase{"EmptyLine", 50, "", "\"\" is an invalid integer"},
                    BadLineCase{"Fraction", 2, "2,0", "\"2,0\" is an invalid integer"},
                    BadLineCase{"BeyondTheRange", 3, "99999999999",
                                "\"99999999999\" is an invalid integer"}),
    [](const testing::TestParamInfo<BadLineCase>& info) { return info.param.name; });

TEST_F(ProfileFileTest, ShortFileEndsWithTheEmptyText) {
  std::string content;
  for (int line = 1; line <= 40; ++line) {
    content += "4\r\n";
  }
  EXPECT_FAILS_WITH(LoadProfileFile(folder.Write("short.txt", content), window),
                    "\"\" is an invalid integer");
  EXPECT_EQ(FEINT[4], 4);
  EXPECT_EQ(FEINT[5], 2);
}

TEST_F(ProfileFileTest, FileThatCannotBeOpenedChangesNothing) {
  EXPECT_FAILS_WITH(LoadProfileFile(folder.PathOf("missing.txt"), window), "File not found");
  // Here the folder itself is missing, which gives a different message from a missing file in an
  // existing folder.
  EXPECT_FAILS_WITH(LoadProfileFile(folder.PathOf("missing/profile.txt"), window),
                    "Invalid filename");
  const std::string path = folder.Write("locked.txt", UniformProfile("4"));
  const WriterLock writer(path);
  // Without a held lock the load would succeed and the checks below would prove nothing.
  ASSERT_TRUE(writer.Held());
  EXPECT_FAILS_WITH(LoadProfileFile(path, window), "Access denied");
  EXPECT_EQ(SEINT[1], 2);
  EXPECT_TRUE(window.writes.empty());
}

TEST_F(ProfileFileTest, CancelledCommandsDoNothing) {
  // An empty answer stands for a cancelled dialog; one is queued for each of the two commands.
  window.fileAnswers = {std::nullopt, std::nullopt};
  EXPECT_FALSE(SaveProfileCommand(window));
  EXPECT_FALSE(OpenProfileCommand(window));
  EXPECT_EQ(window.dialogs,
            (std::vector<FileDialogKind>{FileDialogKind::Save, FileDialogKind::Open}));
  EXPECT_TRUE(window.writes.empty());
  EXPECT_EQ(SEINT[1], 2);
}

}  // namespace
