#pragma once

class QWidget;

// Every way of ending the program ends it as 退出 does: by a quit queued on
// the event loop, which then closes each window from there (see
// runToTheEnd for where it does not).

// Asks the program to end, once, from the event loop.
void quitSoon();

// A close of `window` that the window system asks for (its title bar's
// close, Alt+F4, a compositor or session closing it) is refused where it
// arrives and answered by quitSoon(); the quit then closes the window.
// Behind a modal box such a close is refused and nothing more, as Qt
// itself does from 6.8 on.
void quitOnClose(QWidget *window);

// Runs the event loop to its end and returns its status; where closing the
// windows could crash Qt (Wayland, Qt before 6.5), the quit leaves them
// open and the process ends here instead, at once.
int runToTheEnd();

// SIGTERM and SIGINT end the program as 退出 does, unless it was started
// with them ignored. The same signal again ends it at once, as it would
// without this.
void quitOnTerminationSignals();
