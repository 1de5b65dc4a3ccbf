/*
 * Runs a host program as a direct child process and uses file paths and window ids almost
 * unchanged, since the test and the host are one system here.
 */
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include "host_system.h"

struct StartedHostProgram::State {
  QProcess process;
};

StartedHostProgram::StartedHostProgram(const QString& program, const QStringList& arguments)
    : state_(std::make_unique<State>()) {
  state_->process.start(program, arguments);
}

StartedHostProgram::~StartedHostProgram() = default;

HostRun StartedHostProgram::Finish() {
  QProcess& process = state_->process;
  HostRun run;
  // A program that could not start is NotRunning too, so the wait alone would count it as
  // finished. The error and the exit status rule out a failed start and a crash.
  run.finished = QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; },
                                 kHostProgramTimeout) &&
                 process.error() != QProcess::FailedToStart &&
                 process.exitStatus() == QProcess::NormalExit;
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
