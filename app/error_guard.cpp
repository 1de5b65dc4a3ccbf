/*
 * Runs a handler and shows what it throws in an error box; an exception from the box itself ends
 * the program.
 */
#include "app/error_guard.h"

#include <QString>
#include <exception>

#include "app/message_boxes.h"

void RunGuarded(QWidget* parent, const std::function<void()>& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    MessageBoxes::ShowError(parent, QString::fromUtf8(error.what()));
  } catch (...) {
    MessageBoxes::ShowError(parent, QString());
  }
}
