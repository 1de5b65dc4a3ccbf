/*
 * Builds the whole line first, so one WriteProgramOutput call carries it.
 */
#include "system/program_output.h"

void WriteProgramMessage(std::string_view program, std::string_view message) {
  std::string line(program);
  line += ": ";
  line += message;
  line += '\n';
  WriteProgramOutput({}, line);
}
