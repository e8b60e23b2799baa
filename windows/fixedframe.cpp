#include "fixedframe.h"

#include <QGuiApplication>
#include <QLayout>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

bool onWayland() { return QGuiApplication::platformName() == QLatin1String("wayland"); }

namespace {

// Before 6.8, Qt's Wayland platform bounds every size a compositor gives to
// the window's minimum and maximum sizes (QWaylandWindow::setGeometry_helper;
// Qt 6.8 drops that: "client: Do not constrain clients to size hints",
// QTBUG-120035). A compositor that maximizes a window of fixed size anyway
// then sees a frame of the old size, a protocol error, and disconnects the
// program.
bool qtBoundsGrantedSizes() { return onWayland() && QLibraryInfo::version() < QVersionNumber(6, 8); }

// A window of fixed size tells the window system so (equal minimum and
// maximum sizes), and most honour it. A Wayland compositor need not: Weston
// maximizes any window or fills the screen with it on its own shortcuts,
// and Weston and Mutter grant the maximize button of the title bar Qt
// draws. A client must then take the size it is given, so the window does,
// and shows its contents as they were, at their size, in its middle, on the
// window's own background; when the window is back at its size, they go
// back to their place. Nothing else changes: the same widgets, drawn at
// their new place in the same frame as the new size.
class FixedFrame : public QObject
{
public:
    explicit FixedFrame(QWidget *watched)
        : QObject(watched)
        , window(watched)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The native window hears of each state the window system gives
        // (the widget only of changes from what the program asked).
        if (watched == native && event->type() == QEvent::WindowStateChange)
            granted = native->windowStates();
        if (watched != window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (QWindow *now = window->windowHandle(); now && now != native) {
                native = now;
                now->installEventFilter(this);
            }
            // After the window's own handler, which may fix its size anew.
            QTimer::singleShot(0, this, &FixedFrame::roomToGrow);
            break;
        case QEvent::Resize:
            follow();
            recaption = onWayland();
            break;
        case QEvent::WindowStateChange:
            // Qt 6.11 hands on the size a compositor gives as it leaves a
            // state of its own accord (Weston's full-screen shortcut) before
            // the state: the window goes back to its own size once the
            // compositor's state says it may. A state the program asked
            // for is not yet the compositor's, which confirms it later.
            if (event->spontaneous())
                follow();
            if (made(Qt::WindowMaximized | Qt::WindowFullScreen)) {
                leaveFullScreen = true;
                window->update();
            }
            break;
        case QEvent::Paint:
            // After the frame in both states, which Weston must have before
            // the window leaves one: it sizes a window leaving the full
            // screen by the states of its last frame, 0x0 if that frame was
            // full screen only.
            if (leaveFullScreen) {
                leaveFullScreen = false;
                QTimer::singleShot(0, this, [this] {
                    if (made(Qt::WindowMaximized | Qt::WindowFullScreen))
                        window->windowHandle()->setWindowStates(Qt::WindowMaximized);
                });
            }
            // Once the frame of the new size is drawn, Qt's title bar is
            // drawn again: a title bar it has just made (it makes a new one
            // when a window leaves the full screen) centres its caption by
            // the size of the text in the application's font, then draws it
            // larger, and only its second drawing is centred. Setting the
            // icon again marks the bar for drawing; the update draws it.
            if (recaption) {
                recaption = false;
                QTimer::singleShot(0, this, [this] {
                    if (QWindow *handle = window->windowHandle())
                        handle->setIcon(handle->icon());
                    window->update();
                });
            }
            break;
        case QEvent::LayoutRequest:
            // A window that may grow keeps the size it has: its layout places
            // the contents again, but the window's own handler, which would
            // fix the window's size anew (a message box's does), does not run.
            if ((growing || !offset.isNull()) && window->layout()) {
                window->layout()->activate();
                return true;
            }
            break;
        default: break;
        }
        return false;
    }

private:
    // Where Qt would bound a size the compositor gives and Qt draws the title
    // bar (Weston, Mutter: compositors that may enlarge the window), the
    // window tells its minimum size only. Where the compositor draws the
    // title bar (KWin), it honours the fixed size and offers no maximize.
    void roomToGrow()
    {
        if (!offset.isNull() || !qtBoundsGrantedSizes() || !window->windowHandle())
            return;
        if (window->windowHandle()->frameMargins().isNull())
            return;
        own = window->size();
        growing = true;
        if (QLayout *layout = window->layout())
            layout->setSizeConstraint(QLayout::SetNoConstraint);
        window->setMinimumSize(own);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    // Weston 10 disconnects a client whose window, maximized and full screen
    // at once, is then unmaximized: it asks for the full screen at size 0x0
    // and takes any frame larger than that, whatever its size, as a protocol
    // error (libweston-desktop/xdg-shell.c). Its keys make a window both
    // (maximize, then full screen, or the other way round), so a window made
    // both leaves the full screen at once, before a key can unmaximize it,
    // and stays maximized.
    bool made(Qt::WindowStates states) const
    {
        const QWindow *handle = window->windowHandle();
        return onWayland() && handle && (handle->windowStates() & states) == states;
    }

    bool enlargedByCompositor() const { return granted & (Qt::WindowMaximized | Qt::WindowFullScreen); }

    void follow()
    {
        if (offset.isNull() && window->minimumSize() == window->maximumSize())
            own = window->maximumSize();
        if (own.isEmpty())
            return;
        // Out of those states the window has its own size again, whatever
        // size the compositor suggests (Weston suggests the maximized size
        // to a window that leaves the full screen it entered maximized).
        // Out of them as the compositor says, not as asked: a frame of the
        // window's own size before the compositor grants the change breaks
        // the state it last granted (Weston disconnects the program).
        if (!enlargedByCompositor() && window->size() != own) {
            QTimer::singleShot(0, this, [this] {
                if (!enlargedByCompositor())
                    window->resize(own);
            });
        }
        const QSize extra = (window->size() - own).expandedTo(QSize(0, 0));
        const QPoint wanted(extra.width() / 2, extra.height() / 2);
        if (wanted == offset)
            return;
        if (offset.isNull())
            enlarge();
        const QPoint from = offset;
        offset = wanted; // before the moves below, which may resize the window again
        if (window->layout()) {
            // The layout places the contents inside the window's margins.
            window->setContentsMargins(
                margins
                + QMargins(wanted.x(), wanted.y(), extra.width() - wanted.x(), extra.height() - wanted.y()));
        } else {
            for (QObject *child : window->children()) {
                auto *widget = qobject_cast<QWidget *>(child);
                if (widget && !widget->isWindow())
                    widget->move(widget->pos() + wanted - from);
            }
        }
        if (offset.isNull())
            restore();
    }

    // While larger, the window may be as large as it is given and no
    // smaller than its own size; its layout no longer fits it to the
    // contents.
    void enlarge()
    {
        margins = window->contentsMargins();
        if (QLayout *layout = window->layout()) {
            constraint = layout->sizeConstraint();
            layout->setSizeConstraint(QLayout::SetNoConstraint);
        }
        maximum = window->maximumSize();
        window->setMinimumSize(own);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    void restore()
    {
        window->setMaximumSize(maximum);
        if (QLayout *layout = window->layout())
            layout->setSizeConstraint(constraint);
    }

    QWidget *window;
    QPointer<QWindow> native; // the window's native window
    QSize own;                // the window's fixed size
    QSize maximum;            // its maximum size before it grew
    QPoint offset;            // where its contents are, from their own place
    QMargins margins;         // the window's own
    QLayout::SizeConstraint constraint = QLayout::SetDefaultConstraint;
    Qt::WindowStates granted;     // the states the window system last gave
    bool recaption = false;       // the title bar is to be drawn again
    bool leaveFullScreen = false; // once the frame in both states is drawn
    bool growing = false;         // tells the window system its minimum size only
};

} // namespace

void keepFixedFrame(QWidget *window) { new FixedFrame(window); }
