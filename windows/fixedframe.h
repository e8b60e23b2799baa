#pragma once

class QWidget;

// A window of fixed size stays at that size, whatever state it is asked
// for: a request to maximize it or to fill the screen is answered and
// taken back at once, and nothing inside changes.
void keepFixedFrame(QWidget *window);
