/*
 * Hands the whole contents to one AtomicFileWriter and commits only after WriteBytes has returned.
 */
#include "system/binary_file.h"

#include "system/atomic_file_writer.h"

void WriteBinaryFile(const std::string& path, std::string_view bytes,
                     AtomicFileWriter::Leftovers leftovers) {
  AtomicFileWriter writer(path, leftovers);
  writer.WriteBytes(bytes);
  writer.Commit();
}
