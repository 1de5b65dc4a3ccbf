// The toolkit's floor for start-up time and memory: an empty main window of the same size as
// TIRAL's, built with the same flags. scripts/measure-startup.sh compares the two.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare Qt window"));
  window.setGeometry(440, 407, 700, 828);
  window.show();
  return QApplication::exec();
}
