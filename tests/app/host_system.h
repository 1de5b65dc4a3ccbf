#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

// The Linux system the tests run on, also from a Windows test under Wine: its programs (xdotool,
// xprop, pdftotext) and the X window behind a top-level widget.

// How long RunHostProgram waits for a program: it may itself wait a minute for a state.
inline constexpr int kHostProgramTimeout = 120000;

struct HostRun {
  bool finished = false;
  int exitCode = -1;
  QByteArray standardOutput;
  QByteArray standardError;
};

// What the window does while a host program runs.
enum class WhileRunning {
  // It goes on handling its events: the program may wait for the window, or for the window
  // manager to do something with it.
  kHandleEvents,
  // It handles nothing, so real input the program gives is handled by whatever the test does
  // next (a dialog it answers goes on in its own loop), never inside the test's wait for it.
  kBlock,
};

// Runs a program of the host and waits until it has ended, at most kHostProgramTimeout.
// Arguments that name files must be host paths (HostPath).
HostRun RunHostProgram(const QString& program, const QStringList& arguments,
                       WhileRunning whileRunning = WhileRunning::kHandleEvents);

// The path the host's programs know a file of this program by (under Wine: the Unix path of a
// Windows path).
QString HostPath(const QString& path);

// The X window the window manager sees for a top-level widget, for xprop and xdotool.
QString XWindowOf(const QWidget& window);
