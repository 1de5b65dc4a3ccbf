#include "score/table_output.h"

#include <cerrno>
#include <cstdio>

#include "files/file_error.h"

namespace {

constexpr std::size_t kStandardOutputBuffer = std::size_t{64} * 1024;
const std::string kStandardOutputName = "standard output";

}  // namespace

TableOutput::TableOutput(const std::string& path) {
  if (path.empty()) {
    static_cast<void>(std::setvbuf(stdout, nullptr, _IOFBF, kStandardOutputBuffer));
  } else {
    file_ = std::make_unique<AtomicFileWriter>(path);
  }
}

void TableOutput::Write(std::string_view bytes) {
  if (file_) {
    file_->WriteBytes(bytes);
  } else if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
    ThrowFileError(errno, kStandardOutputName);
  }
}

void TableOutput::Commit() {
  if (file_) {
    file_->Commit();
  } else if (std::fflush(stdout) != 0) {
    ThrowFileError(errno, kStandardOutputName);
  }
}
