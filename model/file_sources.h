#pragma once

#include <optional>
#include <string>

#include "model/answer_source.h"
#include "model/norm_set.h"

// Which files the profile in memory comes from, so that a printed profile says so.

// The answers were just loaded from, or saved to, the profile file at `path`. A load that stops
// half-way notes nothing: the answers it changed are then no longer the earlier file's either.
void NoteProfileFile(const std::string& path);
// The answers were just taken from a person's rows of one or two tables.
void NoteAnswerSource(const AnswerSource& source);
// Where the answers come from, while they are still exactly the answers taken from there;
// nothing once an answer has changed since, or when they never came from a file.
std::optional<AnswerSource> SourceOfAnswers();

// The norm table was just read in full from the norm file at `path`.
void NoteNormFile(const std::string& path);
// The norm table was just filled from one group of the norm set at `path`: the set with that
// group alone.
void NoteNormSet(const std::string& path, NormSet group);
// The name (without folders) of the norm file the norm table was last read from; nothing
// before the first.
std::optional<std::string> NormFileOfTable();
