#pragma once

class QWidget;

// Enter presses each push button inside `container` as Space does, as it
// does on the buttons of a dialog: many keyboard and screen-reader users
// press Enter on a button. Held down, it presses once, as Space does.
void pressWithEnter(QWidget *container);
