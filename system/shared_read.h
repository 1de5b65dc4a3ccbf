#pragma once

#include <string>

#include "system/file_handle.h"

// Opens an existing file read-only and shared for reading only (a shared lock on Linux), so a
// writer of ours cannot change it while it is read. Raises the file error when the file cannot
// be opened, is a folder or is being written.
FileHandle OpenSharedForReading(const std::string& path);
