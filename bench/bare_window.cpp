// The toolkit's floor for start-up time and memory: an empty main window of the same size as
// TIRAL's, built with the same flags. scripts/measure-startup.sh compares the two. With
// --menu it gets a menu bar with one entry, the least a window can show that needs a font:
// the font system then starts too, which the empty window never does.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare Qt window"));
  window.setGeometry(440, 407, 700, 828);
  if (QApplication::arguments().contains(QStringLiteral("--menu"))) {
    window.menuBar()->addMenu(QStringLiteral("&Profil"));
  }
  window.show();
  return QApplication::exec();
}
