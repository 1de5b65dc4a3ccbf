#pragma once

#include <QList>
#include <cstddef>
#include <optional>
#include <string>

#include "model/norm_set.h"

class QWidget;

// The dialog that asks which group of a norm set the norm table takes: the set's description
// above the list of its groups. Works by keyboard alone: the arrow keys and the first letters
// choose, Return takes the group selected, Esc cancels.
class NormGroupChooser {
 public:
  // Shows the dialog for the set read from the file `fileName`; the index of the group chosen,
  // nothing when the operator cancelled.
  static std::optional<std::size_t> Choose(QWidget* parent, const NormSet& set,
                                           const std::string& fileName);

  // Test hooks: a queued answer stands for the operator's choice (or a cancel); the dialog is
  // not shown for it.
  static void SetNextChoice(std::optional<std::size_t> choice);
  static int PendingChoices();
  static void ResetHooks();
};
