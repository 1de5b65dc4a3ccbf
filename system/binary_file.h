#pragma once

#include <string>
#include <string_view>

#include "system/atomic_file_writer.h"

// Writes the bytes as the whole contents of the file, replacing it as safely as the text files
// are replaced: an existing file gives way only once the new contents are on disk.
// `leftovers` as AtomicFileWriter takes it.
void WriteBinaryFile(const std::string& path, std::string_view bytes,
                     AtomicFileWriter::Leftovers leftovers = AtomicFileWriter::Leftovers::Remove);
