/*
 * Takes the arguments from the process's UTF-16 command line instead of argv and converts each to
 * UTF-8.
 */
#include <windows.h>

#include <shellapi.h>  // after windows.h, which it needs

#include "system/program_arguments.h"
#include "system/wide_path.h"

std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/) {
  int count = 0;
  wchar_t** const wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  // Index 0 is the program name; a failed split gives an empty list.
  for (int index = 1; wide != nullptr && index < count; ++index) {
    arguments.push_back(
        Utf8Text(wide[index]));  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
  }
  ::LocalFree(static_cast<HLOCAL>(wide));
  return arguments;
}
