/*
 * Passes table bytes to standard output through stdio, or gathers them in pending_ and hands them
 * in large pieces to an AtomicFileWriter. A null file_ is what marks standard output. A file needs
 * Commit after the last Write, since the tail of the table is still in pending_ until then.
 */
#include "score/table_output.h"

#include <cerrno>
#include <cstdio>

#include "files/utf8_check.h"
#include "system/file_error.h"

namespace {

// Large pieces spare system calls: a table of a million rows is a hundred megabytes.
constexpr std::size_t kOutputPiece = std::size_t{64} * 1024;
const std::string kStandardOutputName = "standard output";

}  // namespace

TableOutput::TableOutput(const std::string& path, bool byteOrderMark) {
  if (path.empty()) {
    // Must run before anything is written to stdout. Its result is ignored because a refusal only
    // affects buffering.
    static_cast<void>(std::setvbuf(stdout, nullptr, _IOFBF, kOutputPiece));
  } else {
    file_ = std::make_unique<AtomicFileWriter>(path);
    if (byteOrderMark) {
      pending_ = kUtf8ByteOrderMark;
    }
  }
}

void TableOutput::Write(std::string_view bytes) {
  if (file_) {
    pending_.append(bytes);
    // Tested after appending, so rows are not split: 60 KiB pending and 10 KiB new go out as one
    // piece of 70 KiB.
    if (pending_.size() >= kOutputPiece) {
      file_->WriteBytes(pending_);
      pending_.clear();
    }
  } else if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
    ThrowFileError(std::error_code(errno, std::generic_category()), kStandardOutputName);
  }
}

void TableOutput::Commit() {
  if (file_) {
    file_->WriteBytes(pending_);
    pending_.clear();
    file_->Commit();
  } else if (std::fflush(stdout) != 0) {
    ThrowFileError(std::error_code(errno, std::generic_category()), kStandardOutputName);
  }
}
