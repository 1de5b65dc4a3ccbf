/*
 * Writes binary files and checks that the bytes arrive unchanged and that a full device raises an
 * error.
 */
#include "files/binary_file.h"

#include <gtest/gtest.h>

#include <string>

#include "model/tiral_error.h"
#include "temp_folder.h"

namespace {

TEST(BinaryFileTest, WritesTheBytesExactlyAndReplacesTheEarlierFile) {
  TempFolder folder;
  const std::string path = folder.Write("report.pdf", "earlier");
  std::string bytes;
  // 10000 bytes hold all 256 values 39 times (9984 bytes), then the values 0 to 15.
  for (int index = 0; index < 10000; ++index) {
    bytes.push_back(static_cast<char>(index % 256));  // NUL, CR, LF and Ctrl-Z included
  }
  WriteBinaryFile(path, bytes);
  EXPECT_EQ(ReadBytes(path), bytes);
}

TEST(BinaryFileTest, FullDeviceIsReported) {
  try {
    WriteBinaryFile("/dev/full", "%PDF-1.4\n");
    FAIL() << "no error raised";
  } catch (const TiralError& error) {
    EXPECT_STREQ(error.what(), "Disk Full");
  }
}

}  // namespace
