#include <windows.h>

#include <QWidget>
#include <vector>

#include "window_harness.h"

// Windows' own input, as the keyboard and the mouse give it: SendInput puts it into the system's
// input queue, from where it reaches the active window as a person's would. The xdotool
// commands the tests use are read here: key COMBINATION, type TEXT, mousemove [--sync] X Y,
// click BUTTON (1 the left button, 5 the wheel turned down).

namespace {

INPUT Key(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

INPUT Character(wchar_t character, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wScan = character;
  input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  return input;
}

INPUT Mouse(DWORD flags, DWORD data = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  input.mi.mouseData = data;
  return input;
}

// The virtual key of one xdotool key name, or 0.
WORD VirtualKey(const QString& name) {
  static const QList<std::pair<QString, WORD>> kNames{
      {QStringLiteral("ctrl"), VK_CONTROL},  {QStringLiteral("alt"), VK_MENU},
      {QStringLiteral("shift"), VK_SHIFT},   {QStringLiteral("Return"), VK_RETURN},
      {QStringLiteral("Escape"), VK_ESCAPE}, {QStringLiteral("Tab"), VK_TAB},
      {QStringLiteral("Up"), VK_UP},         {QStringLiteral("Down"), VK_DOWN},
      {QStringLiteral("Left"), VK_LEFT},     {QStringLiteral("Right"), VK_RIGHT},
      {QStringLiteral("space"), VK_SPACE},   {QStringLiteral("F4"), VK_F4}};
  for (const auto& [known, key] : kNames) {
    if (name == known) {
      return key;
    }
  }
  // Letters and digits are their own virtual keys (upper case).
  if (name.size() == 1 && name.at(0).isLetterOrNumber() && name.at(0).unicode() < 0x80) {
    return static_cast<WORD>(name.at(0).toUpper().unicode());
  }
  return 0;
}

// Presses the keys of a combination such as ctrl+o in turn, then lets go in reverse.
bool AddCombination(const QString& combination, std::vector<INPUT>& inputs) {
  std::vector<WORD> keys;
  for (const QString& name : combination.split(u'+')) {
    const WORD key = VirtualKey(name);
    if (key == 0) {
      return false;
    }
    keys.push_back(key);
  }
  for (const WORD key : keys) {
    inputs.push_back(Key(key, false));
  }
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    inputs.push_back(Key(*key, true));
  }
  return true;
}

bool AddClick(const QString& button, std::vector<INPUT>& inputs) {
  if (button == QLatin1String("1")) {
    inputs.push_back(Mouse(MOUSEEVENTF_LEFTDOWN));
    inputs.push_back(Mouse(MOUSEEVENTF_LEFTUP));
    return true;
  }
  if (button == QLatin1String("5")) {
    inputs.push_back(Mouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(-WHEEL_DELTA)));
    return true;
  }
  return false;
}

bool Send(std::vector<INPUT>& inputs) {
  return inputs.empty() || ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(),
                                       sizeof(INPUT)) == inputs.size();
}

}  // namespace

bool RealInput(const QStringList& xdotoolArguments) {
  std::vector<INPUT> inputs;
  bool understood = true;
  for (qsizetype index = 0; understood && index < xdotoolArguments.size(); ++index) {
    const QString& command = xdotoolArguments.at(index);
    const QString next = xdotoolArguments.value(index + 1);
    if (command == QLatin1String("key")) {
      understood = AddCombination(next, inputs);
      ++index;
    } else if (command == QLatin1String("type")) {
      for (const QChar character : next) {
        inputs.push_back(Character(character.unicode(), false));
        inputs.push_back(Character(character.unicode(), true));
      }
      ++index;
    } else if (command == QLatin1String("mousemove")) {
      if (next == QLatin1String("--sync")) {
        ++index;  // the pointer has moved when SetCursorPos returns
      }
      // The pointer goes there before the input queued so far, as xdotool runs in order.
      understood = Send(inputs) && ::SetCursorPos(xdotoolArguments.value(index + 1).toInt(),
                                                  xdotoolArguments.value(index + 2).toInt()) != 0;
      inputs.clear();
      index += 2;
    } else if (command == QLatin1String("click")) {
      understood = AddClick(next, inputs);
      ++index;
    } else {
      understood = false;
    }
  }
  if (!understood || !Send(inputs)) {
    qWarning("input %s could not be given", qPrintable(xdotoolArguments.join(u' ')));
    return false;
  }
  return true;
}

QString TitleOnScreen(const QWidget& window) {
  const auto handle = reinterpret_cast<HWND>(window.winId());  // NOLINT: Qt's handle is the HWND
  const int length = ::GetWindowTextLengthW(handle);
  std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
  title.resize(static_cast<std::size_t>(::GetWindowTextW(handle, title.data(), length + 1)));
  return QString::fromStdWString(title);
}
