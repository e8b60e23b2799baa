#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of `size` goes: at `place` if it fits within `available`,
// else moved just enough to fit (a small screen, or a large scale factor).
QPoint placeOnScreen(QPoint place, QSize size, const QRect &available);

// Puts `window` at `place` and keeps it, frame and all, wholly on the screen
// it is shown on.
void keepOnScreen(QWidget *window, QPoint place);
