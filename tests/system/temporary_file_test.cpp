#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "system/file_handle.h"

// The temporary file a program spools to takes every byte as it was written.
namespace {

TEST(TemporaryFileTest, GivesBackEveryByteWritten) {
  int error = -1;
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(OpenTemporaryFile(error),
                                                                &std::fclose);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(error, 0);
  // A line end and a byte 0x1A, which a file opened as text would change or stop at.
  const std::string bytes("rows\r\n\x1a\0\xff end", 14);
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file.get()), bytes.size());
  std::rewind(file.get());
  std::string back(bytes.size() + 1, '\0');
  back.resize(std::fread(back.data(), 1, back.size(), file.get()));
  EXPECT_EQ(back, bytes);
}

}  // namespace
