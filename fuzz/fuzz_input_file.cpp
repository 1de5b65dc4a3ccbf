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

void RemoveFiles() {
  ::unlink(InputPath().c_str());
  ::unlink(OutputPath().c_str());
}

void MakeFiles() {
  const char* folder = std::getenv("TMPDIR");
  std::string pattern =
      std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/tiral-fuzz-XXXXXX";
  const int descriptor = ::mkstemp(pattern.data());
  Require(descriptor >= 0, "a temporary file for the input can be made");
  ::close(descriptor);
  InputPath() = pattern;
  OutputPath() = pattern + ".out";
  Require(std::atexit(RemoveFiles) == 0, "the temporary files are removed at exit");
}

}  // namespace

const std::string& WriteFuzzInput(const std::uint8_t* data, std::size_t size) {
  if (InputPath().empty()) {
    MakeFiles();
  }
  const int descriptor = ::open(InputPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  Require(descriptor >= 0, "the input file opens for writing");
  std::size_t written = 0;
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
  return InputPath();
}

const std::string& FuzzOutputPath() {
  if (OutputPath().empty()) {
    MakeFiles();
  }
  return OutputPath();
}
