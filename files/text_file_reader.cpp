#include "files/text_file_reader.h"

#include "files/file_error.h"
#include "files/shared_read.h"

namespace {

constexpr int kEndOfFileMark = 0x1A;  // Ctrl-Z

}  // namespace

TextFileReader::TextFileReader(const std::string& path)
    : path_(path), file_(OpenSharedForReading(path)) {}

void TextFileReader::Fill() {
  position_ = 0;
  size_ = 0;
  const FileHandle::ReadResult result = file_.Read(buffer_);
  if (result.error != 0) {
    ThrowFileError(result.error, path_);
  }
  if (result.count == 0) {
    ended_ = true;
  }
  size_ = result.count;
}

int TextFileReader::Peek() {
  if (!ended_ && position_ == size_) {
    Fill();
  }
  if (ended_) {
    return -1;
  }
  const int byte = static_cast<unsigned char>(buffer_[position_]);
  if (byte == kEndOfFileMark) {
    ended_ = true;
    return -1;
  }
  return byte;
}

std::string TextFileReader::ReadLine() {
  std::string line;
  for (int byte = Peek(); byte >= 0; byte = Peek()) {
    ++position_;
    if (byte == '\n') {
      break;
    }
    if (byte == '\r') {
      if (Peek() == '\n') {
        ++position_;
      }
      break;
    }
    line.push_back(static_cast<char>(byte));
  }
  return line;
}

bool TextFileReader::AtEnd() {
  return Peek() < 0;
}
