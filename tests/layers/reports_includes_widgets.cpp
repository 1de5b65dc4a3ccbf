// Compiled with the include roots of the reports layer: it draws with Qt Gui alone, so a run
// of reports needs no display; the widgets are the window's.
#include <QWidget>
