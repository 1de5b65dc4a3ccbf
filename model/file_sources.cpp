#include "model/file_sources.h"

#include "model/answer_sheets.h"
#include "model/file_name.h"
#include "model/globals.h"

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
