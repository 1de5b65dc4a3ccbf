/*
 * Opens files with TextFileReader under conditions that every system can produce and checks the
 * message the operator gets. A second part passes library error codes to FileErrorMessage and
 * ThrowFileError, which must agree on the text. Both parts expect the same words whatever the
 * system's own numbers are.
 */
#include "system/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "error_number_case.h"
#include "files/text_file_reader.h"
#include "support/error_message.h"
#include "support/temp_folder.h"
#include "writer_lock.h"

namespace {

// Opening for reading on this machine: the real operating-system errors, as the operator sees
// them.
using OpenErrorTest = TempFolderTest;

TEST_F(OpenErrorTest, MissingFileOrFolderOrBadName) {
  EXPECT_FAILS_WITH(TextFileReader reader(folder.PathOf("missing.txt")), "File not found");
  EXPECT_FAILS_WITH(TextFileReader reader(folder.PathOf("missing/norms.txt")), "Invalid filename");
  // A single name of 300 characters is over the usual limit of 255.
  EXPECT_FAILS_WITH(TextFileReader reader(folder.PathOf(std::string(300, 'n'))),
                    "Invalid filename");
  const std::string file = folder.Write("plain.txt", "1\r\n");
  EXPECT_FAILS_WITH(TextFileReader reader(file + "/norms.txt"), "Invalid filename");
  // The same file opens by itself, so the failure above came from using it as a folder.
  EXPECT_NO_THROW(TextFileReader reader(file));
}

TEST_F(OpenErrorTest, FolderIsDenied) {
  // Linux lets a folder be opened for reading and fails only at the read, while Windows refuses
  // the opening; the message must be the same.
  EXPECT_FAILS_WITH(TextFileReader reader(folder.Path()), "Access denied");
}

TEST_F(OpenErrorTest, FileLockedByAWriterIsDeniedUntilReleased) {
  const std::string path = folder.Write("locked.txt", "1\r\n");
  WriterLock writer(path);
  ASSERT_TRUE(writer.Held());
  EXPECT_FAILS_WITH(TextFileReader reader(path), "Access denied");
  writer.Release();
  // Opening now succeeds, which shows that the lock alone caused the denial.
  EXPECT_NO_THROW(TextFileReader reader(path));
}

TEST_F(OpenErrorTest, OtherReadersDoNotBlock) {
  const std::string path = folder.Write("shared.txt", "1\r\n");
  // Stays open during the second opening, so whatever lock a reader takes must be a shared one.
  const TextFileReader first(path);
  EXPECT_NO_THROW(TextFileReader reader(path));
}

// What the C library and the standard library report (errno from a stream, std::filesystem's
// error codes) reads as the system's own error of the same kind, on every system.
class LibraryErrorTest : public testing::TestWithParam<ErrorNumberCase> {};

TEST_P(LibraryErrorTest, SameMessageAsTheSystemsOwnError) {
  // The category says whose numbers these are. On Windows EACCES is 13, which as a system code
  // means invalid data, so the bare number would give the wrong message.
  const std::error_code error(GetParam().errorNumber, std::generic_category());
  EXPECT_EQ(FileErrorMessage(error, "norms.txt"), GetParam().message);
  EXPECT_FAILS_WITH(ThrowFileError(error, "norms.txt"), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, LibraryErrorTest,
    testing::Values(ErrorNumberCase{"DiskFull", ENOSPC, "Disk Full"},
                    ErrorNumberCase{"FileTooLarge", EFBIG, "Disk Full"},
                    ErrorNumberCase{"NoFile", ENOENT, "File not found"},
                    ErrorNumberCase{"Denied", EACCES, "Access denied"},
                    ErrorNumberCase{"NotPermitted", EPERM, "Access denied"},
                    ErrorNumberCase{"ClosedStream", EBADF, "Invalid file handle"},
                    ErrorNumberCase{"TooManyFiles", EMFILE, "Too many open files"}),
    [](const testing::TestParamInfo<ErrorNumberCase>& info) { return info.param.name; });

TEST(LibraryErrorTest, ErrorOfAnotherLibraryKeepsItsOwnText) {
  // The stream category has numbers of its own: this one is 1, which would read as EPERM on Linux
  // if the category were ignored.
  const std::error_code other = std::make_error_code(std::io_errc::stream);
  EXPECT_EQ(FileErrorMessage(other, "norms.txt"), other.message());
}

}  // namespace
