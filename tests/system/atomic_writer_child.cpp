#include <cstdio>
#include <string_view>

#include "system/atomic_file_writer.h"
#include "system/program_arguments.h"

// A save run by another process, for the tests of what a save leaves behind: it starts writing
// the file named on its command line, says so on standard output, then waits for a line on
// standard input. "commit" puts the file in place; the end of the input leaves it unsaved. A
// test may kill it while it waits.
int main(int argc, char* argv[]) {
  if (argc != 2) {
    return 2;
  }
  AtomicFileWriter writer(ProgramArguments(argc, argv).front());
  constexpr int kLines = 10000;  // well past the writer's buffer, so the bytes reach the file
  for (int line = 0; line < kLines; ++line) {
    writer.WriteLine("written by another process");
  }
  static_cast<void>(std::fputs("writing\n", stdout));
  static_cast<void>(std::fflush(stdout));
  char command[16] = {};
  if (std::fgets(command, sizeof command, stdin) != nullptr &&
      std::string_view(command).starts_with("commit")) {
    writer.Commit();
    static_cast<void>(std::fputs("committed\n", stdout));
    static_cast<void>(std::fflush(stdout));
  }
  return 0;
}
