/*
 * Writes to /dev/full, where Linux refuses data for lack of space, and expects a TiralError.
 */
#include <gtest/gtest.h>

#include "files/binary_file.h"
#include "model/tiral_error.h"

namespace {

TEST(BinaryFileTest, FullDeviceIsReported) {
  try {
    WriteBinaryFile("/dev/full", "%PDF-1.4\n");
    FAIL() << "no error raised";
  } catch (const TiralError& error) {
    EXPECT_STREQ(error.what(), "Disk Full");
  }
}

}  // namespace
