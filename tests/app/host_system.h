#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

// The Linux system the tests run on, also from a Windows test under Wine: its programs (xdotool,
// xprop, pdftotext) and the X window behind a top-level widget.

struct HostRun {
  bool finished = false;
  int exitCode = -1;
  QByteArray standardOutput;
  QByteArray standardError;
};

// Runs a program of the host and waits until it has ended. Arguments that name files must be
// host paths (HostPath).
HostRun RunHostProgram(const QString& program, const QStringList& arguments);

// The path the host's programs know a file of this program by (under Wine: the Unix path of a
// Windows path).
QString HostPath(const QString& path);

// The X window the window manager sees for a top-level widget, for xprop and xdotool.
QString XWindowOf(const QWidget& window);
