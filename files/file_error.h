#pragma once

#include <string>

// The message the operator sees for an operating-system error (errno) on `path`.
std::string FileErrorMessage(int errorNumber, const std::string& path);

// Whether the folder that holds `path` exists; tells a missing file from a missing folder.
bool ParentFolderExists(const std::string& path);

// Raises that message as a TiralError.
[[noreturn]] void ThrowFileError(int errorNumber, const std::string& path);
