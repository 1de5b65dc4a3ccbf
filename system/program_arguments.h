#pragma once

#include <string>
#include <vector>

// The arguments after the program name, as UTF-8, the encoding of paths inside the programs
// (Windows hands main its arguments in the ANSI code page, which cannot hold every name).
std::vector<std::string> ProgramArguments(int argc, char** argv);
