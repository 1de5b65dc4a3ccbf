#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "inputs/profile_sources.h"
#include "support/temp_folder.h"

#ifndef _WIN32
#include <sys/stat.h>

#include "support/unprivileged.h"
#endif

// Files and folders on the command line become the list of profiles to score.
namespace {

// Between a folder and the name of a file found in it, as the system writes paths.
#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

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
       {"b.txt", "a10.txt", "a2.txt", "C.txt", "\xC3\xBC.txt", "z.txt", ".hidden"}) {
    folder.Write(name, "");
  }
  std::filesystem::create_directory(folder.PathOf("sub"));
  folder.Write("sub/inner.txt", "");
  std::vector<std::string> names{".hidden", "C.txt", "a10.txt",     "a2.txt",
                                 "b.txt",   "z.txt", "\xC3\xBC.txt"};
#ifndef _WIN32
  // A link counts as what it leads to.
  std::filesystem::create_symlink(folder.PathOf("z.txt"), folder.PathOf("link.txt"));
  std::filesystem::create_symlink(folder.PathOf("sub"), folder.PathOf("linked-folder"));
  names.insert(names.begin() + 5, "link.txt");
#endif

  ProfileSources sources({folder.Path()});
  ASSERT_EQ(sources.Total(), names.size());
  std::vector<std::string> expected;
  expected.reserve(names.size());
  for (const std::string& name : names) {
    expected.push_back(folder.Path() + kSeparator + name);
  }
  EXPECT_EQ(Paths(All(sources)), expected);
}

TEST(ProfileSources, FilesAndFoldersKeepTheirOrderOnTheCommandLine) {
  TempFolder folder;
  std::filesystem::create_directory(folder.PathOf("f"));
  folder.Write("f/2.txt", "");
  folder.Write("f/1.txt", "");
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

TEST(ProfileSources, StandardInputLeavesTheTotalOpen) {
  ProfileSources sources({"a.txt", "-"});
  EXPECT_EQ(sources.Total(), std::nullopt);
}

#ifndef _WIN32
TEST(ProfileSources, FolderThatCannotBeListedBecomesAnErrorRow) {
  TempFolder folder;
  std::filesystem::create_directory(folder.PathOf("closed"));
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(folder.PathOf("closed").c_str(), 0), 0);
  std::vector<ProfileSource> all;
  {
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
#endif

}  // namespace
