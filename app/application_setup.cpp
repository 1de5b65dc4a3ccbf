#include "app/application_setup.h"

#include <QApplication>
#include <QIcon>

namespace {

// Rendered once from packaging/tiral.svg: Qt draws SVG only with an image plugin of its own.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace

void SetUpApplication() {
  // The display name follows the application name. Set on its own, it would be appended to
  // every window title after a dash.
  QApplication::setApplicationName(kApplicationTitle);
  // Lets the desktop group the window with its menu entry, tiral.desktop.
  QGuiApplication::setDesktopFileName(QStringLiteral("tiral"));
  QIcon icon;
  for (const int size : kIconSizes) {
    icon.addFile(QStringLiteral(":/icons/tiral-%1.png").arg(size), QSize(size, size));
  }
  QApplication::setWindowIcon(icon);
}
