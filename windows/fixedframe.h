#pragma once

#include <Qt>

class QWidget;

// Every window of the program: a title bar with the system menu, minimise
// and close, no maximise button, since each has a fixed size. Given to the
// constructor: changing the flags later re-parents the window and polishes
// every control again.
constexpr Qt::WindowFlags fixedWindowFlags(Qt::WindowType type)
{
    return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

// Whether the program is a native Wayland client, where the compositor, not
// the program, places windows and may resize them.
bool onWayland();

// A window of fixed size that the window system makes larger anyway (a
// Wayland compositor that maximizes it or fills the screen with it) takes
// that size and shows its contents unchanged in its middle, until it is
// back at its own size.
void keepFixedFrame(QWidget *window);
