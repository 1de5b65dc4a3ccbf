/*
 * Follows which file name is reported as the source of the current answers and of the norm table
 * while files are loaded, saved, edited over or refused. The answers and the table are shared
 * global state, which the commands change and SourceOfAnswers and NormFileOfTable then report on.
 * A last suite checks how a path is cut down to the name shown.
 */
#include "model/file_sources.h"
#include "model/file_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "files/norm_file.h"
#include "files/norm_file_commands.h"
#include "files/profile_file.h"
#include "files/profile_file_commands.h"
#include "model/answer_sheets.h"
#include "model/globals.h"
#include "support/answering.h"
#include "support/error_message.h"
#include "support/fresh_state.h"
#include "temp_folder.h"

// Which files a profile comes from, as its printed report names them.
namespace {

std::string Profile(char seValue, char feValue) {
  std::string text;
  for (int line = 1; line <= 72; ++line) {
    text.append(1, line <= 36 ? seValue : feValue).append("\r\n");
  }
  return text;
}

// The profile file the answers still are, if any.
std::optional<std::string> ProfileFileOfAnswers() {
  const std::optional<AnswerSource> source = SourceOfAnswers();
  return source ? source->profileFile : std::nullopt;
}

class FileSourcesTest : public FreshState {
 protected:
  TempFolder folder;
};

TEST_F(FileSourcesTest, AnswersComeFromNoFileUntilOneIsLoadedOrSaved) {
  EXPECT_EQ(ProfileFileOfAnswers(), std::nullopt);
  NewProfile(window);
  EXPECT_EQ(ProfileFileOfAnswers(), std::nullopt);
  SaveProfileFile(folder.PathOf("neu.txt"));
  EXPECT_EQ(ProfileFileOfAnswers(), "neu.txt");
}

TEST_F(FileSourcesTest, LoadedFileIsNamedWhileTheAnswersAreStillItsOwn) {
  LoadProfileFile(folder.Write("profil.txt", Profile('3', '2')), window);
  EXPECT_EQ(ProfileFileOfAnswers(), "profil.txt");
  // The file gave FE item 7 the answer 2. Answering 4 drops the name, and going back to 2 restores
  // it, so an edit does not lose the source for good.
  Answer(Assessment::FE, 7, 4, window);
  EXPECT_EQ(ProfileFileOfAnswers(), std::nullopt);
  Answer(Assessment::FE, 7, 2, window);
  EXPECT_EQ(ProfileFileOfAnswers(), "profil.txt");
  NewProfile(window);
  EXPECT_EQ(ProfileFileOfAnswers(), std::nullopt);
}

TEST_F(FileSourcesTest, LoadThatStopsHalfWayLeavesTheAnswersFromNoFile) {
  LoadProfileFile(folder.Write("erstes.txt", Profile('1', '1')), window);
  EXPECT_FAILS_WITH(LoadProfileFile(Fixture("profile_abc_line37.txt"), window),
                    "\"abc\" is an invalid integer");
  // Neither file is named now, in contrast to a load that cannot even open its file and keeps the
  // earlier name.
  EXPECT_EQ(ProfileFileOfAnswers(), std::nullopt);
}

TEST_F(FileSourcesTest, LoadThatCannotOpenItsFileKeepsTheEarlierOne) {
  LoadProfileFile(folder.Write("erstes.txt", Profile('4', '1')), window);
  EXPECT_FAILS_WITH(LoadProfileFile(folder.PathOf("fehlt.txt"), window), "File not found");
  EXPECT_EQ(ProfileFileOfAnswers(), "erstes.txt");
}

TEST_F(FileSourcesTest, NormTableNamesTheLastFileReadInFull) {
  EXPECT_EQ(NormFileOfTable(), std::nullopt);
  // No number symbols are set here, so the test relies on the fresh state taking the point as
  // decimal separator.
  LoadNormFile(Fixture("norms_decimal_point.txt"), window);
  EXPECT_EQ(NormFileOfTable(), "norms_decimal_point.txt");
  // A file that stops at a bad line derives no thresholds from it.
  EXPECT_FAILS_WITH(LoadNormFile(Fixture("norms_decimal_comma.txt"), window),
                    "\"22,5\" is an invalid float");
  EXPECT_EQ(NormFileOfTable(), "norms_decimal_point.txt");
}

struct NameCase {
  const char* path;
  const char* name;
};

class FileNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(FileNameTest, IsWhatFollowsTheLastFolder) {
  EXPECT_EQ(FileNameOf(GetParam().path), GetParam().name);
}

// One literal is split after \xBC because the hex escape would otherwise take the f of "fung" as
// another digit.
INSTANTIATE_TEST_SUITE_P(Paths, FileNameTest,
                         testing::Values(NameCase{"profil.txt", "profil.txt"},
                                         NameCase{"/home/a/Pr\xC3\xBC"
                                                  "fung/profil.txt",
                                                  "profil.txt"},
                                         NameCase{"daten/profil", "profil"},
                                         NameCase{"./.profil", ".profil"}));

}  // namespace
