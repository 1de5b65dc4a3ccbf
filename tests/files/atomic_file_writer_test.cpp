/*
 * Saves over files in a temporary folder, then compares the bytes of the target and the names of
 * the folder's entries, so that a leftover helper file shows up as well as a damaged target. The
 * failing saves run as a parameterised suite, with a new folder for each path.
 */
#include "files/atomic_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "atomic_save.h"
#include "support/error_message.h"
#include "temp_folder.h"

// Replacing a file: a failed save leaves the earlier file as it was and no stray file beside it.
namespace {

using AtomicFileWriterTest = TempFolderTest;

TEST_F(AtomicFileWriterTest, WritesTheLinesWithCrLfInPlaceOfTheEarlierFile) {
  // If the old file were overwritten in place without being cut, its longer tail would remain
  // behind the new text and the byte comparison would fail.
  const std::string path = folder.Write("profile.txt", "earlier, and longer than the new one");
  Save(path);
  EXPECT_EQ(ReadBytes(path), kSaved);
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"profile.txt"});
}

TEST_F(AtomicFileWriterTest, WriterWithoutCommitLeavesTheEarlierFileAndNoTrace) {
  const std::string path = folder.Write("table.csv", "earlier");
  {
    // The inner scope destroys the writer before the checks, so they see what its destructor
    // leaves when nothing was committed.
    AtomicFileWriter writer(path);
    for (int line = 0; line < 10000; ++line) {
      writer.WriteLine("a line long enough to reach the disk before the end");
    }
  }
  EXPECT_EQ(ReadBytes(path), "earlier");
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"table.csv"});
}

struct SaveErrorCase {
  const char* name;
  std::string relativePath;  // inside the test folder, which holds the file "file"
  std::string message;
};

void PrintTo(const SaveErrorCase& param, std::ostream* out) {
  *out << param.name;
}

class SaveErrorTest : public testing::TestWithParam<SaveErrorCase> {};

TEST_P(SaveErrorTest, ReportsTheFileErrorAndLeavesNoFile) {
  TempFolder folder;
  folder.Write("file", "earlier");
  std::filesystem::create_directory(folder.PathOf("folder"));
  EXPECT_FAILS_WITH(Save(folder.PathOf(GetParam().relativePath)), GetParam().message);
  EXPECT_EQ(FolderEntries(folder.Path()), (std::set<std::string>{"file", "folder"}));
  EXPECT_TRUE(std::filesystem::is_empty(folder.PathOf("folder")));
  EXPECT_EQ(ReadBytes(folder.PathOf("file")), "earlier");
}

// The name of 300 characters exceeds the 255 bytes that common Linux file systems allow, so it
// fails although its folder exists.
INSTANTIATE_TEST_SUITE_P(
    Paths, SaveErrorTest,
    testing::Values(SaveErrorCase{"MissingFolder", "missing/profile.txt", "Invalid filename"},
                    SaveErrorCase{"FileAsFolder", "file/profile.txt", "Invalid filename"},
                    SaveErrorCase{"NameTooLong", std::string(300, 'p'), "Invalid filename"},
                    SaveErrorCase{"Folder", "folder", "Access denied"}),
    [](const testing::TestParamInfo<SaveErrorCase>& info) { return info.param.name; });

}  // namespace
