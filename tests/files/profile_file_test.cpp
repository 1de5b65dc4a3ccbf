#include "files/profile_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "files/file_handle.h"
#include "support/fresh_state.h"
#include "model/answer_sheets.h"
#include "model/globals.h"
#include "model/tiral_error.h"
#include "temp_folder.h"
#include "support/unprivileged.h"

namespace {

// The same value on all 72 lines, as a profile file of this tool holds it.
std::string UniformProfile(const char* value) {
  std::string text;
  for (int line = 0; line < 72; ++line) {
    text.append(value).append("\r\n");
  }
  return text;
}

std::string LoadMessage(const std::string& path, WindowOps& window) {
  try {
    LoadProfileFile(path, window);
  } catch (const TiralError& error) {
    return error.what();
  }
  return "loaded";
}

std::string SaveMessage(const std::string& path) {
  try {
    SaveProfileFile(path);
  } catch (const TiralError& error) {
    return error.what();
  }
  return "saved";
}

std::set<std::string> FolderEntries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The answer column (2..5) whose cell shows the X of an item, or 0.
int MarkedColumn(const RecordingWindow& window, Grid grid, int item) {
  for (int column = 2; column <= 5; ++column) {
    if (window.Cell(grid, column, item) == "X") {
      return column;
    }
  }
  return 0;
}

class ProfileFileTest : public FreshState {
 protected:
  ProfileFileTest() { Preset(); }

  TempFolder folder;
};

TEST_F(ProfileFileTest, SavesSeventyTwoValuesWithCrLf) {
  SEINT[1] = 4;
  FEINT[36] = 1;
  const std::string path = folder.PathOf("profile.txt");
  SaveProfileFile(path);
  std::string expected = UniformProfile("2");
  expected[0] = '4';
  expected[expected.size() - 3] = '1';
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"profile.txt"});
}

TEST_F(ProfileFileTest, SavedProfileComesBackAfterNewProfile) {
  for (int item = 1; item <= 36; ++item) {
    AnswerChoice(Assessment::SE, 2 + item % 4, item, window);
    AnswerChoice(Assessment::FE, 5 - item % 4, item, window);
  }
  const AnswerValues se = SEINT;
  const AnswerValues fe = FEINT;
  window.fileAnswers.emplace_back(folder.PathOf("round trip.txt"));
  SaveProfileCommand(window);
  NewProfile(window);
  window.cells.clear();

  window.fileAnswers.emplace_back(folder.PathOf("round trip.txt"));
  OpenProfileCommand(window);
  EXPECT_EQ(window.dialogs,
            (std::vector<FileDialogKind>{FileDialogKind::Save, FileDialogKind::Open}));
  EXPECT_EQ(SEINT, se);
  EXPECT_EQ(FEINT, fe);
  for (int item = 1; item <= 36; ++item) {
    EXPECT_EQ(MarkedColumn(window, Grid::StringGridSE, item), 2 + item % 4) << item;
    EXPECT_EQ(MarkedColumn(window, Grid::StringGridFE, item), 5 - item % 4) << item;
    EXPECT_EQ(SECHAR[item][1 + item % 4], 'X');
  }
}

TEST_F(ProfileFileTest, OpenedFileCanBeSavedAgainAtOnce) {
  const std::string path = folder.Write("profile.txt", UniformProfile("3"));
  LoadProfileFile(path, window);
  EXPECT_EQ(SaveMessage(path), "saved");
  EXPECT_EQ(ReadBytes(path), UniformProfile("3"));
}

TEST_F(ProfileFileTest, InvalidLine37ReplacesOnlyTheSelfAssessment) {
  EXPECT_EQ(LoadMessage(Fixture("profile_abc_line37.txt"), window),
            "\"abc\" is an invalid integer");
  for (int item = 1; item <= 36; ++item) {
    EXPECT_EQ(SEINT[item], (item - 1) * 3 % 4 + 1) << item;
    EXPECT_EQ(FEINT[item], 2) << item;
  }
  EXPECT_EQ(MarkedColumn(window, Grid::StringGridSE, 36), 6 - SEINT[36]);
  for (const auto& write : window.writes) {
    EXPECT_EQ(write.grid, Grid::StringGridSE);
  }
}

TEST_F(ProfileFileTest, ReadsNumberPrefixesAndIgnoresLinesAfterThe72nd) {
  std::string content = CrLfLines({"$3", "0x4", "%1", "&2", " +2", "\t4", "x1", "0X3"});
  for (int line = 9; line <= 72; ++line) {
    content += "1\n";  // line ends of any kind
  }
  content += "abc\r\nmore\r\n";
  LoadProfileFile(folder.Write("prefixes.txt", content), window);
  EXPECT_EQ(SEINT[1], 3);
  EXPECT_EQ(SEINT[2], 4);
  EXPECT_EQ(SEINT[3], 1);
  EXPECT_EQ(SEINT[4], 2);
  EXPECT_EQ(SEINT[5], 2);
  EXPECT_EQ(SEINT[6], 4);
  EXPECT_EQ(SEINT[7], 1);
  EXPECT_EQ(SEINT[8], 3);
  EXPECT_EQ(FEINT[36], 1);
}

struct BadLineCase {
  const char* name;
  int lineNumber;  // 1..72
  std::string text;
  std::string message;
};

void PrintTo(const BadLineCase& param, std::ostream* out) {
  *out << param.name;
}

class ProfileBadLineTest : public FreshStateWithParam<BadLineCase> {};

// Items before the bad line take their new value; it and all after keep theirs.
TEST_P(ProfileBadLineTest, StopsAtTheLineAndKeepsWhatWasRead) {
  const BadLineCase& param = GetParam();
  Preset();
  std::string content;
  for (int line = 1; line <= 72; ++line) {
    content += (line == param.lineNumber ? param.text : "3") + "\r\n";
  }
  TempFolder folder;
  EXPECT_EQ(LoadMessage(folder.Write("profile.txt", content), window), param.message);
  for (int line = 1; line <= 72; ++line) {
    const std::int32_t value = line <= 36 ? SEINT[line] : FEINT[line - 36];
    EXPECT_EQ(value, line < param.lineNumber ? 3 : 2) << "line " << line;
  }
  EXPECT_EQ(window.writes.size(), static_cast<std::size_t>(4 * (param.lineNumber - 1)));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ProfileBadLineTest,
    testing::Values(BadLineCase{"ValueAboveFour", 5, "7", "\"7\" is not an answer value (1..4)"},
                    BadLineCase{"ValueZero", 1, "0", "\"0\" is not an answer value (1..4)"},
                    BadLineCase{"NegativeValue", 40, "-1", "\"-1\" is not an answer value (1..4)"},
                    BadLineCase{"HexadecimalBitPattern", 72, "$FFFFFFFF",
                                "\"$FFFFFFFF\" is not an answer value (1..4)"},
                    BadLineCase{"TrailingBlank", 12, "2 ", "\"2 \" is an invalid integer"},
                    BadLineCase{"EmptyLine", 50, "", "\"\" is an invalid integer"},
                    BadLineCase{"Fraction", 2, "2,0", "\"2,0\" is an invalid integer"},
                    BadLineCase{"BeyondTheRange", 3, "99999999999",
                                "\"99999999999\" is an invalid integer"}),
    [](const testing::TestParamInfo<BadLineCase>& info) { return info.param.name; });

TEST_F(ProfileFileTest, ShortFileEndsWithTheEmptyText) {
  std::string content;
  for (int line = 1; line <= 40; ++line) {
    content += "4\r\n";
  }
  EXPECT_EQ(LoadMessage(folder.Write("short.txt", content), window), "\"\" is an invalid integer");
  EXPECT_EQ(FEINT[4], 4);
  EXPECT_EQ(FEINT[5], 2);
}

TEST_F(ProfileFileTest, FileThatCannotBeOpenedChangesNothing) {
  EXPECT_EQ(LoadMessage(folder.PathOf("missing.txt"), window), "File not found");
  EXPECT_EQ(LoadMessage(folder.PathOf("missing/profile.txt"), window), "Invalid filename");
  const std::string path = folder.Write("locked.txt", UniformProfile("4"));
  const FileHandle writer(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(writer.Get(), LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(LoadMessage(path, window), "Access denied");
  EXPECT_EQ(SEINT[1], 2);
  EXPECT_TRUE(window.writes.empty());
}

TEST_F(ProfileFileTest, CancelledCommandsDoNothing) {
  window.fileAnswers = {std::nullopt, std::nullopt};
  SaveProfileCommand(window);
  OpenProfileCommand(window);
  EXPECT_EQ(window.dialogs,
            (std::vector<FileDialogKind>{FileDialogKind::Save, FileDialogKind::Open}));
  EXPECT_TRUE(window.writes.empty());
  EXPECT_EQ(SEINT[1], 2);
}

struct SaveErrorCase {
  const char* name;
  std::string relativePath;  // inside the test folder, which holds the file "file"
  std::string message;
};

void PrintTo(const SaveErrorCase& param, std::ostream* out) {
  *out << param.name;
}

class ProfileSaveErrorTest : public FreshStateWithParam<SaveErrorCase> {};

TEST_P(ProfileSaveErrorTest, ReportsTheFileErrorAndLeavesNoFile) {
  TempFolder folder;
  folder.Write("file", "earlier");
  std::filesystem::create_directory(folder.PathOf("folder"));
  EXPECT_EQ(SaveMessage(folder.PathOf(GetParam().relativePath)), GetParam().message);
  EXPECT_EQ(FolderEntries(folder.Path()), (std::set<std::string>{"file", "folder"}));
  EXPECT_TRUE(std::filesystem::is_empty(folder.PathOf("folder")));
  EXPECT_EQ(ReadBytes(folder.PathOf("file")), "earlier");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProfileSaveErrorTest,
    testing::Values(SaveErrorCase{"MissingFolder", "missing/profile.txt", "Invalid filename"},
                    SaveErrorCase{"FileAsFolder", "file/profile.txt", "Invalid filename"},
                    SaveErrorCase{"NameTooLong", std::string(300, 'p'), "Invalid filename"},
                    SaveErrorCase{"Folder", "folder", "Access denied"}),
    [](const testing::TestParamInfo<SaveErrorCase>& info) { return info.param.name; });

TEST_F(ProfileFileTest, DeviceIsWrittenDirectly) {
  EXPECT_EQ(SaveMessage("/dev/full"), "Disk Full");
  EXPECT_EQ(SaveMessage("/dev/null"), "saved");
  struct stat status {};
  ASSERT_EQ(::stat("/dev/full", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
}

TEST_F(ProfileFileTest, FileLockedByAReaderIsNotReplaced) {
  const std::string path = folder.Write("profile.txt", "earlier");
  const FileHandle reader(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(reader.Get(), LOCK_SH | LOCK_NB), 0);
  EXPECT_EQ(SaveMessage(path), "Access denied");
  EXPECT_EQ(ReadBytes(path), "earlier");
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"profile.txt"});
}

TEST_F(ProfileFileTest, ReadOnlyFileOrFolderIsDenied) {
  const std::string readOnly = folder.Write("read-only.txt", "earlier");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  // Replacing needs a new file beside the old one, so a writable file in a folder the operator
  // may not write to cannot be saved either.
  const std::string writable = folder.Write("writable.txt", "earlier");
  ASSERT_EQ(::chmod(writable.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
  {
    const Unprivileged user;
    if (user.Failed()) {
      GTEST_SKIP() << "running as root and cannot switch to an ordinary user";
    }
    EXPECT_EQ(SaveMessage(readOnly), "Access denied");
    EXPECT_EQ(SaveMessage(writable), "Access denied");
    EXPECT_EQ(SaveMessage(folder.PathOf("new.txt")), "Access denied");
  }
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  EXPECT_EQ(ReadBytes(readOnly), "earlier");
  EXPECT_EQ(ReadBytes(writable), "earlier");
  EXPECT_EQ(FolderEntries(folder.Path()), (std::set<std::string>{"read-only.txt", "writable.txt"}));
}

TEST_F(ProfileFileTest, ReplacedFileKeepsItsPermissions) {
  const std::string path = folder.Write("profile.txt", "earlier");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  SaveProfileFile(path);
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777U, 0640U);
  EXPECT_EQ(ReadBytes(path), UniformProfile("2"));
}

TEST_F(ProfileFileTest, NewFileFollowsTheUmask) {
  const mode_t original = ::umask(027);
  SaveProfileFile(folder.PathOf("new.txt"));
  ::umask(original);
  struct stat status {};
  ASSERT_EQ(::stat(folder.PathOf("new.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777U, 0640U);
}

TEST_F(ProfileFileTest, SymbolicLinkIsFollowedAndKept) {
  std::filesystem::create_directory(folder.PathOf("store"));
  const std::string target = folder.Write("store/profile.txt", "earlier");
  std::filesystem::create_symlink("store/profile.txt", folder.PathOf("link.txt"));
  std::filesystem::create_symlink("store/absent.txt", folder.PathOf("dangling.txt"));
  SaveProfileFile(folder.PathOf("link.txt"));
  SaveProfileFile(folder.PathOf("dangling.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.PathOf("link.txt")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.PathOf("dangling.txt")));
  EXPECT_EQ(ReadBytes(target), UniformProfile("2"));
  EXPECT_EQ(ReadBytes(folder.PathOf("store/absent.txt")), UniformProfile("2"));
  EXPECT_EQ(FolderEntries(folder.PathOf("store")),
            (std::set<std::string>{"absent.txt", "profile.txt"}));
}

TEST_F(ProfileFileTest, LinkLoopIsAnInvalidName) {
  std::filesystem::create_symlink("b.txt", folder.PathOf("a.txt"));
  std::filesystem::create_symlink("a.txt", folder.PathOf("b.txt"));
  EXPECT_EQ(SaveMessage(folder.PathOf("a.txt")), "Invalid filename");
}

// A tiny file system of its own that the earlier profile fills completely.
class FullDisk {
 public:
  explicit FullDisk(std::string path)
      : path_(std::move(path)),
        mounted_(std::filesystem::create_directory(path_) &&
                 ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=4k") == 0) {}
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
  std::string path_;
  bool mounted_ = false;
};

TEST_F(ProfileFileTest, FullDiskKeepsTheEarlierFile) {
  const FullDisk disk(folder.PathOf("disk"));
  if (!disk.Mounted()) {
    GTEST_SKIP() << "mounting a small tmpfs needs root";
  }
  const std::string path = folder.Write("disk/profile.txt", UniformProfile("4"));
  ASSERT_EQ(ReadBytes(path), UniformProfile("4"));
  EXPECT_EQ(SaveMessage(path), "Disk Full");
  EXPECT_EQ(ReadBytes(path), UniformProfile("4"));
  EXPECT_EQ(FolderEntries(folder.PathOf("disk")), std::set<std::string>{"profile.txt"});
}

TEST_F(ProfileFileTest, FileSizeLimitKeepsTheEarlierFile) {
  const std::string path = folder.Write("profile.txt", UniformProfile("4"));
  rlimit original{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
  rlimit lowered = original;
  lowered.rlim_cur = 100;  // the first bytes are written, the rest fails
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
  const std::string message = SaveMessage(path);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &original), 0);
  static_cast<void>(std::signal(SIGXFSZ, previousHandler));
  EXPECT_EQ(message, "Disk Full");
  EXPECT_EQ(ReadBytes(path), UniformProfile("4"));
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"profile.txt"});
}

}  // namespace
