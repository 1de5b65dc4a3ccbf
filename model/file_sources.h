#pragma once

#include <optional>
#include <string>

// Which files the profile in memory comes from, so that a printed profile says so.

// The answers were just loaded from, or saved to, the profile file at `path`. A load that stops
// half-way notes nothing: the answers it changed are then no longer the earlier file's either.
void NoteProfileFile(const std::string& path);
// The name (without folders) of the profile file the answers are, while they are still exactly
// its answers; nothing once an answer has changed since, or when they never came from a file.
std::optional<std::string> ProfileFileOfAnswers();

// The norm table was just read in full from the norm file at `path`.
void NoteNormFile(const std::string& path);
// The name (without folders) of the norm file the norm table was last read from; nothing
// before the first.
std::optional<std::string> NormFileOfTable();
