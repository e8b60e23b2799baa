#pragma once

// Qt's own controls (windows, dialogs, labels, the status bar, group boxes,
// push buttons, scroll bars, the menu bar, menus and their items) meet
// assistive technology as Qt presents them, through interfaces of the
// program's that place them in the screen's own pixels (screenpixels.h),
// as the program's own controls are placed: Qt's would tell Qt's pixels,
// and a screen reader that orders and clips what it reviews by place would
// meet the two mixed. Menu items are named without a trailing "..." (the
// mark of an item that opens a dialog), which a screen reader would read
// out ("关于 点点点"); their text on screen keeps it.
//
// Installed once, after the application is made and before its first
// widget; the program's own controls, registered later, come first.
void presentStandardControls();
