#include "window_harness.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/append_dialog.h"
#include "app/file_choice.h"
#include "app/message_boxes.h"
#include "app/norm_group_chooser.h"
#include "app/person_chooser.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "host_system.h"
#include "model/globals.h"

namespace {

// Hands every modal window, once shown, to the next action waiting for one.
class ModalWatcher : public QObject {
 public:
  using QObject::QObject;

  // First in, first out: WhenModalShown appends, Dispatch takes from the front, and ResetTestHooks
  // empties the list between tests.
  QList<std::function<void(QWidget&)>> actions;

 protected:
  // Installed on the application, so it sees the events of all its widgets. It only watches: the
  // base class returns false, and the event goes on to its receiver.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* widget = qobject_cast<QWidget*>(watched);
      // Child widgets get Show events too; isWindow() and isModal() leave only the windows that
      // block the others.
      if (widget != nullptr && widget->isWindow() && widget->isModal()) {
        // Queued, so the action runs in the event loop of the dialog, not inside its show().
        QMetaObject::invokeMethod(
            this, [this, shown = QPointer<QWidget>(widget)] { Dispatch(shown); },
            Qt::QueuedConnection);
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Dispatch(const QPointer<QWidget>& shown) {
    // The window may have been closed or deleted between its Show event and this queued call.
    // Returning here keeps the action for the next modal window.
    if (shown.isNull() || !shown->isVisible()) {
      return;
    }
    if (actions.isEmpty()) {
      const QByteArray message =
          "Closed \"" + shown->windowTitle().toUtf8() + "\": no test action answers it";
      shown->close();
      // qFail needs a running test function to blame. Outside one, the message goes out as a
      // warning.
      if (QTest::currentTestFunction() != nullptr) {
        QTest::qFail(message.constData(), __FILE__, __LINE__);
      } else {
        qWarning("%s", message.constData());
      }
      return;
    }
    // Taken off the list before it runs: the action may open a second modal window, whose own
    // event loop calls Dispatch again and must find the next action, not this one.
    const std::function<void(QWidget&)> action = actions.takeFirst();
    action(*shown);
  }
};

ModalWatcher& Watcher() {
  // Created at the first call, which therefore needs an existing QApplication; as its child, the
  // watcher is deleted with it.
  static ModalWatcher* const watcher = [] {
    auto* created = new ModalWatcher(qApp);
    qApp->installEventFilter(created);
    return created;
  }();
  return *watcher;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares TFormTIRAL,
// and the unique_ptr needs the complete type to delete it.
WindowHarness::WindowHarness() = default;

WindowHarness::~WindowHarness() {
  Close();
}

bool WindowHarness::Open(const StartFiles& files) {
  Create(files);
  return Show();
}

// Clears the hooks, so answers for windows shown at start must be queued after Create and before
// Show; queued earlier, they would be lost.
void WindowHarness::Create(const StartFiles& files) {
  ResetGlobals();
  ResetTestHooks();
  form_ = std::make_unique<TFormTIRAL>();
  form_->LoadAtStart(files);
}

bool WindowHarness::Show() {
  form_->show();
  // Focus tests need the window to hold the activation, not just the window manager's nod.
  return QTest::qWaitForWindowActive(form_.get(), kStateTimeout) && AwaitActive(*form_);
}

void WindowHarness::Close() {
  // Input still underway would reach the next test's window.
  FinishRealInput();
  form_.reset();
  ResetTestHooks();
  ResetGlobals();
}

TFormTIRAL& WindowHarness::Form() const {
  return *form_;
}

StringGrid& WindowHarness::Grid(const QString& name) const {
  // The name must be the object name of a grid on the form: findChild gives null for any other,
  // and the result is dereferenced as it is. The same holds for the other lookups.
  return *form_->findChild<StringGrid*>(name);
}

QLineEdit& WindowHarness::Field(const QString& name) const {
  return *form_->findChild<QLineEdit*>(name);
}

QTabWidget& WindowHarness::Pages() const {
  return *form_->findChild<QTabWidget*>(QStringLiteral("PageControlTiral"));
}

QTabBar& WindowHarness::Tabs() const {
  return *Pages().tabBar();
}

QWidget& WindowHarness::Page(const QString& name) const {
  return *form_->findChild<QWidget*>(name);
}

void WindowHarness::ClickCell(const QString& grid, int column, int row) const {
  StringGrid& target = Grid(grid);
  const QRect cell = target.visualRect(target.model()->index(row, column));
  // visualRect is in viewport coordinates, so the click goes to the viewport, not to the grid. The
  // cell must already be in view, as nothing here scrolls to it.
  QTest::mouseClick(target.viewport(), Qt::LeftButton, {}, cell.center());
}

void WindowHarness::ClickTab(const QString& page) const {
  const int index = Pages().indexOf(&Page(page));
  QTest::mouseClick(&Tabs(), Qt::LeftButton, {}, Tabs().tabRect(index).center());
}

QString WindowHarness::Marks(const QString& grid, int row) const {
  QString marks;
  for (int column = 2; column <= 5; ++column) {
    marks += Grid(grid).CellText(column, row);
  }
  return marks;
}

void WindowHarness::OpenProfile(const QString& path) const {
  // Set before the action is triggered, because trigger() emits its signal at once and the dialog
  // would otherwise find no answer.
  FileChoice::SetNextFileName(path);
  form_->findChild<QAction*>(QStringLiteral("Profiloeffnen"))->trigger();
}

void WindowHarness::AnswerSheet(const QString& grid, const std::array<int, 36>& values) const {
  ClickTab(grid == QLatin1String("StringGridSE") ? QStringLiteral("TabSheetSE")
                                                 : QStringLiteral("TabSheetFE"));
  for (int item = 1; item <= 36; ++item) {
    // Row 0 holds the captions, so item 1 is in row 1 but takes values[0], and item 36 takes
    // values[35].
    ClickCell(grid, AnswerColumn(values[static_cast<std::size_t>(item - 1)]), item);
  }
}

QString ExampleFile(const QString& name) {
  return QStringLiteral(TIRAL_EXAMPLES_DIR) + u'/' + name;
}

QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& content) {
  QString path = folder.filePath(name);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(content);
  }
  return path;
}

void ResetTestHooks() {
  MessageBoxes::ResetHooks();
  FileChoice::ResetHooks();
  PersonChooser::ResetHooks();
  AppendChooser::ResetHooks();
  NormGroupChooser::ResetHooks();
  Watcher().actions.clear();
}

void WhenModalShown(std::function<void(QWidget&)> action) {
  Watcher().actions.append(std::move(action));
}

namespace {

QStringList RealInputCommand(const QStringList& arguments) {
  return QStringList{QStringLiteral(TIRAL_REAL_INPUT_SCRIPT)} + arguments;
}

// tests/app/real_input.sh on the host, waited for.
HostRun RunRealInputScript(const QStringList& arguments) {
  return RunHostProgram(QStringLiteral("/bin/sh"), RealInputCommand(arguments));
}

// The real input being given, while xdotool is at it.
std::unique_ptr<StartedHostProgram>& InputUnderway() {
  static std::unique_ptr<StartedHostProgram> underway;
  return underway;
}

// Also while a popup of the window is open (a menu, a completion list), which then has Qt's
// focus window itself.
bool QtHoldsActive(const QWidget& window) {
  return QApplication::activeWindow() == &window;
}

// xdotool gives the input while the window goes on in whatever loop it runs, as it does for a
// person's: a key that closes a dialog is taken in the dialog's own loop, not in a wait of the
// test's inside it. (A window that took a whole burst of keys at once, after they were given,
// would not be as a person's: Wine then loses the release of an Alt whose F4 went to the window
// manager, and holds Alt down from then on.)
bool GiveRealInput(const QWidget& widget, const QStringList& xdotoolArguments) {
  const QWidget& window = *widget.window();
  if (!FinishRealInput() || !AwaitActive(window)) {
    return false;
  }
  InputUnderway() = std::make_unique<StartedHostProgram>(
      QStringLiteral("/bin/sh"),
      RealInputCommand(QStringList{XWindowOf(window)} + xdotoolArguments));
  return true;
}

}  // namespace

bool FinishRealInput() {
  std::unique_ptr<StartedHostProgram> underway = std::move(InputUnderway());
  if (underway == nullptr) {
    return true;
  }
  const HostRun run = underway->Finish();
  if (!run.finished || run.exitCode != 0) {
    qWarning("real input failed:\n%s", run.standardError.constData());
    return false;
  }
  return true;
}

bool AwaitActive(const QWidget& window) {
  QElapsedTimer waited;
  waited.start();
  // The window manager's side is asked only once Qt's holds, and Qt's again after it: either
  // may move on meanwhile.
  while (waited.elapsed() < kStateTimeout &&
         QTest::qWaitFor([&window] { return QtHoldsActive(window); },
                         static_cast<int>(kStateTimeout - waited.elapsed()))) {
    const HostRun run = RunRealInputScript({XWindowOf(window)});
    if (!run.finished || run.exitCode != 0) {
      qWarning("%s", run.standardError.constData());
      return false;
    }
    if (QtHoldsActive(window)) {
      return true;
    }
  }
  qWarning("Qt never held %s active:\n%s", qPrintable(window.windowTitle()),
           qPrintable(ScreenState()));
  return false;
}

bool RealKeys(const QWidget& window, const QString& keys) {
  return GiveRealInput(window, {QStringLiteral("key"), keys});
}

bool RealType(const QWidget& window, const QString& text) {
  return GiveRealInput(window, {QStringLiteral("type"), text});
}

bool RealClick(const QWidget& widget, const QPoint& position, int button) {
  const QPoint onScreen = widget.mapToGlobal(position);
  // No --sync: the X server moves the pointer before it takes the click given after it, and
  // xdotool's --sync waits 15 s for a pointer that is already where it is sent.
  return GiveRealInput(
      widget, {QStringLiteral("mousemove"), QString::number(onScreen.x()),
               QString::number(onScreen.y()), QStringLiteral("click"), QString::number(button)});
}

QString ScreenState() {
  const HostRun shell = RunRealInputScript({QStringLiteral("--state")});
  const auto name = [](const QWidget* widget) {
    return widget == nullptr ? QStringLiteral("none")
                             : widget->objectName() + u' ' + widget->windowTitle();
  };
  return QStringLiteral(
             "Qt: active %1, modal %2, popup %3, keyboard grab %4, mouse grab %5, "
             "modifiers held 0x%6\n")
             .arg(name(QApplication::activeWindow()), name(QApplication::activeModalWidget()),
                  name(QApplication::activePopupWidget()), name(QWidget::keyboardGrabber()),
                  name(QWidget::mouseGrabber()),
                  QString::number(QGuiApplication::queryKeyboardModifiers().toInt(), 16)) +
         QString::fromUtf8(shell.standardOutput + shell.standardError);
}

QString TitleOnScreen(const QWidget& window) {
  const HostRun xprop =
      RunHostProgram(QStringLiteral("xprop"),
                     {QStringLiteral("-id"), XWindowOf(window), QStringLiteral("_NET_WM_NAME")});
  if (!xprop.finished) {
    return {};
  }
  // _NET_WM_NAME(UTF8_STRING) = "the title"
  const QString output = QString::fromUtf8(xprop.standardOutput).trimmed();
  // Takes the outermost quotes, so a quote inside the title does not end it. An empty title and a
  // missing property both give an empty string.
  const qsizetype first = output.indexOf(u'"');
  const qsizetype last = output.lastIndexOf(u'"');
  return first >= 0 && last > first ? output.mid(first + 1, last - first - 1) : QString();
}
