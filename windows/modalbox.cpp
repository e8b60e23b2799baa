#include "modalbox.h"

#include "fixedframe.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// What a Wayland client must do itself for an open box, where the title bars
// are drawn by Qt, not by the compositor, and act before Qt's modality is
// asked (their buttons set the window's state directly).
//
// - The window the box holds takes the pointer on its contents only: its
//   title bar's buttons (maximize, minimise, the window menu) and edges
//   would act behind the box. The input region is the window's mask, which
//   Qt's Wayland plugin gives the compositor in the coordinates of the whole
//   surface, title bar included; a plugin that took it as the contents'
//   coordinates would shift it down and right, and the title bar would
//   still be left out.
// - A box minimised from its own title bar is not shown again by every
//   compositor that gives it the keyboard (Weston 10's Super+Tab): the
//   protocol has no state for it, so the box remembers it asked, and shows
//   itself afresh when it gets the keyboard back.
class WaylandBox : public QObject
{
    Q_OBJECT

public:
    WaylandBox(QWidget *box, const QWidget *owner)
        : QObject(box)
        , box_(box)
        , owner_(owner->window())
    {
        box->installEventFilter(this);
        connect(box->windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (state == Qt::WindowMinimized)
                minimised_ = true;
        });
        holdTitleBar();
    }

    // Whether the box was minimised since it last showed; asking forgets it.
    bool takeMinimised() { return std::exchange(minimised_, false); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != box_)
            return false;
        if (event->type() == QEvent::Show) {
            holdTitleBar();
        } else if (event->type() == QEvent::Hide) {
            minimised_ = false;
            // Once the box is gone for good, not while it is shown afresh.
            QTimer::singleShot(0, this, [this] {
                if (!windowHeld() && owner_ && owner_->windowHandle())
                    owner_->windowHandle()->setMask(QRegion());
            });
        }
        return false;
    }

private:
    void holdTitleBar()
    {
        QWindow *window = owner_ ? owner_->windowHandle() : nullptr;
        if (!window)
            return;
        const QMargins frame = window->frameMargins();
        window->setMask(QRect(QPoint(frame.left(), frame.top()), window->size()));
    }

    QWidget *box_;
    QPointer<const QWidget> owner_;
    bool minimised_ = false;
};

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
            if (!focus || !focus->handle() || !box || !box->windowHandle())
                return;
            if (focus == box->windowHandle()) {
                auto *wayland = box->findChild<WaylandBox *>(QString(), Qt::FindDirectChildrenOnly);
                if (wayland && wayland->takeMinimised())
                    bringBack(box);
                return;
            }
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
    if (onWayland() && !box->findChild<WaylandBox *>(QString(), Qt::FindDirectChildrenOnly))
        new WaylandBox(box, owner);
}

bool windowHeld() { return QApplication::activeModalWidget() != nullptr; }

namespace {

class MenusShut : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && windowHeld())
            QMetaObject::invokeMethod(static_cast<QMenu *>(watched), &QMenu::close, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void keepMenusShutWhileHeld(QWidget *window)
{
    auto *filter = new MenusShut(window);
    for (QMenu *menu : window->findChildren<QMenu *>())
        menu->installEventFilter(filter);
}

#include "modalbox.moc"
