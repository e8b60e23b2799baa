#include "modalbox.h"

#include "fixedframe.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Brings the open box back over the window it holds. On X11 the program
// knows when a box was minimised, and asks for it back and for the
// keyboard. A Wayland client is not told (its title bar's minimise button
// only asks the compositor), and it may not raise itself: the box is shown
// afresh, which every compositor answers as for a new window, mapped over
// its parent and given the keyboard.
void bringBack(QWidget *box)
{
    if (onWayland()) {
        box->hide();
        box->show();
        return;
    }
    if (box->isMinimized())
        box->showNormal();
    box->raise();
    box->activateWindow();
}

// The user turns to a window that an open box holds: a click on it, the
// task bar or Alt+Tab makes it active. A window that ignored every press
// with nothing to show why would look dead; the box shows why.
//
// Looked at once the change of focus is handled, not inside it: a menu
// closing as its item opens a box hands the focus on through a window
// being torn down, and a box shown from within that hand-over has Qt's
// Wayland plugin ask for its activation on behalf of that window, whose
// platform window is gone already (a crash where the compositor offers
// xdg-activation, as Mutter does).
void watchActivation()
{
    static bool watching = false;
    if (watching)
        return;
    watching = true;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [] {
        QTimer::singleShot(0, qApp, [] {
            QWindow *focus = QGuiApplication::focusWindow();
            QWidget *box = QApplication::activeModalWidget();
            if (!focus || !focus->handle() || !box || !box->windowHandle() || focus == box->windowHandle())
                return;
            if (focus->transientParent() == box->windowHandle())
                return; // a window the box itself opened, such as its own menu
            bringBack(box);
        });
    });
}

} // namespace

void openModal(QWidget *box, const QWidget *owner)
{
    watchActivation();
    box->setWindowModality(Qt::ApplicationModal);
    // A box with a parent widget (a message) is transient for its window
    // already, by Qt; making its native window early (winId) before it is
    // shown would, with Qt 6.8, draw that window's contents shifted by its
    // title bar, a second title bar showing inside it.
    if (!box->parentWidget()) {
        box->winId();
        box->windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    box->show();
}

bool windowHeld() { return QApplication::activeModalWidget() != nullptr; }
