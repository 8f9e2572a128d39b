#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where a window frame goes on a screen's available area: unchanged when it fits; otherwise
// moved just far enough to fit and, only when it is larger than the area, shrunk to it, but
// never below minimum (a window that cannot shrink enough keeps the area's top left corner).
QRect FitFrame(const QRect& frame, const QRect& available, const QSize& minimum);

// Applies FitFrame to a top-level window on the screen its frame's top left corner lies on.
// A maximised or full-screen window is left to the window system.
void KeepOnScreen(QWidget* window);
