/*
 * Runs the command-line tools xdotool and xprop to give a window real X11 input and to read back
 * its title, blocking for up to kStateTimeout on each.
 */
#include <QProcess>
#include <QWidget>

#include "window_harness.h"

bool RealInput(const QStringList& xdotoolArguments) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), xdotoolArguments);
  // Only xdotool itself is waited for; the window takes the input in its own event loop later.
  if (!xdotool.waitForFinished(kStateTimeout) || xdotool.exitCode() != 0) {
    qWarning("xdotool %s failed: %s", qPrintable(xdotoolArguments.join(u' ')),
             xdotool.readAllStandardError().constData());
    return false;
  }
  return true;
}

QString TitleOnScreen(const QWidget& window) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                        QStringLiteral("_NET_WM_NAME")});
  // A timeout gives the same empty string as a window without a title.
  if (!xprop.waitForFinished(kStateTimeout)) {
    return {};
  }
  // _NET_WM_NAME(UTF8_STRING) = "the title"
  const QString output = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
  // For _NET_WM_NAME(UTF8_STRING) = "ab" the quotes are at 28 and 31, so mid(29, 2) gives ab;
  // without quotes both are -1 and the result is empty.
  const qsizetype first = output.indexOf(u'"');
  const qsizetype last = output.lastIndexOf(u'"');
  return first >= 0 && last > first ? output.mid(first + 1, last - first - 1) : QString();
}
