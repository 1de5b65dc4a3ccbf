#pragma once

#include <string>

// Prints what a command-line use of a program has to say (help, version, a mistake): the text
// for standard output, then the one for standard error, both UTF-8.
// On Windows the window's program has no console of its own; a stream that is not redirected
// goes to the console of the program it was started from (the command prompt), with every
// character shown as it is, whatever the console's code page.
void WriteProgramOutput(const std::string& standardOutput, const std::string& standardError);
