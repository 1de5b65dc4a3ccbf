#include "binary_file.h"

#include "text_file_writer.h"

void WriteBinaryFile(const std::string& path, std::string_view bytes) {
  TextFileWriter writer(path);
  writer.WriteBytes(bytes);
  writer.Commit();
}
