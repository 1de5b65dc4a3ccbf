#include <QApplication>
#include <QGuiApplication>
#include <string>

#include "app/application_setup.h"
#include "app/command_line.h"
#include "app/tform_tiral.h"
#include "reports/change_report_run.h"
#include "reports/group_report_run.h"
#include "reports/report_run.h"
#include "system/program_arguments.h"
#include "system/program_output.h"

namespace {

// On the command line the toolkit's notes (a runtime folder not set, and the like) would only
// stand between the user and the program's own messages; its errors still show.
void ToolkitErrorsOnly(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    WriteProgramOutput({}, qFormatLogMessage(type, context, message).toStdString() + "\n");
  }
}

// What the command line asks of a run of reports without a window.
ReportRequest RequestOf(const CommandLine& commandLine) {
  const std::optional<std::string>& out =
      commandLine.groupReportOut         ? commandLine.groupReportOut
      : commandLine.changeReportOut      ? commandLine.changeReportOut
      : commandLine.groupChangeReportOut ? commandLine.groupChangeReportOut
                                         : commandLine.reportOut;
  return {.input = commandLine.reportInput,
          .out = *out,
          .items = commandLine.files.items,
          .scales = commandLine.files.scales,
          .norms = commandLine.files.norms,
          .numberSymbols = commandLine.numberSymbols,
          .heading = commandLine.heading,
          .leftOut = commandLine.leftOutOut,
          .replace = commandLine.replace,
          .earlierTable = commandLine.earlierTable,
          .laterTable = commandLine.laterTable};
}

}  // namespace

int main(int argc, char* argv[]) {
  // Read before the toolkit starts, so --help and --version need no display.
  const CommandLine commandLine = ParseCommandLine(ProgramArguments(argc, argv));
  const bool withoutWindow = commandLine.reportOut || commandLine.groupReportOut ||
                             commandLine.changeReportOut || commandLine.groupChangeReportOut;
  if (commandLine.exitCode || withoutWindow) {
    AttachStartingConsole();
  }
  if (commandLine.exitCode) {
    WriteProgramOutput(commandLine.standardOutput, commandLine.standardError);
    return *commandLine.exitCode;
  }
  // The toolkit sees no arguments: the command line is the program's own.
  int toolkitArgumentCount = 1;
  if (withoutWindow) {
    // The reports are drawn without a window, so they need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(ToolkitErrorsOnly);
    const QGuiApplication application(toolkitArgumentCount, argv);
    const ReportRequest request = RequestOf(commandLine);
    if (commandLine.changeReportOut) {
      return RunChangeReports(request);
    }
    if (commandLine.groupChangeReportOut) {
      return RunGroupChangeReport(request);
    }
    return commandLine.groupReportOut ? RunGroupReport(request) : RunReports(request);
  }
  QApplication application(toolkitArgumentCount, argv);
  SetUpApplication();
  TFormTIRAL FormTIRAL;
  if (commandLine.numberSymbols) {
    FormTIRAL.UseNumberSymbols(*commandLine.numberSymbols);
  }
  FormTIRAL.LoadAtStart(commandLine.files);
  FormTIRAL.show();
  return QApplication::exec();
}
