#pragma once

#include <functional>

class QWidget;

// Runs one event handler. An exception that leaves it stops it there and is shown in the error
// box; it never travels through Qt's event loop.
void RunGuarded(QWidget* parent, const std::function<void()>& handler) noexcept;
