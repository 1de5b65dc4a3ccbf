/*
 * Copies argv without its first entry; argc must be at least 1.
 */
#include <cstddef>
#include <span>

#include "system/program_arguments.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  const std::span<char*> all(argv, static_cast<std::size_t>(argc));
  return {all.begin() + 1, all.end()};
}
