/*
 * Writes, reads, recognises and refuses norm sets, and looks up their groups by name. Most reading
 * tests build a set's text, with SetText and GroupRows or by hand, put it in a temporary folder
 * and give the path to ReadNormSet; the refusal cases first swap one line with WithLine. The line
 * numbers in the expected messages rest on the layout SetText produces, so a line added there
 * shifts them. Figures are compared exactly, and the thresholds bit for bit with those of a norm
 * file holding the same numbers.
 */
#include "tables/norm_set_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "files/norm_file.h"
#include "model/number_text.h"
#include "support/error_message.h"
#include "support/temp_folder.h"

// Norm sets as files: what a set says reads back as it was written, a file tells by its first
// line which kind of norms it is, and every set that cannot be used says the line and why.
namespace {

// The rows built in these tests follow this column order. The refusal messages spell the header
// out again as literals, so a changed column has to be changed there too.
constexpr std::string_view kHeader = "group,assessment,scale,n,mean,sd,reliability,distribution";

// The twelve rows of a group, mean 20 + scale, sd 3 (FE 4), n 2, reliability .8, two sums.
std::string GroupRows(const std::string& group) {
  std::string rows;
  for (const char* assessment : {"SE", "FE"}) {
    for (int scale = 1; scale <= 6; ++scale) {
      // Scale 3 of SE in group Team becomes Team,SE,3,2,23,3,0.8,18:1 22.5:1. The two counts add
      // up to the n of 2, as a set is refused otherwise. An empty group leaves the row starting
      // with its comma, which is how a set without groups is written.
      rows += group + "," + assessment + "," + std::to_string(scale) + ",2," +
              std::to_string(20 + scale) + "," + (assessment[0] == 'S' ? "3" : "4") +
              ",0.8,18:1 22.5:1\n";
    }
  }
  return rows;
}

std::string SetText(const std::vector<std::string>& groups) {
  std::string text = "# made by hand\n" + std::string(kHeader) + "\n";
  for (const std::string& group : groups) {
    text += GroupRows(group);
  }
  return text;
}

// The text with the line `number` (from 1) replaced.
std::string WithLine(const std::string& text, int number, const std::string& line) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Counts on the text ending with a line end, as what SetText makes does: the last end + 1 then
  // equals the size and the loop stops.
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // Throws for a number outside the text, so a miscounted case cannot pass by changing nothing. An
  // empty replacement leaves a blank line rather than removing it, which keeps the numbers of the
  // lines below; the missing row cases rely on that.
  lines.at(static_cast<std::size_t>(number - 1)) = line;
  std::string joined;
  for (const std::string& each : lines) {
    joined += each + "\n";
  }
  return joined;
}

class NormSetFileTest : public TempFolderTest {};

TEST_F(NormSetFileTest, ReadsWhatItWroteBackAsItWas) {
  NormSet set;
  // An empty entry in the middle and one with quotes and a # of its own must come back as
  // separate, unchanged lines.
  set.description = {"Teams Nord, Fr\u00fchjahr 2027", "", "a \"quoted\" # line"};
  // Names that R's read.csv would cut or change unquoted: a comma, a quote, the comment
  // character, blanks around it are not kept (groups are trimmed) but blanks inside are.
  for (const std::string name : {"Leitung, obere", "\"Team\" A", "#2", "Azubi im 1. Jahr"}) {
    NormGroup& group = set.groups.emplace_back();
    group.name = name;
    for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
      for (int scale = 1; scale <= 6; ++scale) {
        ScaleNorms& norms = group.Of(assessment)[scale];
        // For scale 3 this is 3.3000000000000003, which takes 17 digits; a writer that rounded to
        // fewer would read back as another double.
        norms.mean = scale + 0.1 + 0.2;  // no short decimal
        norms.sd = 1.0 / 3.0;
        // Odd scales leave n, reliability and distribution unset, so the round trip covers rows
        // with and without the optional fields.
        if (scale % 2 == 0) {
          norms.n = 3;
          // The ends of the allowed range [0, 1): scale 2 takes 0, which must not be confused with
          // no reliability, and scales 4 and 6 take the largest double below 1.
          norms.reliability = scale == 2 ? 0.0 : std::nextafter(1.0, 0.0);
          // The counts 1 and 2 add up to the n of 3 set above; reading the set back would fail
          // otherwise.
          norms.distribution = {{12.0, 1}, {28.8, 2}};
        }
      }
    }
  }
  const std::string path = folder.PathOf("set.csv");
  {
    // The inner block ends the writer's life before the file is read back.
    AtomicFileWriter writer(path);
    WriteNormSet(writer, set);
  }
  EXPECT_EQ(ReadNormSet(path), set);
  EXPECT_TRUE(IsNormSetFile(path));
  const std::string bytes = ReadBytes(path);
  // The leading line end pins the match to the start of a row, where an unquoted #2 would look
  // like a comment. Unset fields are written as nothing between their commas.
  EXPECT_NE(bytes.find("\r\n\"#2\",SE,3,,3.3000000000000003,0.3333333333333333,,\r\n"),
            std::string::npos)
      << bytes;
  // A reliability of 0 is written as 0, not left empty, and the sum 12.0 loses its needless
  // decimals. The comma in the name is why it stands in quotes.
  EXPECT_NE(bytes.find("\"Leitung, obere\",SE,2,3,2.3000000000000003,0.3333333333333333,0,12:1 "
                       "28.8:2\r\n"),
            std::string::npos)
      << bytes;
}

TEST_F(NormSetFileTest, WritesEachLineOfADescriptionAsACommentLine) {
  NormSet set;
  // One entry with two line ends inside becomes three comment lines, so it reads back as three
  // entries; the set does not come back equal here.
  set.description = {"first\r\nsecond\nthird"};
  // A set without rows is refused on reading, so one unnamed group is needed even though only the
  // description is tested.
  set.groups.emplace_back();
  const std::string path = folder.PathOf("set.csv");
  {
    AtomicFileWriter writer(path);
    WriteNormSet(writer, set);
  }
  // The three lines take 9, 10 and 9 bytes with their CR LF, 28 together.
  EXPECT_EQ(ReadBytes(path).substr(0, 28), "# first\r\n# second\r\n# third\r\n");
  EXPECT_EQ(ReadNormSet(path).description, (std::vector<std::string>{"first", "second", "third"}));
}

// A set written by hand from a test manual's table: no n, no reliability, no distribution;
// groups compared without blanks around them and letter case, named as first seen.
TEST_F(NormSetFileTest, ReadsASetWrittenByHand) {
  // Starts with a byte order mark, then puts blank lines around the description and quotes around
  // the header names; none of this may disturb the reading.
  std::string text = "\xEF\xBB\xBF\n# Manual, table 4\n\n\"group\",\"assessment\",\"scale\",\"n\",";
  text += "\"mean\",\"sd\",\"reliability\",\"distribution\"\r\n";
  for (const char* assessment : {"SE", "FE"}) {
    for (int scale = 1; scale <= 6; ++scale) {
      // Scale 3 spells the group with blanks and other letter case. Were it taken for a second
      // group, both would lack rows and the set would be refused. The figures show that an
      // exponent and blanks around a number are accepted.
      text += std::string(scale == 3 ? "  f\u00dcHRUNG " : "F\u00fchrung") + "," + assessment +
              "," + std::to_string(scale) + ",,2.5e1, 4.25 ,,\r\n";
    }
  }
  const NormSet set = ReadNormSet(folder.Write("hand.csv", text));
  EXPECT_EQ(set.description, std::vector<std::string>{"Manual, table 4"});
  ASSERT_EQ(set.groups.size(), 1U);
  EXPECT_EQ(set.groups[0].name, "F\u00fchrung");
  EXPECT_TRUE(set.HasGroups());
  // A row written with the odd spelling, so its figures also show that it joined the group. The
  // index is the scale itself, from 1.
  const ScaleNorms& norms = set.groups[0].fe[3];
  EXPECT_FALSE(norms.n);
  EXPECT_EQ(norms.mean, 25.0);
  EXPECT_EQ(norms.sd, 4.25);
  EXPECT_FALSE(norms.reliability);
  EXPECT_TRUE(norms.distribution.empty());
}

TEST_F(NormSetFileTest, ASetWithoutGroupsHasOneWithoutAName) {
  const NormSet set = ReadNormSet(folder.Write("set.csv", SetText({""})));
  ASSERT_EQ(set.groups.size(), 1U);
  // There is still one group to hold the twelve rows; having no name is what makes the set count
  // as one without groups.
  EXPECT_FALSE(set.HasGroups());
  EXPECT_EQ(set.groups[0].se[2].mean, 22.0);
  EXPECT_EQ(set.groups[0].fe[6].sd, 4.0);
  EXPECT_EQ(set.groups[0].fe[6].n, 2U);
  EXPECT_EQ(set.groups[0].fe[6].reliability, 0.8);
  EXPECT_EQ(set.groups[0].fe[6].distribution, (std::vector<NormSum>{{18.0, 1}, {22.5, 1}}));
}

// The thresholds of a set's group are those of a norm file of 24 lines with the same means and
// deviations, bit for bit: awkward doubles, large and small ones, a deviation of 0.
TEST_F(NormSetFileTest, ThresholdsAreThoseOfANormFileWithTheSameFigures) {
  std::string set = std::string(kHeader) + "\n";
  std::string file;
  for (const char* assessment : {"SE", "FE"}) {
    for (int scale = 1; scale <= 6; ++scale) {
      // FE takes the sign opposite to SE in the small term, so the two assessments differ. At
      // scale 4 that term vanishes beside 1e300 and both get the same huge mean.
      const double mean = (assessment[0] == 'S' ? 1.0 : -1.0) * (scale + 0.1 + 0.2) * 7.3e-3 +
                          (scale == 4 ? 1e300 : 31.0 / 3.0);
      // Scale 2 has no spread at all, and scale 5 gets about 3.2e-310, below the smallest normal
      // double, to show that such values survive the reading too.
      const double sd = scale == 2 ? 0.0 : std::sqrt(scale * 2.0) * (scale == 5 ? 1e-310 : 1.0);
      ShortestRealBuffer meanText;
      ShortestRealBuffer sdText;
      // Both files get this same text, so a difference in the thresholds can come only from
      // reading or computing them.
      const std::string meanShown(FormatShortestReal(mean, '.', meanText));
      const std::string sdShown(FormatShortestReal(sd, '.', sdText));
      set += std::string(",") + assessment + "," + std::to_string(scale) + ",," + meanShown + "," +
             sdShown + ",,\n";
      // A norm file has no labels: mean and deviation of the six SE scales come first, then those
      // of FE. The order of the two loops is therefore part of the format.
      file += meanShown + "\r\n" + sdShown + "\r\n";
    }
  }
  const NormSet read = ReadNormSet(folder.Write("set.csv", set));
  const NormTables tables = ReadNormTables(folder.Write("norms.txt", file), {'.', ','});
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    const NormRows fromSet = NormRowsOf(read.groups.front(), assessment);
    const NormRows& fromFile = assessment == Assessment::SE ? tables.se : tables.fe;
    for (int scale = 1; scale <= 6; ++scale) {
      for (int column = 1; column <= kNormColumnCount; ++column) {
        // Comparing the bits tells 0.0 from -0.0, which == takes as equal, and lets a NaN match
        // the same NaN.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(fromSet[scale][column]),
                  std::bit_cast<std::uint64_t>(fromFile[scale][column]))
            << "scale " << scale << " column " << column;
      }
    }
  }
}

struct FirstLineCase {
  const char* name;
  const char* bytes;
  bool isSet;
};

void PrintTo(const FirstLineCase& param, std::ostream* out) {
  *out << param.name;
}

class NormSetFirstLineTest : public testing::TestWithParam<FirstLineCase> {
 protected:
  // GoogleTest builds a new fixture for each case, so a file name used by several cases never
  // meets an earlier file.
  TempFolder folder;
};

TEST_P(NormSetFirstLineTest, TellsANormSetFromANormFile) {
  // The name has no extension, so only the contents can decide.
  EXPECT_EQ(IsNormSetFile(folder.Write("norms", GetParam().bytes)), GetParam().isSet);
}

// Blank lines and a byte order mark are passed over before the deciding line. A # or a start with
// group is enough, even with semicolons or in a plain sentence: ReadNormSet checks the full header
// and can then say what is wrong with it.
INSTANTIATE_TEST_SUITE_P(
    FirstLines, NormSetFirstLineTest,
    testing::Values(FirstLineCase{"Description", "# norms\n", true},
                    FirstLineCase{"Header", "group,assessment\n", true},
                    FirstLineCase{"QuotedHeader", "\"group\",\"assessment\"\n", true},
                    FirstLineCase{"HeaderWithSemicolons", "Group;assessment\n", true},
                    FirstLineCase{"AfterBlankLinesAndAMark", "\xEF\xBB\xBF\r\n  \r\n#\n", true},
                    FirstLineCase{"NormFile", "28.5\r\n4.5\r\n", false},
                    FirstLineCase{"NormFileWithBlankFirstLine", "\r\n28.5\r\n", false},
                    FirstLineCase{"Empty", "", false}, FirstLineCase{"NotUtf8", "\xFF#\n", false},
                    FirstLineCase{"Words", "groups are here\n", true}),
    [](const testing::TestParamInfo<FirstLineCase>& info) { return info.param.name; });

// The folder does not exist; the answer is false rather than an error, so whoever asks needs no
// handling of its own for an unreadable path.
TEST(NormSetFirstLine, AFileThatCannotBeReadIsTakenForANormFile) {
  EXPECT_FALSE(IsNormSetFile("/no/such/folder/norms.csv"));
}

struct RefusalCase {
  const char* name;
  std::string text;
  const char* message;
};

void PrintTo(const RefusalCase& param, std::ostream* out) {
  *out << param.name;
}

class NormSetRefusalTest : public testing::TestWithParam<RefusalCase> {
 protected:
  TempFolder folder;
};

// A case may break two rules. DoubledRow puts FE scale 2 in the place of Team's SE scale 2, which
// is then missing, and the message expected is the one about the doubled row.
TEST_P(NormSetRefusalTest, SaysTheLineAndTheReason) {
  const std::string path = folder.Write("set.csv", GetParam().text);
  EXPECT_FAILS_WITH(ReadNormSet(path), GetParam().message);
}

const std::string kTwoGroups = SetText({"Leitung", "Team"});

// Line 1 describes, line 2 is the header, lines 3-14 group Leitung, 15-26 Team.
INSTANTIATE_TEST_SUITE_P(
    Sets, NormSetRefusalTest,
    testing::Values(
        RefusalCase{"MissingRow", WithLine(kTwoGroups, 20, ""),
                    "line 15: the group \"Team\" has no row for SE scale 6 (twelve rows: SE and "
                    "FE, scales 1 to 6)"},
        RefusalCase{"MissingRowWithoutGroups", WithLine(SetText({""}), 14, ""),
                    "line 3: the norm set has no row for FE scale 6 (twelve rows: SE and FE, "
                    "scales 1 to 6)"},
        RefusalCase{"DoubledRow", WithLine(kTwoGroups, 16, "team ,FE,2,,20,3,,"),
                    "line 22: FE scale 2 of group \"Team\" is given twice (also on line 16)"},
        RefusalCase{"DoubledRowWithoutGroups", WithLine(SetText({""}), 4, ",SE,1,,20,3,,"),
                    "line 4: SE scale 1 is given twice (also on line 3)"},
        RefusalCase{"ReliabilityOne", WithLine(kTwoGroups, 5, "Leitung,SE,3,,20,3,1,"),
                    "line 5: the reliability is 1, outside [0, 1)"},
        RefusalCase{"ReliabilityBelowZero", WithLine(kTwoGroups, 5, "Leitung,SE,3,,20,3,-0.01,"),
                    "line 5: the reliability is -0.01, outside [0, 1)"},
        RefusalCase{"ReliabilityNoNumber", WithLine(kTwoGroups, 5, "Leitung,SE,3,,20,3,hoch,"),
                    "line 5: the reliability is \"hoch\", not a number with a decimal point"},
        RefusalCase{"DecimalComma", WithLine(kTwoGroups, 5, "Leitung,SE,3,,\"20,5\",3,,"),
                    "line 5: the mean is \"20,5\", not a number with a decimal point"},
        RefusalCase{"InfiniteMean", WithLine(kTwoGroups, 5, "Leitung,SE,3,,Inf,3,,"),
                    "line 5: the mean is \"Inf\", not a number with a decimal point"},
        RefusalCase{"NegativeSd", WithLine(kTwoGroups, 5, "Leitung,SE,3,,20,-3,,"),
                    "line 5: sd is -3, below 0"},
        RefusalCase{"EmptySd", WithLine(kTwoGroups, 5, "Leitung,SE,3,,20,,,"),
                    "line 5: sd is \"\", not a number with a decimal point"},
        RefusalCase{"NotAWholeN", WithLine(kTwoGroups, 5, "Leitung,SE,3,2.5,20,3,,"),
                    "line 5: n is \"2.5\", not a whole number of 1 or more"},
        RefusalCase{"ZeroN", WithLine(kTwoGroups, 5, "Leitung,SE,3,0,20,3,,"),
                    "line 5: n is \"0\", not a whole number of 1 or more"},
        RefusalCase{"Assessment", WithLine(kTwoGroups, 5, "Leitung,se,3,,20,3,,"),
                    "line 5: the assessment is \"se\", not SE or FE"},
        RefusalCase{"Scale", WithLine(kTwoGroups, 5, "Leitung,SE,7,,20,3,,"),
                    "line 5: the scale is \"7\", not 1 to 6"},
        RefusalCase{"FieldCount", WithLine(kTwoGroups, 5, "Leitung,SE,3,,20,3,"),
                    "line 5: 7 fields instead of 8 (group,assessment,scale,n,mean,sd,"
                    "reliability,distribution)"},
        RefusalCase{"UnclosedQuote", WithLine(kTwoGroups, 26, "\"Team,FE,6,,20,3,,"),
                    "line 26: the quoted field has no closing quote"},
        RefusalCase{"DistributionWithoutN", WithLine(kTwoGroups, 5, "Leitung,SE,3,,20,3,,20:2"),
                    "line 5: a distribution needs n, the size of the norm sample"},
        RefusalCase{"DistributionNotAdding",
                    WithLine(kTwoGroups, 5, "Leitung,SE,3,4,20,3,,19:1  21:2"),
                    "line 5: the distribution's counts add up to 3, not n = 4"},
        RefusalCase{"DistributionFalling",
                    WithLine(kTwoGroups, 5, "Leitung,SE,3,2,20,3,,21:1 19:1"),
                    "line 5: the distribution's sums must rise, and 19 follows 21"},
        RefusalCase{"DistributionSumTwice",
                    WithLine(kTwoGroups, 5, "Leitung,SE,3,2,20,3,,21:1 21:1"),
                    "line 5: the distribution's sums must rise, and 21 follows 21"},
        RefusalCase{"DistributionPair", WithLine(kTwoGroups, 5, "Leitung,SE,3,2,20,3,,21=2"),
                    "line 5: the distribution's \"21=2\" is not SUM:COUNT (a sum with a decimal "
                    "point, a count of 1 or more)"},
        RefusalCase{"DistributionZeroCount",
                    WithLine(kTwoGroups, 5, "Leitung,SE,3,2,20,3,,21:2 22:0"),
                    "line 5: the distribution's \"22:0\" is not SUM:COUNT (a sum with a decimal "
                    "point, a count of 1 or more)"},
        RefusalCase{"EmptyGroupAmongGroups", WithLine(kTwoGroups, 15, ",SE,1,,20,3,,"),
                    "line 15: the group is empty, and line 3 names one (\"Leitung\"): a norm set "
                    "has a group in every row or in none"},
        RefusalCase{
            "GroupAmongNone", WithLine(SetText({""}), 4, "Leitung,SE,2,,20,3,,"),
            "line 4: the row names a group (\"Leitung\"), and line 3 names none: a norm set has a "
            "group in every row or in none"},
        RefusalCase{
            "Header",
            WithLine(kTwoGroups, 2, "group;assessment;scale;n;mean;sd;reliability;distribution"),
            "line 2: the header of a norm set is group,assessment,scale,n,mean,sd,"
            "reliability,distribution, not \"group;assessment;scale;n;mean;sd;"
            "reliability;distribution\""},
        RefusalCase{"NoHeader", "# only a description\n\n",
                    "line 3: the norm set has no header (group,assessment,scale,n,mean,sd,"
                    "reliability,distribution)"},
        RefusalCase{"NoRows", "# a description\n" + std::string(kHeader) + "\n",
                    "line 3: the norm set has no rows below its header"},
        RefusalCase{"NotUtf8", WithLine(kTwoGroups, 1, "# M\xFCnchen"),
                    "line 1: the norm set is not UTF-8"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(NormSetFileTest, NamesAGroupAsGroupsAreCompared) {
  const NormSet set = ReadNormSet(folder.Write("set.csv", SetText({"Leitung", "Team"})));
  // The result is the group's position in the set, from 0. Blanks around the name and letter case
  // are ignored, as when rows are gathered into groups.
  EXPECT_EQ(NormGroupNamed(set, " team "), 1U);
  EXPECT_EQ(NormGroupNamed(set, "LEITUNG"), 0U);
  // The message lists the groups the set does have, in their order and with the names as written.
  EXPECT_FAILS_WITH(NormGroupNamed(set, "Azubi"),
                    "the norm set has no group \"Azubi\"; its groups: \"Leitung\", \"Team\"");
}

// Keys are compared only with one another, so the test does not fix which letter case a key is in.
// The umlaut shows that case is levelled beyond ASCII, and the u with a combining mark that both
// spellings of a letter give one key. Blanks inside a name still count.
TEST(NormGroupKey, IsTheNameWithoutBlanksAroundItInOneCaseAndInNfc) {
  EXPECT_EQ(NormGroupKey(" F\u00fchrung\t"), NormGroupKey("F\u00dcHRUNG"));
  EXPECT_EQ(NormGroupKey("Fu\u0308hrung"), NormGroupKey("f\u00fchrung"));
  EXPECT_NE(NormGroupKey("Team A"), NormGroupKey("TeamA"));
}

}  // namespace
