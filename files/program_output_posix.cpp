/*
 * Writes by byte count, so embedded zero bytes pass, and flushes standard output before standard
 * error is written.
 */
#include <cstdio>

#include "files/program_output.h"

namespace {

void Write(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

}  // namespace

void AttachStartingConsole() {}

void WriteProgramOutput(const std::string& standardOutput, const std::string& standardError) {
  Write(stdout, standardOutput);
  Write(stderr, standardError);
}
