#include "files/windows1252_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Windows-1252 both ways: every byte read as its character and written back as that byte, and
// what the code page has no byte for.
namespace {

TEST(Windows1252TextTest, EveryByteComesBackFromItsCharacter) {
  for (int byte = 1; byte <= 0xFF; ++byte) {
    const std::string original(1, static_cast<char>(byte));
    std::string utf8;
    AppendWindows1252(original, utf8);
    EXPECT_EQ(Windows1252Of(utf8), std::optional<std::string>(original)) << "byte " << byte;
  }
}

TEST(Windows1252TextTest, WritesTheBytesOfTheCodePage) {
  EXPECT_EQ(Windows1252Of("M\xC3\xBCller \xE2\x82\xAC"),
            std::optional<std::string>("M\xFCller \x80"));
  EXPECT_EQ(Windows1252Of("\xE2\x80\x9EZitat\xE2\x80\x9C"),
            std::optional<std::string>("\x84Zitat\x93"));
  EXPECT_EQ(Windows1252Of(""), std::optional<std::string>(""));
}

TEST(Windows1252TextTest, HasNoByteForOtherCharacters) {
  EXPECT_EQ(Windows1252Of("\xC5\x81\xC3\xB3\x64\xC5\xBA"), std::nullopt);  // Łódź
  EXPECT_EQ(Windows1252Of("\xC2\x80"), std::nullopt);  // U+0080, which 80 is not
  EXPECT_EQ(Windows1252Of("\xFC"), std::nullopt);      // no UTF-8
}

}  // namespace
