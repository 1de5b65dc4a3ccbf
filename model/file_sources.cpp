#include "model/file_sources.h"

#include <string_view>

#include "model/answer_sheets.h"
#include "model/globals.h"

namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "\\/:";
#else
constexpr std::string_view kSeparators = "/";
#endif

}  // namespace

void NoteProfileFile(const std::string& path) {
  PROFILDATEI = path;
  PROFILDATEIANTWORTEN = TakeAnswerSnapshot();
}

std::optional<std::string> ProfileFileOfAnswers() {
  if (PROFILDATEI.empty() || TakeAnswerSnapshot() != PROFILDATEIANTWORTEN) {
    return std::nullopt;
  }
  return FileNameOf(PROFILDATEI);
}

void NoteNormFile(const std::string& path) {
  NORMDATEI = path;
}

std::optional<std::string> NormFileOfTable() {
  if (NORMDATEI.empty()) {
    return std::nullopt;
  }
  return FileNameOf(NORMDATEI);
}

std::string FileNameOf(const std::string& path) {
  const std::size_t separator = path.find_last_of(kSeparators);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}
