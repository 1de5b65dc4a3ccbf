#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "system/file_handle.h"
#include "system/utf8_path.h"
#include "support/temp_folder.h"

// On Windows the temporary file lies in the temporary folder, where a user may write, not in the
// root of the drive as the C runtime's own std::tmpfile() puts it, and is gone once closed.
namespace {

// Sets the environment variable TMP, which names the temporary folder, for one test.
class TemporaryFolderSetting {
 public:
  explicit TemporaryFolderSetting(const std::string& folder) {
    std::wstring value(MAX_PATH + 1, L'\0');
    const DWORD length =
        ::GetEnvironmentVariableW(L"TMP", value.data(), static_cast<DWORD>(value.size()));
    if (length > 0 && length < value.size()) {
      value.resize(length);
      earlier_ = value;
    }
    ::SetEnvironmentVariableW(L"TMP", (PathOf(folder).wstring() + L"\\").c_str());
  }
  TemporaryFolderSetting(const TemporaryFolderSetting&) = delete;
  TemporaryFolderSetting& operator=(const TemporaryFolderSetting&) = delete;
  TemporaryFolderSetting(TemporaryFolderSetting&&) = delete;
  TemporaryFolderSetting& operator=(TemporaryFolderSetting&&) = delete;
  ~TemporaryFolderSetting() {
    ::SetEnvironmentVariableW(L"TMP", earlier_ ? earlier_->c_str() : nullptr);
  }

 private:
  std::optional<std::wstring> earlier_;
};

using TemporaryFileInFolderTest = TempFolderTest;

TEST_F(TemporaryFileInFolderTest, LiesInTheTemporaryFolderUntilClosed) {
  const TemporaryFolderSetting setting(folder.Path());
  int error = -1;
  std::FILE* file = OpenTemporaryFile(error);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(FolderEntries(folder.Path()).size(), 1U);
  EXPECT_EQ(std::fclose(file), 0);
  EXPECT_TRUE(FolderEntries(folder.Path()).empty());
}

TEST_F(TemporaryFileInFolderTest, MissingTemporaryFolderIsTheSystemsError) {
  const TemporaryFolderSetting setting(folder.PathOf("missing"));
  int error = 0;
  EXPECT_EQ(OpenTemporaryFile(error), nullptr);
  EXPECT_NE(error, 0);
}

}  // namespace
