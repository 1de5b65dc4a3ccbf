/*
 * Checks how Linux error numbers become the operator's messages, first by passing the numbers
 * straight to FileErrorMessage, then by provoking real errors while opening a TextFileReader. The
 * real cases set up a file without read permission, a socket and a process with no descriptor
 * left. They rely on the same mapping as the table, so a changed message has to change in both
 * places.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "error_number_case.h"
#include "files/text_file_reader.h"
#include "support/error_message.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"
#include "system/file_error.h"
#include "system/file_handle.h"

// The messages for Linux's error numbers, and the open errors only Linux can produce.
namespace {

class FileErrorMessageTest : public testing::TestWithParam<ErrorNumberCase> {};

TEST_P(FileErrorMessageTest, NamesTheOperatingSystemError) {
  // The path lies in an existing folder, so a missing entry is the file itself.
  EXPECT_EQ(FileErrorMessage(GetParam().errorNumber, "/tmp/norms.txt"), GetParam().message);
}

// EWOULDBLOCK is what a non-blocking flock gives when another holds the lock. The last three rows
// have no message of their own and show the number, padded to three digits: 5 becomes 005 and 131
// stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Errors, FileErrorMessageTest,
    testing::Values(ErrorNumberCase{"NoEntry", ENOENT, "File not found"},
                    ErrorNumberCase{"NameTooLong", ENAMETOOLONG, "Invalid filename"},
                    ErrorNumberCase{"NotADirectory", ENOTDIR, "Invalid filename"},
                    ErrorNumberCase{"TooManyLinks", ELOOP, "Invalid filename"},
                    ErrorNumberCase{"NoAccess", EACCES, "Access denied"},
                    ErrorNumberCase{"NotPermitted", EPERM, "Access denied"},
                    ErrorNumberCase{"IsADirectory", EISDIR, "Access denied"},
                    ErrorNumberCase{"ReadOnlyFileSystem", EROFS, "Access denied"},
                    ErrorNumberCase{"Locked", EWOULDBLOCK, "Access denied"},
                    ErrorNumberCase{"BadDescriptor", EBADF, "Invalid file handle"},
                    ErrorNumberCase{"NoDevice", ENODEV, "Invalid drive specified"},
                    ErrorNumberCase{"NoDeviceOrAddress", ENXIO, "Invalid drive specified"},
                    ErrorNumberCase{"ProcessFileLimit", EMFILE, "Too many open files"},
                    ErrorNumberCase{"SystemFileLimit", ENFILE, "Too many open files"},
                    ErrorNumberCase{"NoSpace", ENOSPC, "Disk Full"},
                    ErrorNumberCase{"QuotaExceeded", EDQUOT, "Disk Full"},
                    ErrorNumberCase{"FileTooLarge", EFBIG, "Disk Full"},
                    ErrorNumberCase{"InputOutput", EIO, "Unknown Run-Time error : 005"},
                    ErrorNumberCase{"Busy", EBUSY, "Unknown Run-Time error : 016"},
                    ErrorNumberCase{"NotRecoverable", ENOTRECOVERABLE,
                                    "Unknown Run-Time error : 131"}),
    [](const testing::TestParamInfo<ErrorNumberCase>& info) { return info.param.name; });

TEST(FileErrorMessageTest, MissingEntryInAMissingFolderIsAnInvalidName) {
  // ENOENT does not tell which part of the path is missing, so the message depends on whether the
  // folder exists: the same number gives "File not found" for /tmp/norms.txt in the table above.
  EXPECT_EQ(FileErrorMessage(ENOENT, "/tmp/no-such-folder-of-tiral/norms.txt"), "Invalid filename");
  EXPECT_EQ(FileErrorMessage(ENOENT, ""), "Invalid filename");
  // A name without a folder is looked up in the working folder, which exists.
  EXPECT_EQ(FileErrorMessage(ENOENT, "norms.txt"), "File not found");
}

using OpenErrorTest = TempFolderTest;

TEST_F(OpenErrorTest, FileWithoutReadPermissionIsDenied) {
  // The ordinary user must be able to pass through the folder, so that the denial comes from the
  // file's own mode.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  const std::string path = folder.Write("secret.txt", "1\r\n");
  // Write permission for the owner alone: nobody but root can read the file, not even its owner.
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  const Unprivileged user;
  if (user.Failed()) {
    GTEST_SKIP() << "running as root and cannot switch to an ordinary user";
  }
  EXPECT_FAILS_WITH(TextFileReader reader(path), "Access denied");
}

TEST_F(OpenErrorTest, SocketIsAnInvalidDrive) {
  const std::string path = folder.PathOf("socket");
  const FileHandle socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path array in a socket address has a small fixed size; strictly less leaves room for the
  // terminating null that the copy below includes.
  ASSERT_LT(path.size(), sizeof(address.sun_path));
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // Binding creates the socket's entry in the folder. Opening such an entry as a file fails with
  // ENXIO, which the table maps to this message.
  ASSERT_EQ(::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  EXPECT_FAILS_WITH(TextFileReader reader(path), "Invalid drive specified");
}

TEST_F(OpenErrorTest, NoDescriptorLeftIsTooManyOpenFiles) {
  const std::string path = folder.Write("norms.txt", "1\r\n");
  // The undefined-behaviour checker needs descriptors to check an object's type the first
  // time; raising the same error once beforehand spares it that under the limit.
  ASSERT_EQ(ErrorMessageOf([&] { TextFileReader reader(folder.PathOf("missing.txt")); }),
            "File not found");
  rlimit original{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &original), 0);
  // The next descriptor the system would hand out becomes the first one over the limit.
  FileHandle probe(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  ASSERT_TRUE(probe.IsOpen());
  rlimit lowered = original;
  // The limit is one more than the highest descriptor allowed, and open hands out the lowest free
  // one. If the probe got 5, then 0 to 4 are taken, and a limit of 5 leaves none.
  lowered.rlim_cur = static_cast<rlim_t>(probe.Get());
  // Closed so that the limit alone, not a used number, stands in the reader's way.
  probe.Close();
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
  const std::string message = ErrorMessageOf([&] { TextFileReader reader(path); });
  // Put back before the comparison, so that a failing check can open files again.
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &original), 0);
  EXPECT_EQ(message, "Too many open files");
}

}  // namespace
