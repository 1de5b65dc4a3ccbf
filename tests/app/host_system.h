#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

// The Linux system the tests run on, also from a Windows test under Wine: its programs (xdotool,
// xprop, pdftotext) and the X window behind a top-level widget.

// How long a host program is waited for: it may itself wait a minute for a state.
inline constexpr int kHostProgramTimeout = 120000;

struct HostRun {
  bool finished = false;
  int exitCode = -1;
  QByteArray standardOutput;
  QByteArray standardError;
};

// A program of the host, started at once; arguments that name files must be host paths
// (HostPath). It runs beside the test, while the window goes on handling its events.
class StartedHostProgram {
 public:
  StartedHostProgram(const QString& program, const QStringList& arguments);
  StartedHostProgram(const StartedHostProgram&) = delete;
  StartedHostProgram& operator=(const StartedHostProgram&) = delete;
  StartedHostProgram(StartedHostProgram&&) = delete;
  StartedHostProgram& operator=(StartedHostProgram&&) = delete;
  ~StartedHostProgram();

  // Waits until the program has ended, at most kHostProgramTimeout, handling the window's
  // events meanwhile (the program may wait for the window); once only.
  HostRun Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Runs a program of the host and waits until it has ended.
inline HostRun RunHostProgram(const QString& program, const QStringList& arguments) {
  return StartedHostProgram(program, arguments).Finish();
}

// The path the host's programs know a file of this program by (under Wine: the Unix path of a
// Windows path).
QString HostPath(const QString& path);

// The X window the window manager sees for a top-level widget, for xprop and xdotool.
QString XWindowOf(const QWidget& window);
