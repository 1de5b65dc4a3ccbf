#include <windows.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "host_system.h"

// Wine starts a Linux program as it starts a Windows one, but gives no handle that tells when it
// ends. So a shell runs it, writes its output to files and then, in one step, its exit status
// to another, whose appearance the test waits for.
struct StartedHostProgram::State {
  QString base;  // the files' path but for their suffixes; empty when nothing was started
};

StartedHostProgram::StartedHostProgram(const QString& program, const QStringList& arguments)
    : state_(std::make_unique<State>()) {
  static QTemporaryDir folder;
  static int runs = 0;
  const QString base = folder.filePath(QString::number(++runs));
  QStringList shell{QStringLiteral("-c"),
                    QStringLiteral("\"$@\" >\"$0.out\" 2>\"$0.err\"; echo $? >\"$0.part\"; "
                                   "mv \"$0.part\" \"$0.status\""),
                    HostPath(base), program};
  shell << arguments;
  if (folder.isValid() && !HostPath(base).isEmpty() &&
      QProcess::startDetached(QStringLiteral("/bin/sh"), shell)) {
    state_->base = base;
  }
}

StartedHostProgram::~StartedHostProgram() = default;

HostRun StartedHostProgram::Finish() {
  HostRun run;
  if (state_->base.isEmpty()) {
    return run;
  }
  QFile status(state_->base + QStringLiteral(".status"));
  run.finished = QTest::qWaitFor([&status] { return status.exists(); }, kHostProgramTimeout) &&
                 status.open(QIODevice::ReadOnly);
  if (run.finished) {
    run.exitCode = status.readAll().trimmed().toInt();
    for (const auto& [suffix, text] : {std::pair{QStringLiteral(".out"), &run.standardOutput},
                                       std::pair{QStringLiteral(".err"), &run.standardError}}) {
      QFile output(state_->base + suffix);
      if (output.open(QIODevice::ReadOnly)) {
        *text = output.readAll();
      }
    }
  }
  return run;
}

// Wine's own function; missing on Windows itself, where there is no host to ask.
QString HostPath(const QString& path) {
  using UnixFileName = char*(CDECL*)(const wchar_t*);
  const auto unixFileName = reinterpret_cast<UnixFileName>(  // NOLINT: a function by name
      reinterpret_cast<void (*)()>(
          ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (unixFileName == nullptr) {
    return {};
  }
  const std::wstring windowsPath =
      QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
  char* unixPath = unixFileName(windowsPath.c_str());
  if (unixPath == nullptr) {
    return {};
  }
  QString hostPath = QString::fromUtf8(unixPath);
  ::HeapFree(::GetProcessHeap(), 0, unixPath);
  return hostPath;
}

// Wine's X11 driver keeps the X window of a top-level window in this property.
QString XWindowOf(const QWidget& window) {
  const auto handle = reinterpret_cast<HWND>(window.winId());  // NOLINT: Qt's id is the HWND
  return QString::number(
      reinterpret_cast<quintptr>(::GetPropW(handle, L"__wine_x11_whole_window")));
}
