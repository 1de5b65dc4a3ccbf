#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "support/answer_sets.h"

class QLineEdit;
class QTabBar;
class QTabWidget;
class QWidget;
class StringGrid;
class TFormTIRAL;

// How long a test waits for a state it needs (a window active, a dialog shown) before it fails.
// Generous on purpose: on a busy machine the X server and the window manager answer late, and a
// test waits for the state, never for a time.
inline constexpr int kStateTimeout = 60000;

// One real main window per test, built from the state at process start, shown and active on
// the test's X server. Every test hook starts empty and is emptied again when the window closes.
class WindowHarness {
 public:
  WindowHarness();
  ~WindowHarness();
  WindowHarness(const WindowHarness&) = delete;
  WindowHarness& operator=(const WindowHarness&) = delete;
  WindowHarness(WindowHarness&&) = delete;
  WindowHarness& operator=(WindowHarness&&) = delete;

  // False when the window manager never activated the window.
  bool Open();
  void Close();

  TFormTIRAL& Form() const;
  StringGrid& Grid(const QString& name) const;
  QLineEdit& Field(const QString& name) const;
  QTabWidget& Pages() const;
  QTabBar& Tabs() const;
  QWidget& Page(const QString& name) const;

  // A real left click on the cell, as the operator would do it.
  void ClickCell(const QString& grid, int column, int row) const;
  // A real left click on the tab of the page.
  void ClickTab(const QString& page) const;
  // The four answer cells of a sheet row, e.g. "  X ".
  QString Marks(const QString& grid, int row) const;
  // Shows the sheet's page and clicks the answer cell of every item.
  void AnswerSheet(const QString& grid, const std::array<int, 36>& values) const;

 private:
  std::unique_ptr<TFormTIRAL> form_;
};

// Empties every test hook: the queued answers of the message boxes and of all file dialogs,
// the boxes answered so far, and the actions waiting for a modal window.
void ResetTestHooks();

// Runs the action on the next modal dialog or box once it is shown (from the event loop that
// the dialog itself runs), so a test can drive the real thing without ever waiting for a human.
// Actions run in the order they were given, one per modal window. A modal window that no action
// is waiting for would wait for a human forever: it is closed at once and fails the test (an
// error box closed that way ends the process).
void WhenModalShown(std::function<void(QWidget&)> action);

// The title the window manager shows for a top-level widget (its _NET_WM_NAME).
QString TitleOnScreen(const QWidget& window);

// The grid column that holds an answer value.
inline constexpr int AnswerColumn(int value) {
  return 6 - value;
}
