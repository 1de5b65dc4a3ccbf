/*
 * Runs the host's programs directly through QProcess and passes on Qt's own paths and window ids.
 */
#include <QFileInfo>
#include <QProcess>
#include <QWidget>

#include "host_system.h"
#include "window_harness.h"

HostRun RunHostProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  HostRun run;
  // A failed start, a timeout and a crash all leave this false; the exit code means something only
  // when it is true.
  run.finished =
      process.waitForFinished(kStateTimeout) && process.exitStatus() == QProcess::NormalExit;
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
