#include "system/atomic_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "atomic_save.h"
#include "support/error_message.h"
#include "support/temp_folder.h"
#include "writer_process.h"

// Replacing a file: a failed save leaves the earlier file as it was and no stray file beside it.
namespace {

using AtomicFileWriterTest = TempFolderTest;

TEST_F(AtomicFileWriterTest, WritesTheLinesWithCrLfInPlaceOfTheEarlierFile) {
  const std::string path = folder.Write("profile.txt", "earlier, and longer than the new one");
  Save(path);
  EXPECT_EQ(ReadBytes(path), kSaved);
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"profile.txt"});
}

TEST_F(AtomicFileWriterTest, WriterWithoutCommitLeavesTheEarlierFileAndNoTrace) {
  const std::string path = folder.Write("table.csv", "earlier");
  {
    AtomicFileWriter writer(path);
    for (int line = 0; line < 10000; ++line) {
      writer.WriteLine("a line long enough to reach the disk before the end");
    }
  }
  EXPECT_EQ(ReadBytes(path), "earlier");
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"table.csv"});
}

// The hidden temporaries in a folder: what a save leaves beside its file while it writes.
std::set<std::string> Temporaries(const std::string& folder) {
  std::set<std::string> hidden;
  for (const std::string& name : FolderEntries(folder)) {
    if (name.starts_with('.')) {
      hidden.insert(name);
    }
  }
  return hidden;
}

TEST_F(AtomicFileWriterTest, SaveRemovesWhatKilledWritersLeftBehind) {
  const std::string table = folder.Write("table.csv", "earlier");
  {
    // Three at work at once, each leaving the others' temporaries alone, then all killed.
    WriterProcess first(table);
    WriterProcess second(folder.PathOf("second.csv"));
    WriterProcess third(folder.PathOf("third.csv"));
    ASSERT_TRUE(first.Writing() && second.Writing() && third.Writing());
    first.Kill();
    second.Kill();
    third.Kill();
  }
  ASSERT_EQ(Temporaries(folder.Path()).size(), 3U);
  EXPECT_EQ(ReadBytes(table), "earlier");

  Save(folder.PathOf("profile.txt"));
  EXPECT_EQ(FolderEntries(folder.Path()), (std::set<std::string>{"profile.txt", "table.csv"}));
  EXPECT_EQ(ReadBytes(table), "earlier");
}

TEST_F(AtomicFileWriterTest, SaveLeavesTheTemporaryOfAWriterAtWork) {
  const std::string table = folder.PathOf("table.csv");
  WriterProcess writer(table);
  ASSERT_TRUE(writer.Writing());
  const std::set<std::string> atWork = Temporaries(folder.Path());
  ASSERT_EQ(atWork.size(), 1U);

  Save(folder.PathOf("profile.txt"));
  EXPECT_EQ(Temporaries(folder.Path()), atWork);
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(FolderEntries(folder.Path()), (std::set<std::string>{"profile.txt", "table.csv"}));
  EXPECT_TRUE(ReadBytes(table).starts_with("written by another process\r\n"));
}

TEST_F(AtomicFileWriterTest, OnlyTemporariesOfItsOwnNamingAreRemoved) {
  const std::set<std::string> others{
      ".table.csv.4242-0",         // a temporary of an earlier naming, or of another program
      ".table.csv.tiral-x-0",      // not a process number
      ".table.csv.tiral-4242",     // no attempt number
      "table.csv.tiral-4242-0",    // not hidden
      ".tiral-4242-0",             // names no file
      ".table.csv.tiral-4242-0~",  // something after the numbers
      "notes.txt"};
  for (const std::string& name : others) {
    folder.Write(name, "someone else's");
  }
  // Of its own naming, by a writer that is gone (no process runs under such a number).
  folder.Write(".table.csv.tiral-4000000000-0", "abandoned");

  Save(folder.PathOf("profile.txt"));
  std::set<std::string> expected = others;
  expected.insert("profile.txt");
  EXPECT_EQ(FolderEntries(folder.Path()), expected);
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

INSTANTIATE_TEST_SUITE_P(
    Paths, SaveErrorTest,
    testing::Values(SaveErrorCase{"MissingFolder", "missing/profile.txt", "Invalid filename"},
                    SaveErrorCase{"FileAsFolder", "file/profile.txt", "Invalid filename"},
                    SaveErrorCase{"NameTooLong", std::string(300, 'p'), "Invalid filename"},
                    SaveErrorCase{"Folder", "folder", "Access denied"}),
    [](const testing::TestParamInfo<SaveErrorCase>& info) { return info.param.name; });

}  // namespace
