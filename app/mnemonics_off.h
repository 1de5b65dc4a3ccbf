#pragma once

#include <QtGlobal>

// Qt's switch for mnemonics (documented with QKeySequence, exported by Qt GUI).
Q_GUI_EXPORT void qt_set_sequence_auto_mnemonic(bool b);

// While one lives, a new caption shows its "&" accelerator underlined but registers no
// shortcut for it. An unwanted shortcut is not harmless even when ignored: it makes the same
// key ambiguous for a menu that should own it.
class MnemonicsOff {
 public:
  MnemonicsOff() { qt_set_sequence_auto_mnemonic(false); }
  ~MnemonicsOff() { qt_set_sequence_auto_mnemonic(true); }
  MnemonicsOff(const MnemonicsOff&) = delete;
  MnemonicsOff& operator=(const MnemonicsOff&) = delete;
  MnemonicsOff(MnemonicsOff&&) = delete;
  MnemonicsOff& operator=(MnemonicsOff&&) = delete;
};
