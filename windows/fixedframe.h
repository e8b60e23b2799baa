#pragma once

class QWidget;

// A window of fixed size that the window system makes larger anyway (a
// Wayland compositor that maximizes it or fills the screen with it) takes
// that size and shows its contents unchanged in its middle, until it is
// back at its own size.
void keepFixedFrame(QWidget *window);
