#pragma once

#include <QMargins>
#include <QRect>

class QScrollArea;
class QWidget;

// Where the window goes: at its fixed place and size where the screen's available area holds
// it with its frame; else moved into that area where it is large enough; else fitted into it,
// its content scrolling.
struct WindowPlacement {
  // Inside the frame, as QWidget::setGeometry takes it.
  QRect geometry;
  bool scrolls = false;
};

// Room for the window manager's frame. The window decides before it is shown, when the real
// frame is not known yet; this holds a title bar and borders of the usual themes.
inline constexpr QMargins kFrameAllowance(4, 32, 4, 8);

// fixed: the window inside its frame; available: the screen's available area; scrollBarExtent:
// the room a scroll bar takes beside the content when it must scroll.
WindowPlacement PlaceWindow(const QRect& fixed, const QRect& available, const QMargins& frame,
                            int scrollBarExtent);

// A scroll area around the client widget, which keeps its size. It keeps the focused widget
// in view, and the current cell of a grid too, so the keyboard reaches everything.
QScrollArea* NewClientScroll(QWidget* client, QWidget* parent);
