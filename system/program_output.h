#pragma once

#include <string>
#include <string_view>

// What a command-line use of a program prints (help, version, mistakes, messages), UTF-8.
// On Windows the window's program has no console of its own; a standard stream that is not
// redirected to a file or a pipe goes to the console of the program it was started from (the
// command prompt).

// Makes the standard streams of the C and C++ libraries write there too; nothing elsewhere.
void AttachStartingConsole();

// Prints the text for standard output, then the one for standard error. On a console every
// character shows as it is, whatever the console's code page.
void WriteProgramOutput(const std::string& standardOutput, const std::string& standardError);

// A message of the program on standard error: "<program>: <message>" and a line end, written as
// WriteProgramOutput writes.
void WriteProgramMessage(std::string_view program, std::string_view message);
