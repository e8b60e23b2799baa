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

// A window that may grow (see below) keeps the size it has when its layout
// asks again: the layout places the contents anew, but the window's own
// handler, which would fix the window's size anew (a message box's does),
// does not run.
bool keepSizeOnLayoutRequest(QWidget *window)
{
    if (!window->layout())
        return false;
    window->layout()->activate();
    return true;
}

// The rule itself. A window of fixed size tells the window system so (equal
// minimum and maximum sizes), and most honour it. A Wayland compositor need
// not: Weston maximizes any window or fills the screen with it on its own
// shortcuts, and Weston and Mutter grant the maximize button of the title
// bar Qt draws. A client must then take the size it is given, so the window
// does, and shows its contents as they were, at their size, in its middle,
// on the window's own background; when the window is back at its size, they
// go back to their place. Nothing else changes: the same widgets, drawn at
// their new place in the same frame as the new size. Guarded by
// tst_wayland's statesAreFollowed.
class FixedFrame : public QObject
{
public:
    explicit FixedFrame(QWidget *watched)
        : QObject(watched)
        , window_(watched)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The native window hears of each state the window system gives
        // (the widget only of changes from what the program asked).
        if (watched == native_ && event->type() == QEvent::WindowStateChange)
            granted_ = native_->windowStates();
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (QWindow *now = window_->windowHandle(); now && now != native_) {
                native_ = now;
                now->installEventFilter(this);
            }
            break;
        case QEvent::Resize: follow(); break;
        case QEvent::WindowStateChange:
            // Qt 6.11 hands on the size a compositor gives as it leaves a
            // state of its own accord (Weston's full-screen shortcut) before
            // the state: the window goes back to its own size once the
            // compositor's state says it may. A state the program asked
            // for is not yet the compositor's, which confirms it later.
            if (event->spontaneous())
                follow();
            break;
        case QEvent::LayoutRequest:
            if (!offset_.isNull())
                return keepSizeOnLayoutRequest(window_);
            break;
        default: break;
        }
        return false;
    }

private:
    bool enlargedByCompositor() const { return granted_ & (Qt::WindowMaximized | Qt::WindowFullScreen); }

    void follow()
    {
        if (offset_.isNull() && window_->minimumSize() == window_->maximumSize())
            own_ = window_->maximumSize();
        if (own_.isEmpty())
            return;
        // Out of those states the window has its own size again, whatever
        // size the compositor suggests (Weston suggests the maximized size
        // to a window that leaves the full screen it entered maximized).
        // Out of them as the compositor says, not as asked: a frame of the
        // window's own size before the compositor grants the change breaks
        // the state it last granted (Weston disconnects the program).
        if (!enlargedByCompositor() && window_->size() != own_) {
            QTimer::singleShot(0, this, [this] {
                if (!enlargedByCompositor())
                    window_->resize(own_);
            });
        }
        const QSize extra = (window_->size() - own_).expandedTo(QSize(0, 0));
        const QPoint wanted(extra.width() / 2, extra.height() / 2);
        if (wanted == offset_)
            return;
        if (offset_.isNull())
            enlarge();
        const QPoint from = offset_;
        offset_ = wanted; // before the moves below, which may resize the window again
        if (window_->layout()) {
            // The layout places the contents inside the window's margins.
            window_->setContentsMargins(
                margins_
                + QMargins(wanted.x(), wanted.y(), extra.width() - wanted.x(), extra.height() - wanted.y()));
        } else {
            for (QObject *child : window_->children()) {
                auto *widget = qobject_cast<QWidget *>(child);
                if (widget && !widget->isWindow())
                    widget->move(widget->pos() + wanted - from);
            }
        }
        if (offset_.isNull())
            restore();
    }

    // While larger, the window may be as large as it is given and no
    // smaller than its own size; its layout no longer fits it to the
    // contents.
    void enlarge()
    {
        margins_ = window_->contentsMargins();
        if (QLayout *layout = window_->layout()) {
            constraint_ = layout->sizeConstraint();
            layout->setSizeConstraint(QLayout::SetNoConstraint);
        }
        maximum_ = window_->maximumSize();
        window_->setMinimumSize(own_);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    void restore()
    {
        window_->setMaximumSize(maximum_);
        if (QLayout *layout = window_->layout())
            layout->setSizeConstraint(constraint_);
    }

    QWidget *const window_;
    QPointer<QWindow> native_; // the window's native window
    QSize own_;                // the window's fixed size
    QSize maximum_;            // its maximum size before it grew
    QPoint offset_;            // where its contents are, from their own place
    QMargins margins_;         // the window's own
    QLayout::SizeConstraint constraint_ = QLayout::SetDefaultConstraint;
    Qt::WindowStates granted_; // the states the window system last gave
};

// Before 6.8, Qt's Wayland platform bounds every size a compositor gives to
// the window's minimum and maximum sizes (QWaylandWindow::setGeometry_helper;
// Qt 6.8 drops that: "client: Do not constrain clients to size hints",
// QTBUG-120035). A compositor that maximizes a window of fixed size anyway
// then sees a frame of the old size, a protocol error, and disconnects the
// program. So where Qt draws the title bar (Weston, Mutter: compositors that
// may enlarge the window), the window tells its minimum size only; where
// the compositor draws it (KWin), it honours the fixed size and offers no
// maximize. Remove when the oldest Qt built for is 6.8. Guarded by
// tst_wayland's statesAreFollowed (maximize, title bar).
class RoomToGrow : public QObject
{
public:
    explicit RoomToGrow(QWidget *watched)
        : QObject(watched)
        , window_(watched)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) // after the window's own handler, which may fix its size anew
            QTimer::singleShot(0, this, &RoomToGrow::letGrow);
        else if (event->type() == QEvent::LayoutRequest && growing_)
            return keepSizeOnLayoutRequest(window_);
        return false;
    }

private:
    // Only a window at its fixed size: one the compositor has enlarged
    // already may grow as it is.
    void letGrow()
    {
        const QWindow *handle = window_->windowHandle();
        if (!handle || handle->frameMargins().isNull() || window_->minimumSize() != window_->maximumSize())
            return;
        growing_ = true;
        if (QLayout *layout = window_->layout())
            layout->setSizeConstraint(QLayout::SetNoConstraint);
        window_->setMinimumSize(window_->size());
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    QWidget *const window_;
    bool growing_ = false; // tells the window system its minimum size only
};

bool qtBoundsGrantedSizes() { return onWayland() && QLibraryInfo::version() < QVersionNumber(6, 8); }

// Weston 10 disconnects a client whose window, maximized and full screen at
// once, is then unmaximized: it asks for the full screen at size 0x0 and
// takes any frame larger than that, whatever its size, as a protocol error
// (libweston-desktop/xdg-shell.c). Its keys make a window both (maximize,
// then full screen, or the other way round), so a window made both leaves
// the full screen at once, before a key can unmaximize it, and stays
// maximized; after the frame in both states, which Weston must have before
// the window leaves one: it sizes a window leaving the full screen by the
// states of its last frame, 0x0 if that frame was full screen only. Remove
// when Weston 10 (Debian 12) is no longer met. Guarded by the Wayland
// input test's both_states rows on Weston.
class LeaveBothStates : public QObject
{
public:
    explicit LeaveBothStates(QWidget *watched)
        : QObject(watched)
        , window_(watched)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange && inBoth()) {
            leaving_ = true;
            window_->update();
        } else if (event->type() == QEvent::Paint && leaving_) {
            leaving_ = false;
            QTimer::singleShot(0, this, [this] {
                if (inBoth())
                    window_->windowHandle()->setWindowStates(Qt::WindowMaximized);
            });
        }
        return false;
    }

private:
    bool inBoth() const
    {
        const QWindow *handle = window_->windowHandle();
        constexpr Qt::WindowStates both = Qt::WindowMaximized | Qt::WindowFullScreen;
        return handle && (handle->windowStates() & both) == both;
    }

    QWidget *const window_;
    bool leaving_ = false; // once the frame in both states is drawn
};

// Once the frame of a new size is drawn, the title bar Qt draws on Wayland
// is drawn again: a title bar it has just made (it makes a new one when a
// window leaves the full screen) centres its caption by the size of the
// text in the application's font, then draws it larger, and only its second
// drawing is centred. Setting the icon again marks the bar for drawing; the
// update draws it. Remove when Qt's title bar centres its caption on its
// first drawing. Guarded by the Wayland input tests' caption checks
// (forced_state).
class Recaption : public QObject
{
public:
    explicit Recaption(QWidget *watched)
        : QObject(watched)
        , window_(watched)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            resized_ = true;
        } else if (event->type() == QEvent::Paint && resized_) {
            resized_ = false;
            QTimer::singleShot(0, this, [this] {
                if (QWindow *handle = window_->windowHandle())
                    handle->setIcon(handle->icon());
                window_->update();
            });
        }
        return false;
    }

private:
    QWidget *const window_;
    bool resized_ = false; // the title bar is to be drawn again
};

} // namespace

// A window's filters see an event in the reverse of the order they were
// installed: the rule itself first, then Weston's both states, then the
// caption, as one filter once did them.
void keepFixedFrame(QWidget *window)
{
    if (qtBoundsGrantedSizes())
        new RoomToGrow(window);
    if (onWayland()) {
        new Recaption(window);
        new LeaveBothStates(window);
    }
    new FixedFrame(window);
}
