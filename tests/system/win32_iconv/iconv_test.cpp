/*
 * Checks iconv_open, iconv and iconv_close by their results, their pointer movements and errno.
 * Conversion owns a descriptor, and Convert makes one call on it and packs what happened into an
 * Outcome, which the tests compare as a whole. The tables Texts and Faults each run through all
 * three IconvTest tests: in one call, with small output buffers, and with the input cut at every
 * position. A new row must therefore hold however the text is divided. The remaining tests cover
 * the names that open or are refused, the reset call and the failed descriptor.
 */
#include "iconv.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <iomanip>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>

// POSIX's iconv as ReadStat uses it: whole texts converted at once from the character set a file
// declares into UTF-8 (or the other way), a refused byte sequence (EILSEQ) or a full output
// (E2BIG) ending the reading, a character cut off at the end (EINVAL) taken as the end.
namespace {

using namespace std::string_literals;

// iconv_open reports failure with this value and not with a null pointer, so handles are compared
// with it.
const iconv_t kFailed = reinterpret_cast<iconv_t>(std::intptr_t{-1});  // NOLINT: iconv's own value

// A conversion, closed when it goes.
class Conversion {
 public:
  // A failed open is kept as kFailed and not reported here, because some tests expect exactly
  // that.
  Conversion(const std::string& to, const std::string& from)
      : handle_(iconv_open(to.c_str(), from.c_str())) {}
  // A copy would close the same descriptor twice.
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;
  Conversion(Conversion&&) = delete;
  Conversion& operator=(Conversion&&) = delete;
  ~Conversion() {
    // kFailed is no descriptor, so there is nothing to close after a failed open.
    if (handle_ != kFailed) {
      iconv_close(handle_);
    }
  }
  iconv_t Handle() const { return handle_; }

 private:
  iconv_t handle_;
};

// What one call of iconv did.
struct Outcome {
  std::string output;
  std::size_t converted = 0;  // bytes of input
  // Stays 0 after a successful call, so that a stale errno cannot make two equal outcomes differ.
  int error = 0;              // errno, when the call failed
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << "output";
  // The cast through unsigned char keeps a byte such as 0xE4 from being sign-extended and printed
  // as ffffffe4. The width applies to one number only and is set anew for each byte, while
  // std::dec is restored for the counts that follow.
  for (const char byte : outcome.output) {
    *out << ' ' << std::hex << std::setw(2) << std::setfill('0')
         << static_cast<int>(static_cast<unsigned char>(byte)) << std::dec;
  }
  *out << ", " << outcome.converted << " bytes converted, errno " << outcome.error;
}

// One call with `room` bytes of output; the pointers must have moved by what the counts say.
Outcome Convert(iconv_t handle, std::string input, std::size_t room) {
  // The input is taken by value and the output is a local string because iconv wants pointers to
  // writable characters and moves them.
  std::string output(room, '\0');
  char* in = input.data();
  std::size_t inLeft = input.size();
  char* out = output.data();
  std::size_t outLeft = room;
  errno = 0;
  const std::size_t result = iconv(handle, &in, &inLeft, &out, &outLeft);
  // Saved at once, since the string operations below may change errno.
  const int error = errno;
  // iconv counts down what is left: with room for 3 bytes and outLeft at 1, the output is the
  // first 2 bytes.
  Outcome outcome{output.substr(0, room - outLeft), input.size() - inLeft,
                  result == static_cast<std::size_t>(-1) ? error : 0};
  EXPECT_EQ(static_cast<std::size_t>(std::distance(input.data(), in)), outcome.converted);
  EXPECT_EQ(static_cast<std::size_t>(std::distance(output.data(), out)), outcome.output.size());
  // A positive result would count characters converted irreversibly, which no case expects. A
  // result of -1 that leaves errno at 0 fails here too.
  EXPECT_TRUE(result == 0 || outcome.error != 0) << "returned " << result;
  return outcome;
}

// More than any row of the tables needs; the longest expected outputs have 30 bytes.
constexpr std::size_t kRoom = 64;

struct ConversionCase {
  std::string name;
  std::string to;
  std::string from;
  std::string input;
  Outcome expected;
  // Comes last so that a row can leave it out; only the rows about a full or exactly filled output
  // set it.
  std::size_t room = kRoom;
};

void PrintTo(const ConversionCase& conversion, std::ostream* out) {
  *out << conversion.name;
}

Outcome Whole(std::string output, std::size_t converted) {
  return {std::move(output), converted, 0};
}

// `converted` is the offset at which the refused, cut off or unwritten character begins, as iconv
// takes in no part of it.
Outcome Stopped(std::string output, std::size_t converted, int error) {
  return {std::move(output), converted, error};
}

class IconvTest : public testing::TestWithParam<ConversionCase> {
 protected:
  // A fatal failure in SetUp keeps the test body from running with a descriptor that did not open.
  void SetUp() override { ASSERT_NE(conversion_.Handle(), kFailed) << "errno " << errno; }
  iconv_t Handle() const { return conversion_.Handle(); }

 private:
  // GoogleTest builds a new fixture for every test, so each one starts with a fresh descriptor for
  // its row.
  Conversion conversion_{GetParam().to, GetParam().from};
};

TEST_P(IconvTest, ConvertsUpToTheFirstFault) {
  EXPECT_EQ(Convert(Handle(), GetParam().input, GetParam().room), GetParam().expected);
}

// ReadStat gives the whole text at once; a caller that gives less room goes on where the
// conversion stopped, and gets the same bytes and the same fault.
TEST_P(IconvTest, GoesOnAfterAFullOutputAsIfThereHadBeenRoom) {
  const std::string& input = GetParam().input;
  // Uses kRoom and not the row's own room: this is the result that the pieces must add up to.
  const Outcome whole = Convert(Handle(), input, kRoom);
  // From room for the longest character on, which a smaller room could never take.
  for (std::size_t room = 4; room <= 7; ++room) {
    Outcome pieces;
    Outcome last;
    // Each round starts at the first unconverted byte. For the input C3 A4 C3 B6 C3 BC and 5 bytes
    // of room, the first call converts 4 bytes and reports E2BIG, and the second converts the last
    // 2 without an error. The loop also ends when a call makes no progress, which would otherwise
    // repeat for ever.
    do {
      last = Convert(Handle(), input.substr(pieces.converted), room);
      pieces.output += last.output;
      pieces.converted += last.converted;
    } while (last.error == E2BIG && (last.converted > 0 || !last.output.empty()));
    // Only the last call's error counts; the E2BIG of the earlier ones comes from the small room.
    pieces.error = last.error;
    EXPECT_EQ(pieces, whole) << "with room for " << room << " bytes";
  }
}

// A character cut off by the end of the input is left there for the next call, which converts
// it with the rest.
TEST_P(IconvTest, TakesACutOffCharacterWithTheNextInput) {
  const std::string& input = GetParam().input;
  const Outcome whole = Convert(Handle(), input, kRoom);
  // Both ends are included, so that the first or the second call also gets an empty input.
  for (std::size_t split = 0; split <= input.size(); ++split) {
    const Outcome first = Convert(Handle(), input.substr(0, split), kRoom);
    Outcome joined = first;
    // After EILSEQ the first outcome already is the final one: "ab\xFF" "cd" cut after 4 bytes
    // stops at offset 2, just as the whole text does. After EINVAL or success the text goes on.
    if (first.error == EINVAL || first.error == 0) {
      // Goes on from what was converted and not from the cut. With 61 C3 A4 cut after 2 bytes, the
      // first call converts 1 byte and leaves C3, so the second must begin at C3 to see the whole
      // character.
      const Outcome second = Convert(Handle(), input.substr(first.converted), kRoom);
      joined = {first.output + second.output, first.converted + second.converted, second.error};
    }
    EXPECT_EQ(joined, whole) << "cut after " << split << " bytes";
  }
}

// Holds characters of one, two, three and four bytes, 30 bytes together.
const std::string kUtf8Text = "Selbsteinsch\xC3\xA4tzung \xE2\x82\xAC 5 \xF0\x9F\x98\x80";

// The counts are bytes of input, not of output: E4 80 from cp1252 counts 2 and yields 5 bytes.
// Several rows give the same byte to related character sets to tell them apart: A4 becomes C2 A4
// from ISO-8859-1 but the euro sign from ISO-8859-15, and 9B differs between CP437 and CP850. The
// suffix s keeps the text after a NUL byte, and the last row shows that an exactly filled output
// is no E2BIG.
INSTANTIATE_TEST_SUITE_P(
    Texts, IconvTest,
    testing::Values(
        ConversionCase{"Empty", "UTF-8", "WINDOWS-1252", "", Whole("", 0)},
        ConversionCase{"Utf8ToUtf8", "UTF-8", "UTF-8", kUtf8Text, Whole(kUtf8Text, 30)},
        ConversionCase{"NulIsACharacter", "UTF-8", "UTF-8", "a\0b"s, Whole("a\0b"s, 3)},
        ConversionCase{"Windows1252ToUtf8", "UTF-8", "WINDOWS-1252",
                       "M\xFCller \x80 \xC4\xD6\xDC\xDF \x84gut\x93",
                       Whole("M\xC3\xBCller \xE2\x82\xAC \xC3\x84\xC3\x96\xC3\x9C\xC3\x9F "
                             "\xE2\x80\x9Egut\xE2\x80\x9C",
                             19)},
        ConversionCase{"Cp1252ToUtf8", "utf-8", "cp1252", "\xE4\x80",
                       Whole("\xC3\xA4\xE2\x82\xAC", 2)},
        ConversionCase{"Utf8ToWindows1252", "WINDOWS-1252", "UTF-8",
                       "M\xC3\xBCller \xE2\x82\xAC \xC3\x84\xC3\x9F",
                       Whole("M\xFCller \x80 \xC4\xDF", 16)},
        ConversionCase{"Iso8859_1ToUtf8", "UTF-8", "ISO-8859-1", "\xA4\xE9\x80",
                       Whole("\xC2\xA4\xC3\xA9\xC2\x80", 3)},
        ConversionCase{"Iso8859_15ToUtf8", "UTF-8", "ISO-8859-15", "\xA4\xE9",
                       Whole("\xE2\x82\xAC\xC3\xA9", 2)},
        ConversionCase{"Cp437ToUtf8", "UTF-8", "CP437", "\x81\x9B\xE1",
                       Whole("\xC3\xBC\xC2\xA2\xC3\x9F", 3)},
        ConversionCase{"Cp850ToUtf8", "UTF-8", "CP850", "\x81\x9B\xE1",
                       Whole("\xC3\xBC\xC3\xB8\xC3\x9F", 3)},
        ConversionCase{"Cp858ToUtf8", "UTF-8", "CP858", "\x81\xD5",
                       Whole("\xC3\xBC\xE2\x82\xAC", 2)},
        ConversionCase{"Utf8ToCp858", "CP858", "UTF-8", "\xE2\x82\xAC\xC3\xBC",
                       Whole("\xD5\x81", 5)},
        ConversionCase{"Windows1250ToUtf8", "UTF-8", "WINDOWS-1250", "\x8A\xB9",
                       Whole("\xC5\xA0\xC4\x85", 2)},
        ConversionCase{"Windows1251ToUtf8", "UTF-8", "WINDOWS-1251", "\xC0\xFF",
                       Whole("\xD0\x90\xD1\x8F", 2)},
        ConversionCase{"UsAsciiToUtf8", "UTF-8", "US-ASCII", "id;a\r\n", Whole("id;a\r\n", 6)},
        ConversionCase{"Utf8ToUtf8AtTheEndOfTheRoom", "UTF-8", "UTF-8", "a\xC3\xA4",
                       Whole("a\xC3\xA4", 3), 3}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

// Some literals are split because a hex escape would take the following letters c, d or b as
// further digits. E2 82 at the end of the input is EINVAL, since more bytes could complete it, but
// E2 82 followed by x is EILSEQ. A character is written whole or not at all: with 3 bytes of room,
// the second two-byte character of OutputFull is left out and one byte stays unused. LastCodePoint
// is the valid neighbour of the row before it.
INSTANTIATE_TEST_SUITE_P(
    Faults, IconvTest,
    testing::Values(
        ConversionCase{"InvalidUtf8", "WINDOWS-1252", "UTF-8",
                       "ab\xFF"
                       "cd",
                       Stopped("ab", 2, EILSEQ)},
        ConversionCase{"LoneContinuationByte", "UTF-8", "UTF-8", "a\x80", Stopped("a", 1, EILSEQ)},
        ConversionCase{"OverlongUtf8", "UTF-8", "UTF-8", "\xC0\xAF", Stopped("", 0, EILSEQ)},
        ConversionCase{"OverlongThreeBytes", "UTF-8", "UTF-8", "\xE0\x9F\xBF",
                       Stopped("", 0, EILSEQ)},
        ConversionCase{"Utf8Surrogate", "UTF-8", "UTF-8", "x\xED\xA0\x80", Stopped("x", 1, EILSEQ)},
        ConversionCase{"BeyondTheLastCodePoint", "UTF-8", "UTF-8", "\xF4\x90\x80\x80",
                       Stopped("", 0, EILSEQ)},
        ConversionCase{"LastCodePoint", "UTF-8", "UTF-8", "\xF4\x8F\xBF\xBF",
                       Whole("\xF4\x8F\xBF\xBF", 4)},
        ConversionCase{"CutOffAtTheEnd", "WINDOWS-1252", "UTF-8", "ab\xE2\x82",
                       Stopped("ab", 2, EINVAL)},
        ConversionCase{"FourByteCutOffAtTheEnd", "UTF-8", "UTF-8", "\xF0\x9F\x98",
                       Stopped("", 0, EINVAL)},
        ConversionCase{"CutOffByAnotherCharacter", "UTF-8", "UTF-8", "\xE2\x82x",
                       Stopped("", 0, EILSEQ)},
        ConversionCase{"NotInWindows1252", "WINDOWS-1252", "UTF-8",
                       "a\xCE\xB1"
                       "b",
                       Stopped("a", 1, EILSEQ)},
        ConversionCase{"NotInUsAscii", "US-ASCII", "UTF-8", "a\xC3\xA4", Stopped("a", 1, EILSEQ)},
        ConversionCase{"ByteBeyondUsAscii", "UTF-8", "US-ASCII", "ab\x80",
                       Stopped("ab", 2, EILSEQ)},
        ConversionCase{"OutputFull", "UTF-8", "UTF-8", "\xC3\xA4\xC3\xB6\xC3\xBC",
                       Stopped("\xC3\xA4", 2, E2BIG), 3},
        ConversionCase{"OutputFullFromWindows1252", "UTF-8", "WINDOWS-1252", "a\xE4\xF6",
                       Stopped("a\xC3\xA4", 2, E2BIG), 4},
        ConversionCase{"NoRoomAtAll", "UTF-8", "WINDOWS-1252", "a", Stopped("", 0, E2BIG), 0},
        // The fault in the input counts before the room for its character.
        ConversionCase{"RefusalBeforeFullOutput", "UTF-8", "UTF-8", "a\xFF",
                       Stopped("a", 1, EILSEQ), 1}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

// Every character set that ReadStat names for an SPSS file and that has a byte per character
// (or is UTF-8) is one the system converts.
class IconvNamesTest : public testing::TestWithParam<std::string> {};

// Both directions are opened even if the first fails, so that one run shows which of them is
// missing. The text is plain ASCII, expected to keep its bytes in each of these sets.
TEST_P(IconvNamesTest, OpensBothWays) {
  const Conversion fromName("UTF-8", GetParam());
  EXPECT_NE(fromName.Handle(), kFailed) << "errno " << errno;
  const Conversion toName(GetParam(), "UTF-8");
  EXPECT_NE(toName.Handle(), kFailed) << "errno " << errno;
  if (toName.Handle() != kFailed) {
    EXPECT_EQ(Convert(toName.Handle(), "id 42", kRoom), Whole("id 42", 5));
  }
}

INSTANTIATE_TEST_SUITE_P(
    SpssCharacterSets, IconvNamesTest,
    testing::Values("UTF-8", "US-ASCII", "WINDOWS-1250", "WINDOWS-1251", "WINDOWS-1252",
                    "WINDOWS-1253", "WINDOWS-1254", "WINDOWS-1255", "WINDOWS-1256", "WINDOWS-1257",
                    "WINDOWS-1258", "ISO-8859-1", "ISO-8859-2", "ISO-8859-3", "ISO-8859-4",
                    "ISO-8859-5", "ISO-8859-6", "ISO-8859-7", "ISO-8859-8", "ISO-8859-9",
                    "ISO-8859-15", "CP437", "CP737", "CP775", "CP850", "CP852", "CP857", "CP858",
                    "CP860", "CP862", "CP863", "CP864", "CP865", "CP866", "CP869", "CP874"),
    [](const testing::TestParamInfo<std::string>& info) {
      std::string name = info.param;
      // GoogleTest allows only letters, digits and underscores in a test's name: ISO-8859-15
      // becomes ISO885915. The results must stay distinct.
      std::erase(name, '-');
      return name;
    });

class IconvRefusedNameTest : public testing::TestWithParam<std::string> {};

TEST_P(IconvRefusedNameTest, RefusesTheNameEitherWay) {
  for (const bool toName : {true, false}) {
    // Cleared in each round, or the second direction could pass with the EINVAL of the first.
    errno = 0;
    const Conversion conversion(toName ? GetParam() : "UTF-8", toName ? "UTF-8" : GetParam());
    EXPECT_EQ(conversion.Handle(), kFailed) << (toName ? "to " : "from ") << GetParam();
    EXPECT_EQ(errno, EINVAL) << (toName ? "to " : "from ") << GetParam();
  }
}

INSTANTIATE_TEST_SUITE_P(Names, IconvRefusedNameTest,
                         testing::Values("NO-SUCH-ENCODING", "UTF-16LE", "SHIFT_JIS", "CP932",
                                         "MACROMAN", ""),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // The index serves as the name, since a hyphen as in UTF-16LE is not
                           // allowed there.
                           return std::to_string(info.index);
                         });

// Without input the call resets the conversion's state, of which a stateless one has none.
TEST(Iconv, ResetsWithoutInput) {
  const Conversion conversion("UTF-8", "WINDOWS-1252");
  ASSERT_NE(conversion.Handle(), kFailed);
  EXPECT_EQ(iconv(conversion.Handle(), nullptr, nullptr, nullptr, nullptr), 0U);
  std::string output(4, 'x');
  char* out = output.data();
  std::size_t outLeft = output.size();
  // With an output buffer, the reset may write bytes that lead back to the initial state; here
  // neither the pointer nor the count may move.
  EXPECT_EQ(iconv(conversion.Handle(), nullptr, nullptr, &out, &outLeft), 0U);
  EXPECT_EQ(out, output.data());
  EXPECT_EQ(outLeft, output.size());
  // The descriptor must still convert after both resets.
  EXPECT_EQ(Convert(conversion.Handle(), "\xE4", kRoom), Whole("\xC3\xA4", 1));
}

// Calls iconv_close directly because the destructor of Conversion skips kFailed. Clearing errno
// before the second call keeps it from passing with the first call's EBADF.
TEST(Iconv, RefusesAConversionThatFailedToOpen) {
  std::string input = "a";
  char* in = input.data();
  std::size_t inLeft = 1;
  std::string output(4, '\0');
  char* out = output.data();
  std::size_t outLeft = output.size();
  errno = 0;
  EXPECT_EQ(iconv(kFailed, &in, &inLeft, &out, &outLeft), static_cast<std::size_t>(-1));
  EXPECT_EQ(errno, EBADF);
  errno = 0;
  EXPECT_EQ(iconv_close(kFailed), -1);
  EXPECT_EQ(errno, EBADF);
}

}  // namespace
