/*
 * Puts each fuzz input on disk under a path that stays the same for the whole process. The first
 * request for a path, input or output, runs MakeFiles, which picks one unique name; the output and
 * suffixed paths are that name with an ending added. Later calls find the path strings filled and
 * only rewrite the contents, so a returned reference keeps naming the same file but its bytes last
 * only until the next write.
 */
#include "fuzz_input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "property.h"

namespace {

std::string& InputPath() {
  static std::string path;
  return path;
}

std::string& OutputPath() {
  static std::string path;
  return path;
}

std::string& SuffixedPath() {
  static std::string path;
  return path;
}

void RemoveFiles() {
  ::unlink(InputPath().c_str());
  ::unlink(OutputPath().c_str());
  if (!SuffixedPath().empty()) {
    ::unlink(SuffixedPath().c_str());
  }
}

void MakeFiles() {
  const char* folder = std::getenv("TMPDIR");
  std::string pattern =
      std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/tiral-fuzz-XXXXXX";
  // mkstemp replaces the X's inside pattern itself, so the string holds the real name only after
  // this call.
  const int descriptor = ::mkstemp(pattern.data());
  Require(descriptor >= 0, "a temporary file for the input can be made");
  ::close(descriptor);
  InputPath() = pattern;
  // Only the name is set here; no output file is created.
  OutputPath() = pattern + ".out";
  Require(std::atexit(RemoveFiles) == 0, "the temporary files are removed at exit");
}

}  // namespace

namespace {

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  Require(descriptor >= 0, "the input file opens for writing");
  std::size_t written = 0;
  // A write may take only part: if 4 of 10 bytes go out, the next round starts at byte 4. Size 0
  // skips the loop and leaves the file truncated to empty.
  while (written < size) {
    const std::span<const std::uint8_t> rest = std::span(data, size).subspan(written);
    const ssize_t count = ::write(descriptor, rest.data(), rest.size());
    if (count < 0 && errno == EINTR) {
      continue;
    }
    Require(count > 0, "the input file takes the whole input");
    written += static_cast<std::size_t>(count);
  }
  ::close(descriptor);
}

}  // namespace

const std::string& WriteFuzzInput(const std::uint8_t* data, std::size_t size) {
  if (InputPath().empty()) {
    MakeFiles();
  }
  WriteFile(InputPath(), data, size);
  return InputPath();
}

const std::string& WriteFuzzInput(const std::uint8_t* data, std::size_t size,
                                  std::string_view suffix) {
  if (InputPath().empty()) {
    MakeFiles();
  }
  if (SuffixedPath().empty()) {
    SuffixedPath() = InputPath() + std::string(suffix);
  }
  Require(SuffixedPath().ends_with(suffix), "one suffix per process");
  WriteFile(SuffixedPath(), data, size);
  return SuffixedPath();
}

const std::string& FuzzOutputPath() {
  if (OutputPath().empty()) {
    MakeFiles();
  }
  return OutputPath();
}
