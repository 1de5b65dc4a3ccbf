#include "app/application_setup.h"

#include <QApplication>

void SetUpApplication() {
  // The display name follows the application name. Set on its own, it would be appended to
  // every window title after a dash.
  QApplication::setApplicationName(kApplicationTitle);
}
