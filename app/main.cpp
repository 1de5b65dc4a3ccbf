#include <QApplication>

#include "app/application_setup.h"
#include "app/command_line.h"
#include "app/tform_tiral.h"
#include "files/program_arguments.h"
#include "files/program_output.h"

int main(int argc, char* argv[]) {
  // Read before the toolkit starts, so --help and --version need no display.
  const CommandLine commandLine = ParseCommandLine(ProgramArguments(argc, argv));
  if (commandLine.exitCode) {
    WriteProgramOutput(commandLine.standardOutput, commandLine.standardError);
    return *commandLine.exitCode;
  }
  // The toolkit sees no arguments: the command line is the program's own.
  int toolkitArgumentCount = 1;
  QApplication application(toolkitArgumentCount, argv);
  SetUpApplication();
  TFormTIRAL FormTIRAL;
  FormTIRAL.LoadAtStart(commandLine.files);
  FormTIRAL.show();
  return QApplication::exec();
}
