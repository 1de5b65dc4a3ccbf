/*
 * Remembers in the globals which files the answers and the norm table came from, pairing the
 * answer source with a snapshot so that it is withheld while the current answers differ.
 */
#include "model/file_sources.h"

#include "model/answer_sheets.h"
#include "model/file_name.h"
#include "model/globals.h"

#include <utility>

void NoteProfileFile(const std::string& path) {
  NoteAnswerSource({.profileFile = FileNameOf(path), .rows = {}, .id = {}});
}

void NoteAnswerSource(const AnswerSource& source) {
  ANTWORTQUELLE = source;
  QUELLENANTWORTEN = TakeAnswerSnapshot();
}

std::optional<AnswerSource> SourceOfAnswers() {
  if (!ANTWORTQUELLE || TakeAnswerSnapshot() != QUELLENANTWORTEN) {
    return std::nullopt;
  }
  return ANTWORTQUELLE;
}

void NoteNormFile(const std::string& path) {
  NORMDATEI = path;
  // Otherwise the group of a norm set read earlier would stay attached to this file.
  NORMSATZ.reset();
}

void NoteNormSet(const std::string& path, NormSet group) {
  NORMDATEI = path;
  NORMSATZ = std::move(group);
}

std::optional<std::string> NormFileOfTable() {
  if (NORMDATEI.empty()) {
    return std::nullopt;
  }
  return FileNameOf(NORMDATEI);
}
