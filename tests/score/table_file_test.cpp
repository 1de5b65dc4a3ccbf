#include "score/table_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/tiral_error.h"
#include "support/temp_folder.h"
#include "system/utf8_path.h"

// The suffix of an output decides what it is: CSV as it comes, or an SPSS data file, which a
// build without ReadStat refuses before anything is written.
namespace {

struct SuffixCase {
  std::string name{};
  std::string file{};
  bool spss = false;
};

void PrintTo(const SuffixCase& suffix, std::ostream* out) {
  *out << suffix.name;
}

class TableFileTest : public testing::TestWithParam<SuffixCase> {
 protected:
  TempFolder folder;
};

const std::string kRows = "source,se_sum_1,error\nT01,32,\nT02,,\"kein \"\"Profil\"\"\"\n";

// With --bom a CSV file starts with a UTF-8 byte-order mark; an SPSS data file never does.
TEST_P(TableFileTest, WritesWhatTheSuffixSays) {
  const std::string path = folder.PathOf(GetParam().file);
#ifndef TIRAL_HAS_READSTAT
  if (GetParam().spss) {
    try {
      TableFile file(path, ScoreTable::Profiles, ',', nullptr, false);
      ADD_FAILURE() << "no error";
    } catch (const TiralError& error) {
      EXPECT_EQ(std::string(error.what()),
                "this build of TIRAL reads and writes no SPSS data files (.sav); use CSV instead");
    }
    EXPECT_TRUE(FolderEntries(folder.Path()).empty());
    return;
  }
#endif
  for (const bool byteOrderMark : {false, true}) {
    TableFile file(path, ScoreTable::Profiles, ',', nullptr, byteOrderMark);
    file.Write(kRows);
    EXPECT_TRUE(FolderEntries(folder.Path()).size() <= 1) << "only a temporary so far";
    file.Commit();
    const std::string written = ReadBytes(path);
    if (GetParam().spss) {
      // An SPSS data file starts with its record type and names its variables in full.
      EXPECT_EQ(written.substr(0, 4), "$FL2");
      EXPECT_NE(written.find("se_sum_1"), std::string::npos);
    } else {
      EXPECT_EQ(written, (byteOrderMark ? "\xEF\xBB\xBF" : "") + kRows);
    }
    std::filesystem::remove(PathOf(path));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Suffixes, TableFileTest,
    testing::Values(SuffixCase{"Csv", "out.csv"}, SuffixCase{"NoSuffix", "out"},
                    SuffixCase{"SavInName", "out.sav.csv"}, SuffixCase{"Sav", "out.sav", true},
                    SuffixCase{"SavInCapitals", "OUT.SAV", true},
                    SuffixCase{"SavMixedCase", "out.Sav", true}),
    [](const testing::TestParamInfo<SuffixCase>& info) { return info.param.name; });

}  // namespace
