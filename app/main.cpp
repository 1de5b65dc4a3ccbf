#include <QApplication>

#include "app/application_setup.h"
#include "app/tform_tiral.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  SetUpApplication();
  TFormTIRAL FormTIRAL;
  FormTIRAL.show();
  return QApplication::exec();
}
