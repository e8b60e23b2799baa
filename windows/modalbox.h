#pragma once

class QWidget;

// Shows `box` (a message or a dialog) modal to the whole program and over
// `owner`'s window: the window system keeps it above that window, with it
// on the screen. It returns at once, without a nested event loop, so
// whatever asked for the box (the mouse, the keyboard, an accessibility
// client) gets its answer at once.
void openModal(QWidget *box, const QWidget *owner);

// A message or dialog is open and holds the main window: nothing behind it
// acts, by whatever path a press arrives (the mouse and keyboard are held by
// Qt; an accessibility client is not).
bool windowHeld();

// No menu of `window` opens while a message or dialog holds it. The mouse
// and keyboard cannot open one then; an accessibility client can, and the
// menu it opened closes again at once.
void keepMenusShutWhileHeld(QWidget *window);
