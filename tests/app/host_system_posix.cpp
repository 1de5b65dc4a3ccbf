#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include "host_system.h"

HostRun RunHostProgram(const QString& program, const QStringList& arguments,
                       WhileRunning whileRunning) {
  QProcess process;
  process.start(program, arguments);
  HostRun run;
  const bool ended =
      whileRunning == WhileRunning::kBlock
          ? process.waitForFinished(kHostProgramTimeout)
          : process.waitForStarted(kHostProgramTimeout) &&
                QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; },
                                kHostProgramTimeout);
  run.finished = ended && process.exitStatus() == QProcess::NormalExit;
  run.exitCode = process.exitCode();
  run.standardOutput = process.readAllStandardOutput();
  run.standardError = process.readAllStandardError();
  return run;
}

QString HostPath(const QString& path) {
  return QFileInfo(path).absoluteFilePath();
}

QString XWindowOf(const QWidget& window) {
  return QString::number(window.winId());
}
