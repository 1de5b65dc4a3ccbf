#include <cstdio>

#include "system/program_output.h"

namespace {

// A stream that cannot take the text leaves nowhere to say so.
void Write(std::FILE* stream, const std::string& text) {
  static_cast<void>(std::fwrite(text.data(), 1, text.size(), stream));
  static_cast<void>(std::fflush(stream));
}

}  // namespace

void AttachStartingConsole() {}

void WriteProgramOutput(const std::string& standardOutput, const std::string& standardError) {
  Write(stdout, standardOutput);
  Write(stderr, standardError);
}
