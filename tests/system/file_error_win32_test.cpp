#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <set>
#include <string>
#include <system_error>

#include "files/text_file_reader.h"
#include "support/error_message.h"
#include "support/temp_folder.h"
#include "system/file_error.h"
#include "system/file_handle.h"

// The messages for Windows' error codes (GetLastError), and reading files whose names and
// attributes only Windows has.
namespace {

struct ErrorCodeCase {
  const char* name;
  DWORD code;
  const char* message;
};

void PrintTo(const ErrorCodeCase& param, std::ostream* out) {
  *out << param.name;
}

class FileErrorMessageTest : public testing::TestWithParam<ErrorCodeCase> {};

TEST_P(FileErrorMessageTest, NamesTheOperatingSystemError) {
  EXPECT_EQ(FileErrorMessage(static_cast<int>(GetParam().code), "C:/Daten/norms.txt"),
            GetParam().message);
}

// Where the message shows the code, it is written out, as Windows documents it.
INSTANTIATE_TEST_SUITE_P(
    Errors, FileErrorMessageTest,
    testing::Values(
        ErrorCodeCase{"FileNotFound", ERROR_FILE_NOT_FOUND, "File not found"},
        ErrorCodeCase{"PathNotFound", ERROR_PATH_NOT_FOUND, "Invalid filename"},
        ErrorCodeCase{"InvalidName", ERROR_INVALID_NAME, "Invalid filename"},
        ErrorCodeCase{"NameTooLong", ERROR_FILENAME_EXCED_RANGE, "Invalid filename"},
        ErrorCodeCase{"AccessDenied", ERROR_ACCESS_DENIED, "Access denied"},
        ErrorCodeCase{"SharingViolation", ERROR_SHARING_VIOLATION, "Access denied"},
        ErrorCodeCase{"LockViolation", ERROR_LOCK_VIOLATION, "Access denied"},
        ErrorCodeCase{"WriteProtected", ERROR_WRITE_PROTECT, "Access denied"},
        ErrorCodeCase{"ReplacedFileInUse", ERROR_UNABLE_TO_REMOVE_REPLACED, "Access denied"},
        ErrorCodeCase{"InvalidHandle", ERROR_INVALID_HANDLE, "Invalid file handle"},
        ErrorCodeCase{"InvalidDrive", ERROR_INVALID_DRIVE, "Invalid drive specified"},
        ErrorCodeCase{"DriveNotReady", ERROR_NOT_READY, "Invalid drive specified"},
        ErrorCodeCase{"TooManyOpenFiles", ERROR_TOO_MANY_OPEN_FILES, "Too many open files"},
        ErrorCodeCase{"DiskFull", ERROR_DISK_FULL, "Disk Full"},
        ErrorCodeCase{"HandleDiskFull", ERROR_HANDLE_DISK_FULL, "Disk Full"},
        ErrorCodeCase{"InvalidFunction", 1, "Unknown Run-Time error : 001"},
        ErrorCodeCase{"DataError", 23, "Unknown Run-Time error : 023"},
        ErrorCodeCase{"FileExists", 80, "Unknown Run-Time error : 080"},
        ErrorCodeCase{"ReplacementNotMoved", 1176, "Unknown Run-Time error : 1176"}),
    [](const testing::TestParamInfo<ErrorCodeCase>& info) { return info.param.name; });

// The C library's own EPIPE is Windows' sharing violation, which would read "Access denied".
TEST(LibraryErrorTest, ClosedPipeIsWindowsBrokenPipe) {
  EXPECT_EQ(FileErrorMessage(std::error_code(EPIPE, std::generic_category()), "-"),
            "Unknown Run-Time error : 109");
}

using OpenErrorTest = TempFolderTest;

TEST_F(OpenErrorTest, NameWithUmlautsIsFoundUnderItsName) {
  const std::string path = folder.Write("Pr\u00FCfung-\u00E4.txt", "Gr\u00F6\u00DFe\r\n");
  ASSERT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"Pr\u00FCfung-\u00E4.txt"});
  TextFileReader reader(path);
  EXPECT_EQ(reader.ReadLine(), "Gr\u00F6\u00DFe");
  EXPECT_TRUE(reader.AtEnd());
}

TEST_F(OpenErrorTest, NameThatIsNoUtf8IsAnInvalidName) {
  // On Windows a name is UTF-16, so a byte that starts no UTF-8 letter names no file.
  EXPECT_FAILS_WITH(TextFileReader reader(folder.PathOf("Pr\xFC.txt")), "Invalid filename");
}

TEST_F(OpenErrorTest, ReadOnlyFileIsRead) {
  const std::string path = folder.Write("read-only.txt", "1\r\n");
  ASSERT_TRUE(::SetFileAttributesW(PathOf(path).c_str(), FILE_ATTRIBUTE_READONLY));
  {
    TextFileReader reader(path);
    EXPECT_EQ(reader.ReadLine(), "1");
  }
  // A read-only file stays where it is when the folder is removed.
  ASSERT_TRUE(::SetFileAttributesW(PathOf(path).c_str(), FILE_ATTRIBUTE_NORMAL));
}

TEST_F(OpenErrorTest, FileOpenForWritingWithSharingIsStillDenied) {
  // Even a writer that lets others read keeps our reader out: the reader allows no writer.
  const std::string path = folder.Write("shared.txt", "1\r\n");
  const FileHandle writer(::CreateFileW(PathOf(path).c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(writer.IsOpen());
  EXPECT_FAILS_WITH(TextFileReader reader(path), "Access denied");
}

}  // namespace
