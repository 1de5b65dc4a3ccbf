/*
 * Builds a ProfileSources from command-line arguments, mostly over a temporary folder, and
 * compares its total and the paths it hands out with what is expected. Two helpers do the reading:
 * one drains the sources through Next, the other reduces the result to paths. Draining uses the
 * sources up, so the tests that check both ask for the total first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "score/profile_sources.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

// Files and folders on the command line become the list of profiles to score.
namespace {

// Next fills the same object on each round and returns false at the end, so every result is copied
// into the list before the next call.
std::vector<ProfileSource> All(ProfileSources& sources) {
  std::vector<ProfileSource> all;
  ProfileSource source;
  while (sources.Next(source)) {
    all.push_back(source);
  }
  return all;
}

std::vector<std::string> Paths(const std::vector<ProfileSource>& sources) {
  std::vector<std::string> paths;
  paths.reserve(sources.size());
  for (const ProfileSource& source : sources) {
    paths.push_back(source.path);
  }
  return paths;
}

// Name order is the order of the bytes of the UTF-8 names: digits, capitals, small letters,
// then letters beyond ASCII; not the order of a dictionary or of the folder.
TEST(ProfileSources, FolderGivesItsRegularFilesInNameOrder) {
  TempFolder folder;
  for (const char* name :
       {"b.txt", "a10.txt", "a2.txt", "B.txt", "\xC3\xBC.txt", "z.txt", ".hidden"}) {
    folder.Write(name, "");
  }
  // Neither the subfolder nor the file in it may show up: a folder is read one level deep.
  std::filesystem::create_directory(folder.PathOf("sub"));
  folder.Write("sub/inner.txt", "");
  // A link counts as what it points to: link.txt is listed, linked-folder is not. Seven files and
  // one link make the total of 8.
  std::filesystem::create_symlink(folder.PathOf("z.txt"), folder.PathOf("link.txt"));
  std::filesystem::create_symlink(folder.PathOf("sub"), folder.PathOf("linked-folder"));

  ProfileSources sources({folder.Path()});
  ASSERT_EQ(sources.Total(), 8U);
  const std::string base = folder.Path() + "/";
  EXPECT_EQ(Paths(All(sources)),
            (std::vector<std::string>{base + ".hidden", base + "B.txt", base + "a10.txt",
                                      base + "a2.txt", base + "b.txt", base + "link.txt",
                                      base + "z.txt", base + "\xC3\xBC.txt"}));
}

TEST(ProfileSources, FilesAndFoldersKeepTheirOrderOnTheCommandLine) {
  TempFolder folder;
  std::filesystem::create_directory(folder.PathOf("f"));
  folder.Write("f/2.txt", "");
  folder.Write("f/1.txt", "");
  // The slash at the end of the folder must not be doubled in the paths. A file that does not
  // exist is still listed and counted: 1 + 2 + 1 = 4.
  ProfileSources sources({"z.txt", folder.PathOf("f") + "/", "missing.txt"});
  EXPECT_EQ(sources.Total(), 4U);
  EXPECT_EQ(Paths(All(sources)),
            (std::vector<std::string>{"z.txt", folder.PathOf("f/1.txt"), folder.PathOf("f/2.txt"),
                                      "missing.txt"}));
}

TEST(ProfileSources, EmptyFolderGivesNothing) {
  TempFolder folder;
  ProfileSources sources({folder.Path()});
  EXPECT_EQ(sources.Total(), 0U);
  EXPECT_TRUE(All(sources).empty());
}

// The length of a list on standard input is not known in advance, so there is no total, which
// differs from the 0 of an empty folder.
TEST(ProfileSources, StandardInputLeavesTheTotalOpen) {
  ProfileSources sources({"a.txt", "-"});
  EXPECT_EQ(sources.Total(), std::nullopt);
}

TEST(ProfileSources, FolderThatCannotBeListedBecomesAnErrorRow) {
  TempFolder folder;
  std::filesystem::create_directory(folder.PathOf("closed"));
  // Another user must be able to pass through the outer folder, so that only the inner one, with
  // mode 0, refuses access.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(folder.PathOf("closed").c_str(), 0), 0);
  std::vector<ProfileSource> all;
  {
    // Root may list a folder whatever its mode, so the listing runs as an ordinary user. The block
    // ends this before the checks and before the folder is removed.
    const Unprivileged user;
    if (user.Failed()) {
      GTEST_SKIP() << "no unprivileged user";
    }
    ProfileSources sources({folder.PathOf("closed")});
    all = All(sources);
  }
  ASSERT_EQ(all.size(), 1U);
  EXPECT_EQ(all[0].path, folder.PathOf("closed"));
  EXPECT_EQ(all[0].error, "Access denied");
}

}  // namespace
