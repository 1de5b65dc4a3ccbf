/*
 * Hands over the bytes in one call, then commits them.
 */
#include "files/binary_file.h"

#include "files/text_file_writer.h"

void WriteBinaryFile(const std::string& path, std::string_view bytes) {
  TextFileWriter writer(path);
  writer.WriteBytes(bytes);
  writer.Commit();
}
