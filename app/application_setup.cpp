#include "app/application_setup.h"

#include <QApplication>

void SetUpApplication() {
  QApplication::setApplicationName(kApplicationTitle);
  QApplication::setApplicationDisplayName(kApplicationTitle);
}
