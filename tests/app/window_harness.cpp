#include "window_harness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "app/file_choice.h"
#include "app/message_boxes.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "model/globals.h"

namespace {

// A box or dialog that no test answers would wait for a human forever. This closes one that
// stays open too long, which fails the test (an error box closed that way ends the process).
std::unique_ptr<QObject> StartModalWatchdog() {
  constexpr int kCheckMilliseconds = 500;
  constexpr int kPatienceMilliseconds = 15000;
  auto timer = std::make_unique<QTimer>();
  auto seen = std::make_shared<QPointer<QWidget>>();
  auto since = std::make_shared<QElapsedTimer>();
  QObject::connect(timer.get(), &QTimer::timeout, [seen, since] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal != seen->data()) {
      *seen = modal;
      since->start();
      return;
    }
    if (since->elapsed() > kPatienceMilliseconds) {
      qWarning("Closing \"%s\": nobody answered it", qPrintable(modal->windowTitle()));
      modal->close();
    }
  });
  timer->start(kCheckMilliseconds);
  return timer;
}

}  // namespace

WindowHarness::WindowHarness() = default;

WindowHarness::~WindowHarness() {
  Close();
}

bool WindowHarness::Open() {
  ResetGlobals();
  MessageBoxes::ResetHooks();
  FileChoice::ResetHooks();
  watchdog_ = StartModalWatchdog();
  form_ = std::make_unique<TFormTIRAL>();
  form_->show();
  // Focus tests need the window to hold the activation, not just the window manager's nod.
  TFormTIRAL* form = form_.get();
  return QTest::qWaitForWindowActive(form) &&
         QTest::qWaitFor([form] { return QApplication::activeWindow() == form; });
}

void WindowHarness::Close() {
  form_.reset();
  watchdog_.reset();
  MessageBoxes::ResetHooks();
  FileChoice::ResetHooks();
  ResetGlobals();
}

TFormTIRAL& WindowHarness::Form() const {
  return *form_;
}

StringGrid& WindowHarness::Grid(const QString& name) const {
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

void WindowHarness::AnswerSheet(const QString& grid, const std::array<int, 36>& values) const {
  ClickTab(grid == QLatin1String("StringGridSE") ? QStringLiteral("TabSheetSE")
                                                 : QStringLiteral("TabSheetFE"));
  for (int item = 1; item <= 36; ++item) {
    ClickCell(grid, AnswerColumn(values[static_cast<std::size_t>(item - 1)]), item);
  }
}

void WhenModalShown(std::function<void(QWidget&)> action) {
  constexpr int kPollMilliseconds = 20;
  constexpr int kGiveUpMilliseconds = 20000;
  auto* timer = new QTimer(qApp);
  auto* waited = new QElapsedTimer;
  waited->start();
  QObject::connect(timer, &QTimer::timeout, timer, [timer, waited, action = std::move(action)] {
    QWidget* modal = QApplication::activeModalWidget();
    const bool givingUp = waited->elapsed() > kGiveUpMilliseconds;
    if (modal == nullptr && !givingUp) {
      return;
    }
    timer->stop();
    timer->deleteLater();
    delete waited;
    if (modal != nullptr) {
      action(*modal);
    }
  });
  timer->start(kPollMilliseconds);
}

QString TitleOnScreen(const QWidget& window) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                        QStringLiteral("_NET_WM_NAME")});
  if (!xprop.waitForFinished(10000)) {
    return {};
  }
  // _NET_WM_NAME(UTF8_STRING) = "the title"
  const QString output = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
  const qsizetype first = output.indexOf(u'"');
  const qsizetype last = output.lastIndexOf(u'"');
  return first >= 0 && last > first ? output.mid(first + 1, last - first - 1) : QString();
}
