/*
 * Saves over real files, devices and links on Linux and checks the error message, the bytes left
 * in place and the folder's entries. The listing is what shows that a failed save left no
 * temporary beside the file. Tests that change state of the whole process, such as the umask or
 * the file-size limit, put it back before they look at the results. Cases that need root, or an
 * ordinary user, skip themselves when they cannot get it.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "atomic_save.h"
#include "support/error_message.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"
#include "system/file_handle.h"

// Replacing a file on Linux: devices, locks, permissions, links and full disks.
namespace {

using AtomicFileWriterTest = TempFolderTest;

TEST_F(AtomicFileWriterTest, DeviceIsWrittenDirectly) {
  EXPECT_FAILS_WITH(Save("/dev/full"), "Disk Full");
  EXPECT_NO_THROW(Save("/dev/null"));
  struct stat status {};
  ASSERT_EQ(::stat("/dev/full", &status), 0);
  // A save that renamed a new file over the path would have turned the device node into a regular
  // file.
  EXPECT_TRUE(S_ISCHR(status.st_mode));
}

TEST_F(AtomicFileWriterTest, FileLockedByAReaderIsNotReplaced) {
  const std::string path = folder.Write("profile.txt", "earlier");
  const FileHandle reader(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  // A flock belongs to the open file description, not to the process, so the save meets this lock
  // even though the test itself holds it. LOCK_NB makes a conflict fail at once instead of
  // waiting.
  ASSERT_EQ(::flock(reader.Get(), LOCK_SH | LOCK_NB), 0);
  EXPECT_FAILS_WITH(Save(path), "Access denied");
  EXPECT_EQ(ReadBytes(path), "earlier");
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"profile.txt"});
}

TEST_F(AtomicFileWriterTest, ReadOnlyFileOrFolderIsDenied) {
  const std::string readOnly = folder.Write("read-only.txt", "earlier");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  // Replacing needs a new file beside the old one, so a writable file in a folder the operator
  // may not write to cannot be saved either.
  const std::string writable = folder.Write("writable.txt", "earlier");
  // The file itself is open to everyone, so its denial below can only come from the folder.
  ASSERT_EQ(::chmod(writable.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
  {
    // Root passes over permission bits, so the saves must run as an ordinary user. The block ends
    // before the folder's mode is put back, because only the owner or root may change it.
    const Unprivileged user;
    if (user.Failed()) {
      GTEST_SKIP() << "running as root and cannot switch to an ordinary user";
    }
    EXPECT_FAILS_WITH(Save(readOnly), "Access denied");
    EXPECT_FAILS_WITH(Save(writable), "Access denied");
    EXPECT_FAILS_WITH(Save(folder.PathOf("new.txt")), "Access denied");
  }
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  EXPECT_EQ(ReadBytes(readOnly), "earlier");
  EXPECT_EQ(ReadBytes(writable), "earlier");
  EXPECT_EQ(FolderEntries(folder.Path()), (std::set<std::string>{"read-only.txt", "writable.txt"}));
}

TEST_F(AtomicFileWriterTest, ReplacedFileKeepsItsPermissions) {
  const std::string path = folder.Write("profile.txt", "earlier");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  Save(path);
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // The mask drops the file-type bits and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(status.st_mode & 07777U, 0640U);
  EXPECT_EQ(ReadBytes(path), kSaved);
}

TEST_F(AtomicFileWriterTest, NewFileFollowsTheUmask) {
  // The umask takes bits away from the mode a new file asks for: 0666 without 027 gives the 0640
  // expected below.
  const mode_t original = ::umask(027);
  Save(folder.PathOf("new.txt"));
  ::umask(original);
  struct stat status {};
  ASSERT_EQ(::stat(folder.PathOf("new.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777U, 0640U);
}

TEST_F(AtomicFileWriterTest, SymbolicLinkIsFollowedAndKept) {
  std::filesystem::create_directory(folder.PathOf("store"));
  const std::string target = folder.Write("store/profile.txt", "earlier");
  // A relative link target is resolved from the folder that holds the link, not from the working
  // folder.
  std::filesystem::create_symlink("store/profile.txt", folder.PathOf("link.txt"));
  std::filesystem::create_symlink("store/absent.txt", folder.PathOf("dangling.txt"));
  Save(folder.PathOf("link.txt"));
  Save(folder.PathOf("dangling.txt"));
  // Renaming onto the link's own path would replace the link, so the writer has to find the target
  // first, even one that does not exist yet.
  EXPECT_TRUE(std::filesystem::is_symlink(folder.PathOf("link.txt")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.PathOf("dangling.txt")));
  EXPECT_EQ(ReadBytes(target), kSaved);
  EXPECT_EQ(ReadBytes(folder.PathOf("store/absent.txt")), kSaved);
  EXPECT_EQ(FolderEntries(folder.PathOf("store")),
            (std::set<std::string>{"absent.txt", "profile.txt"}));
}

TEST_F(AtomicFileWriterTest, LinkLoopIsAnInvalidName) {
  // Each link names the other, so following them never reaches a file; the kernel reports such a
  // loop as ELOOP.
  std::filesystem::create_symlink("b.txt", folder.PathOf("a.txt"));
  std::filesystem::create_symlink("a.txt", folder.PathOf("b.txt"));
  EXPECT_FAILS_WITH(Save(folder.PathOf("a.txt")), "Invalid filename");
}

// A tiny file system of its own that the earlier profile fills completely.
class FullDisk {
 public:
  explicit FullDisk(std::string path)
      : path_(std::move(path)),
        mounted_(std::filesystem::create_directory(path_) &&
                 ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=4k") == 0) {}
  // A copy would unmount the same folder a second time.
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  FullDisk(FullDisk&&) = delete;
  FullDisk& operator=(FullDisk&&) = delete;
  ~FullDisk() {
    if (mounted_) {
      ::umount2(path_.c_str(), MNT_DETACH);
    }
  }
  bool Mounted() const { return mounted_; }

 private:
  // Declared before mounted_, because members are initialised in this order and the mount reads
  // the path.
  std::string path_;
  bool mounted_ = false;
};

TEST_F(AtomicFileWriterTest, FullDiskKeepsTheEarlierFile) {
  const FullDisk disk(folder.PathOf("disk"));
  if (!disk.Mounted()) {
    GTEST_SKIP() << "mounting a small tmpfs needs root";
  }
  // The 72 lines of 3 bytes make 216 bytes, which still take the one 4 KiB page the disk has, so
  // nothing is left for a new file's contents.
  const std::string path = folder.Write("disk/profile.txt", kEarlier);
  ASSERT_EQ(ReadBytes(path), kEarlier);
  EXPECT_FAILS_WITH(Save(path), "Disk Full");
  EXPECT_EQ(ReadBytes(path), kEarlier);
  EXPECT_EQ(FolderEntries(folder.PathOf("disk")), std::set<std::string>{"profile.txt"});
}

TEST_F(AtomicFileWriterTest, FileSizeLimitKeepsTheEarlierFile) {
  const std::string path = folder.Write("profile.txt", kEarlier);
  rlimit original{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
  rlimit lowered = original;
  // Only the soft limit is lowered, so raising it again needs no privilege. The save writes 216
  // bytes and so crosses 100.
  lowered.rlim_cur = 100;  // the first bytes are written, the rest fails
  // Crossing the limit raises SIGXFSZ, which ends the process by default; when it is ignored, the
  // write fails with EFBIG instead.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
  // The message is kept and compared only once the limit is back, since test output sent to a file
  // falls under the same limit.
  const std::string message = ErrorMessageOf([&] { Save(path); });
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &original), 0);
  static_cast<void>(std::signal(SIGXFSZ, previousHandler));
  EXPECT_EQ(message, "Disk Full");
  EXPECT_EQ(ReadBytes(path), kEarlier);
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"profile.txt"});
}

}  // namespace
