/*
 * Keeps a top-level window's frame inside the available area of a screen. FitFrame handles each
 * axis on its own, first shrinking the extent, then clamping the start. KeepOnScreen converts
 * between frame and client sizes with the border between them, because minimum sizes and resize
 * use client sizes while the fitting uses the frame.
 */
#include "platform/FormFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// One axis: the extent shrinks to the room there is, then the start moves into it.
void FitAxis(int start, int extent, int roomStart, int room, int minimum, int& fittedStart,
             int& fittedExtent)
{
    // Room 800: extent 900 with minimum 600 gives 800; with minimum 850 it gives 850, still larger
    // than the room.
    fittedExtent = extent <= room ? extent : std::max(room, minimum);
    // Start 500, room 0 to 800, extent 400: upper bound 400, so start 400. An extent larger than
    // the room makes the upper bound fall below roomStart; max keeps clamp's bounds ordered and
    // the start at roomStart.
    fittedStart = std::clamp(start, roomStart, std::max(roomStart, roomStart + room - fittedExtent));
}

}

QRect FitFrame(const QRect& frame, const QRect& available, const QSize& minimum)
{
    int left = 0;
    int width = 0;
    int top = 0;
    int height = 0;
    FitAxis(frame.left(), frame.width(), available.left(), available.width(), minimum.width(), left, width);
    FitAxis(frame.top(), frame.height(), available.top(), available.height(), minimum.height(), top, height);
    return QRect(left, top, width, height);
}

void KeepOnScreen(QWidget* window)
{
    if (!window->isWindow() || window->isMaximized() || window->isFullScreen())
        return;
    const QRect frame = window->frameGeometry();
    // Null when the corner lies on no screen; the window's own screen is used then.
    QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect client = window->geometry();
    // Frame 810x630 around a client 800x600 gives a border of 10x30, added to the minimum to
    // compare like with like.
    const QSize border = frame.size() - client.size();
    const QRect fitted = FitFrame(frame, screen->availableGeometry(), window->minimumSize() + border);
    // A frame that fits is left untouched, to the pixel.
    if (fitted == frame)
        return;
    if (fitted.size() != frame.size())
        window->resize(fitted.size() - border);
    window->move(fitted.topLeft());
}
