#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "system/file_handle.h"
#include "system/shared_read.h"

// A file read at an offset gives the bytes that stand there, and nothing from its end on: how a
// row of a table is read again where it starts.
namespace {

struct ReadAtCase {
  std::uint64_t offset;
  std::size_t wanted;
  std::string expected;
};

class ReadAtTest : public testing::TestWithParam<ReadAtCase> {};

TEST_P(ReadAtTest, GivesTheBytesAtTheOffset) {
  const TempFolder folder;
  const std::string bytes("header\r\nrow \"one\"\n\0\xff last", 25);
  const FileHandle file = OpenSharedForReading(folder.Write("table.csv", bytes));
  std::vector<char> buffer(GetParam().wanted);
  const FileHandle::ReadResult result = file.ReadAt(buffer, GetParam().offset);
  EXPECT_EQ(result.error, 0);
  EXPECT_EQ(std::string(buffer.data(), result.count), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Offsets, ReadAtTest,
                         testing::Values(ReadAtCase{0, 6, "header"},
                                         ReadAtCase{8, 10, "row \"one\"\n"},
                                         ReadAtCase{18, 7, std::string("\0\xff last", 7)},
                                         ReadAtCase{21, 100, "last"}, ReadAtCase{25, 4, ""},
                                         ReadAtCase{1000, 4, ""}));

// Reading at offsets in any order, each read stands for itself.
TEST(ReadAtTest, OffsetsInAnyOrder) {
  const TempFolder folder;
  const FileHandle file = OpenSharedForReading(folder.Write("table.csv", "abcdefghij"));
  std::string got;
  for (const std::uint64_t offset : {7U, 2U, 9U, 0U, 2U}) {
    std::vector<char> buffer(2);
    const FileHandle::ReadResult result = file.ReadAt(buffer, offset);
    got.append(buffer.data(), result.count).push_back('|');
  }
  EXPECT_EQ(got, "hi|cd|j|ab|cd|");
}

}  // namespace
