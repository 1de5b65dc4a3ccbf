/*
 * Opens files through TextFileReader in situations the operating system refuses, and checks the
 * message raised. The constructor opens the file, so building the reader is the whole action under
 * test.
 */
#include "files/file_error.h"

#include <gtest/gtest.h>

#include <string>

#include "files/text_file_reader.h"
#include "support/error_message.h"
#include "temp_folder.h"
#include "writer_lock.h"

namespace {

// Opening for reading on this machine: the real operating-system errors, as the operator sees
// them.
using OpenErrorTest = TempFolderTest;

TEST_F(OpenErrorTest, MissingFileOrFolderOrBadName) {
  EXPECT_FAILS_WITH(TextFileReader reader(folder.PathOf("missing.txt")), "File not found");
  EXPECT_FAILS_WITH(TextFileReader reader(folder.PathOf("missing/norms.txt")), "Invalid filename");
  EXPECT_FAILS_WITH(TextFileReader reader(folder.PathOf(std::string(300, 'n'))),
                    "Invalid filename");
  const std::string file = folder.Write("plain.txt", "1\r\n");
  // A plain file in the place of a folder gives the same message as a missing folder; "File not
  // found" is left for a missing last part.
  EXPECT_FAILS_WITH(TextFileReader reader(file + "/norms.txt"), "Invalid filename");
  EXPECT_NO_THROW(TextFileReader reader(file));
}

TEST_F(OpenErrorTest, FolderIsDenied) {
  EXPECT_FAILS_WITH(TextFileReader reader(folder.Path()), "Access denied");
}

TEST_F(OpenErrorTest, FileLockedByAWriterIsDeniedUntilReleased) {
  const std::string path = folder.Write("locked.txt", "1\r\n");
  WriterLock writer(path);
  ASSERT_TRUE(writer.Held());
  EXPECT_FAILS_WITH(TextFileReader reader(path), "Access denied");
  writer.Release();
  EXPECT_NO_THROW(TextFileReader reader(path));
}

TEST_F(OpenErrorTest, OtherReadersDoNotBlock) {
  const std::string path = folder.Write("shared.txt", "1\r\n");
  // This reader lives until the test ends, so the second one opens the file while it is still in
  // use.
  const TextFileReader first(path);
  EXPECT_NO_THROW(TextFileReader reader(path));
}

}  // namespace
