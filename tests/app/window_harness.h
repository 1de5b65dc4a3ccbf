#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "app/command_line.h"
#include "model/answer_coding.h"
#include "support/answer_sets.h"

class QLineEdit;
class QPoint;
class QTemporaryDir;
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

  // False when the window manager never activated the window. The files are those of the
  // command line.
  bool Open(const StartFiles& files = {});
  // Open in two steps, for a test that must queue answers before the window shows.
  void Create(const StartFiles& files = {});
  bool Show();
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
  // "Profil &öffnen" on the file, its dialog answered by the test hook.
  void OpenProfile(const QString& path) const;
  // Shows the sheet's page and clicks the answer cell of every item.
  void AnswerSheet(const QString& grid, const std::array<int, 36>& values) const;

 private:
  std::unique_ptr<TFormTIRAL> form_;
};

// The path of one of the example files a new user loads first.
QString ExampleFile(const QString& name);

// Writes the file into the folder; returns its path.
QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& content);

// Empties every test hook: the queued answers of the message boxes and of all file dialogs,
// the boxes answered so far, and the actions waiting for a modal window.
void ResetTestHooks();

// Runs the action on the next modal dialog or box once it is shown (from the event loop that
// the dialog itself runs), so a test can drive the real thing without ever waiting for a human.
// Actions run in the order they were given, one per modal window. A modal window that no action
// is waiting for would wait for a human forever: it is closed at once and fails the test (an
// error box closed that way ends the process).
void WhenModalShown(std::function<void(QWidget&)> action);

// Waits until the window is active for Qt and for the window manager both: Qt's active window
// takes Qt's keys, the window manager's (_NET_ACTIVE_WINDOW) gets the keyboard's focus and its
// own keys, such as Alt+F4; either may come a moment before the other. On a wait in vain it
// warns with what the screen held. The one wait for a window to be active in every window test.
bool AwaitActive(const QWidget& window);

// Real X input, as a person at the keyboard and mouse gives it: it reaches the window through
// the X server and the window manager, given once the earlier input is all given and the window
// (that of the widget) is active (AwaitActive), as a person looks before typing. Each returns
// once xdotool is giving it: the window takes it as it comes, in whatever loop it runs (a
// dialog's own, once the test's action for the dialog has returned), and the test waits for
// the state it expects. Under Wine the input takes the same way, and Wine's X11 driver hands it
// to the window as Windows input. All go through tests/app/real_input.sh, as the screen reader
// tests' input does; false when the window never became active.
// Keys in xdotool's names, e.g. "ctrl+o" or "alt+F4".
bool RealKeys(const QWidget& window, const QString& keys);
// The text typed key by key.
bool RealType(const QWidget& window, const QString& text);
// A click of the mouse button (1 left, 4 and 5 the wheel up and down) at a point of the widget;
// the point may lie outside it, on the window manager's frame of the window.
bool RealClick(const QWidget& widget, const QPoint& position, int button = 1);

// Waits until the real input given so far has all reached the X server; false when xdotool
// failed. The next input and the window's closing wait for it by themselves.
bool FinishRealInput();

// The title the window manager shows for a top-level widget (its _NET_WM_NAME).
QString TitleOnScreen(const QWidget& window);
// What the window manager, the X server and Qt hold at this moment (active window, input focus,
// the named windows, grabs, modifiers held, the logs of the server and the window manager), for
// the message of a test that waited in vain for them.
QString ScreenState();

// The grid column that holds an answer value.
inline constexpr int AnswerColumn(int value) {
  return ColumnOfMark(MarkOfValue(value));
}
