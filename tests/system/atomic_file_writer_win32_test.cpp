/*
 * Saves over files on Windows that are read-only, held open or named with unusual characters, and
 * checks the message, the bytes and the folder's entries. Paths stay UTF-8 strings in the tests
 * and go through PathOf for direct calls to the wide Windows functions. Where a lock or attribute
 * would hinder the checks or the clean-up, it is lifted after the save has failed.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "atomic_save.h"
#include "files/text_file_reader.h"
#include "support/error_message.h"
#include "support/temp_folder.h"
#include "system/file_handle.h"
#include "writer_lock.h"

// Replacing a file on Windows: devices, attributes, names in UTF-16 and files other programs
// hold open.
namespace {

using AtomicFileWriterTest = TempFolderTest;

DWORD Attributes(const std::string& path) {
  // On failure the result is INVALID_FILE_ATTRIBUTES, which has every bit set, so a single bit
  // test does not prove that the file exists.
  return ::GetFileAttributesW(PathOf(path).c_str());
}

TEST_F(AtomicFileWriterTest, DeviceIsWrittenDirectly) {
  EXPECT_NO_THROW(Save("NUL"));
  // NUL names the device even behind a folder, so no file of that name may appear there.
  EXPECT_NO_THROW(Save(folder.PathOf("NUL")));
  EXPECT_TRUE(FolderEntries(folder.Path()).empty());
}

TEST_F(AtomicFileWriterTest, ReadOnlyFileIsDeniedAndKept) {
  const std::string path = folder.Write("read-only.txt", kEarlier);
  ASSERT_TRUE(::SetFileAttributesW(PathOf(path).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FAILS_WITH(Save(path), "Access denied");
  EXPECT_NE(Attributes(path) & FILE_ATTRIBUTE_READONLY, 0U);
  // The attribute is cleared because a read-only file would stay behind when the folder is
  // removed.
  ASSERT_TRUE(::SetFileAttributesW(PathOf(path).c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(ReadBytes(path), kEarlier);
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"read-only.txt"});
}

TEST_F(AtomicFileWriterTest, FileHeldOpenWithoutSharingIsKept) {
  const std::string path = folder.Write("profile.txt", kEarlier);
  WriterLock other(path);
  ASSERT_TRUE(other.Held());
  EXPECT_FAILS_WITH(Save(path), "Access denied");
  // Released before the check, as a file held without sharing cannot be opened to read it back.
  other.Release();
  EXPECT_EQ(ReadBytes(path), kEarlier);
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"profile.txt"});
}

TEST_F(AtomicFileWriterTest, FileOpenInOurReaderIsNotReplaced) {
  const std::string path = folder.Write("profile.txt", kEarlier);
  const TextFileReader reader(path);
  EXPECT_FAILS_WITH(Save(path), "Access denied");
  EXPECT_EQ(ReadBytes(path), kEarlier);
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"profile.txt"});
}

// A program that opens the file while the lines are written, sharing it for reading and writing
// but not for deleting, stops the replacement itself: the earlier file stays.
TEST_F(AtomicFileWriterTest, FileOpenedDuringTheSaveWithoutDeleteSharingIsKept) {
  const std::string path = folder.Write("profile.txt", kEarlier);
  AtomicFileWriter writer(path);
  writer.WriteLine("3");
  // Opened after the writer has started, so the conflict shows up only when Commit replaces the
  // file.
  FileHandle other(::CreateFileW(PathOf(path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(other.IsOpen());
  EXPECT_FAILS_WITH(writer.Commit(), "Access denied");
  other.Close();
  EXPECT_EQ(ReadBytes(path), kEarlier);
  // The writer is still alive here, so the failed Commit itself must have removed the temporary;
  // the destructor has not run yet.
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"profile.txt"});
}

TEST_F(AtomicFileWriterTest, NameWithUmlautsIsSavedAndReplacedUnderItsName) {
  const std::string path = folder.PathOf("Pr\u00FCfung-\u00E4.txt");
  Save(path);
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"Pr\u00FCfung-\u00E4.txt"});
  EXPECT_EQ(ReadBytes(path), kSaved);
  // The earlier contents are put back so that the second save has something different to replace.
  folder.Write("Pr\u00FCfung-\u00E4.txt", kEarlier);
  Save(path);
  EXPECT_EQ(ReadBytes(path), kSaved);
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"Pr\u00FCfung-\u00E4.txt"});
}

TEST_F(AtomicFileWriterTest, BackslashesSeparateFoldersToo) {
  std::string path = folder.PathOf("profile.txt");
  for (char& character : path) {
    // Only the path given to Save is changed; the checks keep the first spelling, so both must
    // lead to the same file.
    if (character == '/') {
      character = '\\';
    }
  }
  folder.Write("profile.txt", kEarlier);
  Save(path);
  EXPECT_EQ(ReadBytes(folder.PathOf("profile.txt")), kSaved);
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"profile.txt"});
}

}  // namespace
