#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

#include "files/windows1252_text.h"
#include "sav_table.h"
#include "support/temp_folder.h"

// ReadStat writes an SPSS file and reads it back as it was: every value, label, value label and
// user-missing value, through the conversion of its texts between character sets (on Windows
// our own iconv, which every text of a file passes, even from UTF-8 to UTF-8).
namespace {

// The table of every case below; its texts are UTF-8.
SavTable Questionnaire() {
  return {
      .fileLabel = "Fragebogen Frühjahr",
      .encoding = "UTF-8",
      .variables = {
          {.name = "id", .width = 8, .label = "Kennung der Person", .cells = {"P01", "Jörg", ""}},
          {.name = "se01",
           .label = "Selbsteinschätzung: Ich arbeite gern im Team",
           .valueLabels = {{1, "trifft nicht zu"}, {5, "trifft völlig zu"}},
           .cells = {1.0, 5.0, SystemMissing{}}},
          {.name = "fe01",
           .label = "Fremdeinschätzung: Arbeitet gern im Team",
           .valueLabels = {{-9, "keine Angabe"}, {3, "teils, teils"}},
           .userMissing = {-9},
           .cells = {3.0, -9.0, 2.0}},
          {.name = "kosten", .label = "Kosten in € (ohne Gebühr)", .cells = {12.25, 0.0, -0.5}},
      }};
}

// UTF-8 text in Windows-1252, for the characters it has.
std::string InWindows1252(std::string_view utf8) {
  std::map<std::string, char, std::less<>> byteOf;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    std::string character;
    AppendWindows1252(std::string(1, static_cast<char>(byte)), character);
    byteOf.emplace(character, static_cast<char>(byte));
  }
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view character = utf8.substr(at, length);
    bytes += length == 1 ? character[0] : byteOf.at(std::string(character));
    at += length;
  }
  return bytes;
}

// Every text of the table, changed by `change`.
template <typename Change>
SavTable WithTexts(SavTable table, Change change) {
  table.fileLabel = change(table.fileLabel);
  for (SavVariable& variable : table.variables) {
    variable.label = change(variable.label);
    for (auto& valueLabel : variable.valueLabels) {
      valueLabel.second = change(valueLabel.second);
    }
    for (SavCell& cell : variable.cells) {
      if (auto* text = std::get_if<std::string>(&cell)) {
        *text = change(*text);
      }
    }
  }
  return table;
}

std::string AsItIs(std::string_view text) {
  return std::string(text);
}

// How the file is written and read, and what the reader should hand over.
struct ReadingCase {
  std::string name{};
  bool writtenInWindows1252 = false;
  SavReading reading{};
  bool readInWindows1252 = false;
  std::string encoding{};  // the file's, as the reader reports it
};

void PrintTo(const ReadingCase& reading, std::ostream* out) {
  *out << reading.name;
}

const ReadingCase kReadings[] = {
    {.name = "Utf8AsWritten", .encoding = "UTF-8"},
    {.name = "Utf8IntoWindows1252",
     .reading = {.handlerEncoding = "WINDOWS-1252"},
     .readInWindows1252 = true,
     .encoding = "UTF-8"},
    // Older files in Windows' code page, which the reader is told of.
    {.name = "Windows1252IntoUtf8",
     .writtenInWindows1252 = true,
     .reading = {.fileEncoding = "WINDOWS-1252"},
     .encoding = "WINDOWS-1252"},
};

class SavRoundTripTest : public testing::TestWithParam<std::tuple<ReadingCase, std::size_t>> {
 protected:
  TempFolder folder;
};

TEST_P(SavRoundTripTest, GivesBackEveryValueAndLabelOfTheVariable) {
  const auto& [reading, variable] = GetParam();
  const SavTable written =
      reading.writtenInWindows1252 ? WithTexts(Questionnaire(), InWindows1252) : Questionnaire();
  // A name beyond ASCII, as a person names files: the path reaches ReadStat as UTF-8.
  const std::string path = folder.PathOf("Selbsteinschätzung.sav");
  WriteSav(path, written);

  const auto read = ReadSav(path, reading.reading);
  ASSERT_TRUE(std::holds_alternative<SavTable>(read)) << std::get<SavFailure>(read).message;
  const auto& table = std::get<SavTable>(read);
  SavTable expected = reading.readInWindows1252 ? WithTexts(Questionnaire(), InWindows1252)
                                                : WithTexts(Questionnaire(), AsItIs);
  expected.encoding = reading.encoding;
  ASSERT_EQ(table.variables.size(), expected.variables.size());
  EXPECT_EQ(table.variables[variable], expected.variables[variable]);
  EXPECT_EQ(table.fileLabel, expected.fileLabel);
  EXPECT_EQ(table.encoding, expected.encoding);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, SavRoundTripTest,
    testing::Combine(testing::ValuesIn(kReadings),
                     testing::Range<std::size_t>(0, Questionnaire().variables.size())),
    [](const testing::TestParamInfo<std::tuple<ReadingCase, std::size_t>>& info) {
      return std::get<0>(info.param).name + "_" +
             Questionnaire().variables[std::get<1>(info.param)].name;
    });

// Texts that are not in the character set the file is read in end the reading with ReadStat's
// error, as iconv refuses them.
struct RefusalCase {
  std::string name{};
  SavReading reading{};
  readstat_error_t error = READSTAT_OK;
};

void PrintTo(const RefusalCase& refusal, std::ostream* out) {
  *out << refusal.name;
}

class SavRefusalTest : public testing::TestWithParam<RefusalCase> {
 protected:
  TempFolder folder;
};

TEST_P(SavRefusalTest, EndsTheReadingWithReadStatsError) {
  // Windows-1252 bytes in a file that declares UTF-8.
  const std::string path = folder.PathOf("declared-utf8.sav");
  WriteSav(path, WithTexts(Questionnaire(), InWindows1252));

  const auto read = ReadSav(path, GetParam().reading);
  ASSERT_TRUE(std::holds_alternative<SavFailure>(read));
  EXPECT_EQ(std::get<SavFailure>(read).error, GetParam().error)
      << std::get<SavFailure>(read).message;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SavRefusalTest,
    testing::Values(RefusalCase{"NotTheDeclaredUtf8", {}, READSTAT_ERROR_CONVERT_BAD_STRING},
                    RefusalCase{"UnknownCharacterSet",
                                {.fileEncoding = "NO-SUCH-ENCODING"},
                                READSTAT_ERROR_UNSUPPORTED_CHARSET}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

}  // namespace
