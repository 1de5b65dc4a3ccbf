/*
 * Checks how AnswerReader turns the text of a cell into a value from 1 to 4, into kUnanswered or
 * into an error message. The cases give a text with either its value or its message, and
 * ExpectRead compares them with what the reader does. The same check serves a reader with the
 * built-in captions and one that also takes labels from a file, which the tests write to a
 * temporary folder first. Faults in a labels file come up when the reader is constructed, before a
 * cell is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/error_message.h"
#include "support/temp_folder.h"
#include "tables/answer_reader.h"

// How a cell of a table is read as an answer: values, the window's captions as survey tools
// write them, the labels of an answer labels file, and the codes that mean no answer.
namespace {

// The tail of the message for a text that is not understood, with the captions from value 4 down
// to 1. Readers with labels or missing codes add to it.
const std::string kAccepted =
    R"(accepted: 1..4, "Trifft voll zu", "Trifft zu", "Trifft teilweise zu", "Trifft nicht zu")";

struct CellCase {
  std::string text;
  int value;          // kUnanswered (0) also for a refused text; then `error` is not empty
  std::string error;  // the whole message
};

void PrintTo(const CellCase& cell, std::ostream* out) {
  *out << '"' << cell.text << '"';
}

// Turns the outcome of Read into a string to compare: the message if it fails, kNoError if not.
// The value read is dropped.
std::string ErrorOf(const AnswerReader& reader, const std::string& text) {
  return ErrorMessageOf([&] { reader.Read(text); });
}

// An empty `error` in the case means that a value is expected.
void ExpectRead(const AnswerReader& reader, const CellCase& cell) {
  if (cell.error.empty()) {
    EXPECT_EQ(ErrorOf(reader, cell.text), kNoError);
    // Reads again only if the text was accepted. Otherwise the exception would leave this function
    // and end a caller's loop before its remaining cells.
    if (ErrorOf(reader, cell.text) == kNoError) {
      EXPECT_EQ(reader.Read(cell.text), cell.value);
    }
  } else {
    EXPECT_EQ(ErrorOf(reader, cell.text), cell.error);
  }
}

// `text` is given as the message quotes it, without outer blanks: the cell " -9 " is reported as
// "-9". A no-break space is not such a blank and stays in the quotation.
std::string NotAnAnswer(const std::string& text) {
  return "\"" + text + "\" is not an answer; " + kAccepted;
}

class CellTest : public testing::TestWithParam<CellCase> {};

TEST_P(CellTest, ReadsTheCellWithTheWindowsCaptions) {
  ExpectRead(AnswerReader(), GetParam());
}

// A code before a caption needs a separator, at most one sign with blanks around it: "1 Trifft
// nicht zu" is read, "4Trifft voll zu" and "4 -- Trifft voll zu" are not. A code that contradicts
// its caption gets a message of its own, even 0, which is no answer value. The ten-digit code is
// refused as no answer at all, not as a disagreement.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellTest,
    testing::Values(
        // Values as a profile file holds them, and blanks around them.
        CellCase{"3", 3, ""}, CellCase{" 3 ", 3, ""}, CellCase{"\t4", 4, ""}, CellCase{"+2", 2, ""},
        CellCase{"01", 1, ""}, CellCase{"", kUnanswered, ""}, CellCase{" \t ", kUnanswered, ""},
        CellCase{"5", 0, NotAnAnswer("5")}, CellCase{"0", 0, NotAnAnswer("0")},
        CellCase{" -9 ", 0, NotAnAnswer("-9")}, CellCase{"2.5", 0, NotAnAnswer("2.5")},
        CellCase{"3 4", 0, NotAnAnswer("3 4")},
        // The captions in any case, with any blanks between and around their words.
        CellCase{"Trifft voll zu", 4, ""}, CellCase{"TRIFFT VOLL ZU", 4, ""},
        CellCase{"trifft zu", 3, ""}, CellCase{" trifft\tteilweise   zu ", 2, ""},
        CellCase{"Trifft Nicht Zu", 1, ""}, CellCase{"Trifftzu", 0, NotAnAnswer("Trifftzu")},
        CellCase{"Trifft zu.", 0, NotAnAnswer("Trifft zu.")},
        CellCase{"Trifft vielleicht zu", 0, NotAnAnswer("Trifft vielleicht zu")},
        CellCase{"Trifft zu\xC2\xA0", 0, NotAnAnswer("Trifft zu\xC2\xA0")},
        // After their code and a separator, when the code is their value.
        CellCase{"4 - Trifft voll zu", 4, ""}, CellCase{"4: Trifft voll zu", 4, ""},
        CellCase{"4) trifft voll zu", 4, ""}, CellCase{"4 = Trifft voll zu", 4, ""},
        CellCase{"3.Trifft zu", 3, ""}, CellCase{"2 \u2013 Trifft teilweise zu", 2, ""},
        CellCase{"1 Trifft nicht zu", 1, ""}, CellCase{"04 - TRIFFT VOLL ZU", 4, ""},
        CellCase{"3 - Trifft voll zu", 0,
                 "\"3 - Trifft voll zu\": the code 3 disagrees with \"Trifft voll zu\", which "
                 "is 4"},
        CellCase{"0 - trifft nicht zu", 0,
                 "\"0 - trifft nicht zu\": the code 0 disagrees with \"Trifft nicht zu\", which "
                 "is 1"},
        CellCase{"4Trifft voll zu", 0, NotAnAnswer("4Trifft voll zu")},
        CellCase{"4 -- Trifft voll zu", 0, NotAnAnswer("4 -- Trifft voll zu")},
        CellCase{"4 -", 0, NotAnAnswer("4 -")},
        CellCase{"Trifft voll zu (4)", 0, NotAnAnswer("Trifft voll zu (4)")},
        CellCase{"4 - Trifft vielleicht zu", 0, NotAnAnswer("4 - Trifft vielleicht zu")},
        CellCase{"1234567890 - Trifft zu", 0, NotAnAnswer("1234567890 - Trifft zu")}));

TEST(AnswerReader, TakesTheMissingCodesAsNoAnswerAndSaysSo) {
  TableReading reading;
  // Without these codes "-9" is refused, as the cell cases show. The message below repeats them in
  // this order.
  reading.missingCodes = {"-9", "-99"};
  const AnswerReader reader(reading);
  EXPECT_EQ(reader.Read(" -99 "), kUnanswered);
  EXPECT_EQ(reader.Read("-9"), kUnanswered);
  EXPECT_EQ(reader.Read(""), kUnanswered);
  EXPECT_EQ(ErrorOf(reader, "-1"),
            "\"-1\" is not an answer; " + kAccepted + "; an empty field or -9, -99 for no answer");
}

class AnswerLabelsTest : public TempFolderTest {
 protected:
  // Each call writes labels.txt anew, so a test may build several readers from it.
  AnswerReader ReaderOf(const std::string& labels) const {
    TableReading reading;
    reading.answerLabelsPath = folder.Write("labels.txt", labels);
    return AnswerReader(reading);
  }
};

// A five-step wording of the questionnaire, one of its texts redefining a caption's value.
TEST_F(AnswerLabelsTest, ReadsTheFilesLabelsBesideTheCaptions) {
  // The bytes mix what editors leave behind: a byte-order mark, CRLF, blank lines and no line end
  // at the close. "trifft EHER zu=3" repeats a label with the same value, which is allowed. The
  // literal is split before "berhaupt" because b is a hex digit and would be drawn into the escape
  // \xBC.
  const AnswerReader reader = ReaderOf(
      "\xEF\xBB\xBFTrifft eher zu=3\r\n  Trifft eher nicht zu = 2 \r\n\r\n \t\r\nTrifft zu=4\r\n"
      "trifft EHER zu=3\r\nStimme \xC3\xBC"
      "berhaupt nicht zu=1");
  // Captions come first, then the file's labels in file order and first spelling. "Trifft zu"
  // keeps its place among the captions though its value is now 4, and the repeated label is listed
  // once.
  const std::string accepted =
      "accepted: 1..4, \"Trifft voll zu\", \"Trifft zu\", \"Trifft teilweise zu\", \"Trifft "
      "nicht zu\", \"Trifft eher zu\", \"Trifft eher nicht zu\", \"Stimme \xC3\xBC"
      "berhaupt nicht zu\"";
  for (const CellCase& cell : std::vector<CellCase>{
           {"Trifft eher zu", 3, ""},
           {"TRIFFT EHER  NICHT ZU", 2, ""},
           {"Trifft zu", 4, ""},
           {"Trifft voll zu", 4, ""},
           {"Trifft teilweise zu", 2, ""},
           {"STIMME \xC3\x9C"
            "BERHAUPT NICHT ZU",
            1, ""},
           {"3 - trifft eher zu", 3, ""},
           {"4: Trifft zu", 4, ""},
           {"2 - Trifft eher zu", 0,
            R"("2 - Trifft eher zu": the code 2 disagrees with "Trifft eher zu", which is 3)"},
           {"3 - Trifft zu", 0,
            R"("3 - Trifft zu": the code 3 disagrees with "Trifft zu", which is 4)"},
           {"Trifft kaum zu", 0, "\"Trifft kaum zu\" is not an answer; " + accepted},
       }) {
    // Adds the cell's text to a failure, which would otherwise show only a line inside ExpectRead.
    SCOPED_TRACE(cell.text);
    ExpectRead(reader, cell);
  }
}

TEST_F(AnswerLabelsTest, ListsAtMostTenLabelsInTheMessage) {
  std::string labels;
  for (int label = 1; label <= 9; ++label) {
    labels += "Stufe " + std::string(1, static_cast<char>('A' + label - 1)) + "=" +
              std::to_string((label % 4) + 1) + "\n";
  }
  EXPECT_EQ(ErrorOf(ReaderOf(labels), "Stufe Z"),
            "\"Stufe Z\" is not an answer; " + kAccepted +
                ", \"Stufe A\", \"Stufe B\", \"Stufe C\", \"Stufe D\", \"Stufe E\", \"Stufe F\" "
                "and 3 more answer labels");
  // A label left out of the message is still read.
  EXPECT_EQ(ReaderOf(labels).Read("stufe i"), 2);
}

struct LabelFileCase {
  std::string name;
  std::string bytes;
  std::string error;  // after "<path>: "
};

void PrintTo(const LabelFileCase& file, std::ostream* out) {
  *out << file.name;
}

class BadLabelFileTest : public testing::TestWithParam<LabelFileCase> {};

TEST_P(BadLabelFileTest, NamesTheFileAndTheLine) {
  const TempFolder folder;
  TableReading reading;
  reading.answerLabelsPath = folder.Write("labels.txt", GetParam().bytes);
  // Stays empty if nothing is thrown, and the comparison below then fails. An exception of another
  // type is not caught here and fails the test too.
  std::string error;
  try {
    const AnswerReader reader(reading);
  } catch (const LabelFileError& failure) {
    error = failure.what();
  }
  EXPECT_EQ(error, reading.answerLabelsPath + ": " + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadLabelFileTest,
    testing::Values(
        LabelFileCase{"NoEquals", "Trifft eher zu=3\n\nTrifft kaum zu\n",
                      "line 3: \"Trifft kaum zu\" is not TEXT=VALUE"},
        LabelFileCase{"NoText", " = 3", "line 1: \"= 3\" is not TEXT=VALUE"},
        LabelFileCase{"ValueFive", "Trifft eher zu=5",
                      "line 1: the value of \"Trifft eher zu\" is \"5\", not 1..4"},
        LabelFileCase{"NoValue", "Trifft eher zu = ",
                      "line 1: the value of \"Trifft eher zu\" is \"\", not 1..4"},
        LabelFileCase{"ValueInWords", "Trifft eher zu=drei",
                      "line 1: the value of \"Trifft eher zu\" is \"drei\", not 1..4"},
        LabelFileCase{"TwoValues", "Trifft eher zu=3\r\nTrifft zu=4\r\nTRIFFT  EHER ZU=2\r\n",
                      "line 3: \"TRIFFT  EHER ZU\" has the value 2 here and 3 on line 1"},
        LabelFileCase{"Number", "Trifft eher zu=3\n0=1\n",
                      "line 2: \"0\" is a number; numbers in a table are answer values as they "
                      "are (1..4)"}),
    [](const testing::TestParamInfo<LabelFileCase>& info) { return info.param.name; });

TEST(AnswerLabels, AMissingFileGivesTheFileErrorWithItsPath) {
  const TempFolder folder;
  TableReading reading;
  reading.answerLabelsPath = folder.PathOf("missing.txt");
  // Braces, because AnswerReader(reading); as a statement would declare a new variable called
  // reading.
  EXPECT_FAILS_WITH(AnswerReader{reading}, reading.answerLabelsPath + ": File not found");
}

}  // namespace
