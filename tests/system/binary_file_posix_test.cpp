/*
 * Checks that WriteBinaryFile reports a full disk, using /dev/full, where writes fail with ENOSPC.
 */
#include <gtest/gtest.h>

#include "support/error_message.h"
#include "system/binary_file.h"

namespace {

TEST(BinaryFileTest, FullDeviceIsReported) {
  EXPECT_FAILS_WITH(WriteBinaryFile("/dev/full", "%PDF-1.4\n"), "Disk Full");
}

}  // namespace
