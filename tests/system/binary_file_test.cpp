/*
 * Checks that WriteBinaryFile stores bytes untranslated and leaves nothing of the earlier
 * contents.
 */
#include "system/binary_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace {

TEST(BinaryFileTest, WritesTheBytesExactlyAndReplacesTheEarlierFile) {
  TempFolder folder;
  const std::string path = folder.Write("report.pdf", "earlier");
  std::string bytes;
  // 10000 bytes run through all 256 values 39 times and a little more.
  for (int index = 0; index < 10000; ++index) {
    bytes.push_back(static_cast<char>(index % 256));  // NUL, CR, LF and Ctrl-Z included
  }
  WriteBinaryFile(path, bytes);
  EXPECT_EQ(ReadBytes(path), bytes);
}

}  // namespace
