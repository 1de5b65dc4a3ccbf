#pragma once

#include <string>

// The last part of a path: what follows its last folder separator (on Windows also a slash, a
// backslash or a drive's colon).
std::string FileNameOf(const std::string& path);
