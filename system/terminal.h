#pragma once

// Whether standard error is a terminal a person watches (on Windows: a console that takes the
// sequence erasing a line), and how many columns it has (0 when unknown). One file per system
// (terminal_posix.cpp, terminal_win32.cpp).
bool StandardErrorIsTerminal();
int StandardErrorColumns();
