#pragma once

class QWidget;

// Gives the window that owns the widget back the activation after a modal dialog or box closed,
// however it closed. Under X11 a dialog closed while a popup of its own was open (the file
// name completion list) leaves the window marked active by the window manager but without the
// keyboard focus, so its next click would give no widget the focus.
void ReactivateWindowOf(QWidget* widget);
