#include "fixedframe.h"

#include <QEvent>
#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>
#include <QWidget>
#include <QWindow>

#include <dlfcn.h>

#include <cstdint>

namespace {

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

// The xdg_toplevel requests the program sends itself, numbered as the
// stable xdg-shell protocol numbers them.
enum XdgToplevelRequest : std::uint32_t { UnsetMaximized = 10, SetFullscreen = 11, UnsetFullscreen = 12 };

using Marshal = void (*)(void *proxy, std::uint32_t opcode, ...);

// The Wayland client library is already loaded when Qt runs on Wayland; the
// program itself never links it, so it runs where there is none.
Marshal waylandMarshal()
{
    void *library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return library ? reinterpret_cast<Marshal>(dlsym(library, "wl_proxy_marshal")) : nullptr;
}

bool onWayland() { return QGuiApplication::platformName() == QLatin1String("wayland"); }

// Sends one request on the window's xdg_toplevel; false where there is none.
bool sendToplevel(QWindow *handle, XdgToplevelRequest request)
{
    static const Marshal marshal = onWayland() ? waylandMarshal() : nullptr;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    void *toplevel = native ? native->nativeResourceForWindow("xdg_toplevel", handle) : nullptr;
    if (!marshal || !toplevel)
        return false;
    if (request == SetFullscreen)
        marshal(toplevel, request, nullptr); // on the output the compositor chooses
    else
        marshal(toplevel, request);
    return true;
}

// On Wayland a maximized window must take the size the compositor gives it,
// or the compositor ends the connection, and with it the program; a full-
// screen one may be smaller. Two ways lead there:
//
// - Qt 6.4 draws a maximize button on every window it decorates and sends
//   the request when it is pressed (so does a program's showMaximized()),
//   with no way to take it back: Qt only asks to leave a state the
//   compositor has granted. The request is taken back in the same breath,
//   before the compositor reads it, and is never granted.
// - A compositor may grant the state unasked (Weston maximizes the focused
//   window on Super+Shift+M). Qt accepts it at once, and from then on every
//   frame must have the granted size; and Weston answers a request to leave
//   the state only once a frame has been drawn in it. So the window draws
//   nothing, leaves the maximized state for the full-screen one, where its
//   own size is allowed, draws one frame there and then leaves that too.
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
        if (watched == window && event->type() == QEvent::Show && !handle) {
            handle = window->windowHandle();
            connect(handle, &QWindow::windowStateChanged, this, &FixedFrame::stateChanged);
            handle->installEventFilter(this);
        } else if (watched == handle && event->type() == QEvent::WindowStateChange) {
            stateGranted();
        } else if (watched == window && event->type() == QEvent::Paint && phase == Phase::FrameInFullScreen) {
            phase = Phase::None;
            QMetaObject::invokeMethod(this, &FixedFrame::backToNormal, Qt::QueuedConnection);
        }
        return false;
    }

private:
    enum class Phase { None, LeavingMaximized, FrameInFullScreen };

    // Runs as a state is asked for, whoever asks, and when the window
    // system reports one (just after stateGranted()).
    void stateChanged()
    {
        const Qt::WindowStates requested = handle->windowStates() & Enlarged;
        if (!requested)
            return;
        if (onWayland() && phase == Phase::None) {
            if (requested & Qt::WindowMaximized)
                sendToplevel(handle, UnsetMaximized);
            if (requested & Qt::WindowFullScreen)
                sendToplevel(handle, UnsetFullscreen);
        }
        // Qt's own idea of the state, and on X11 the request to the window
        // manager, go back to normal once this request has returned.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (phase == Phase::None)
                    backToNormal();
            },
            Qt::QueuedConnection);
    }

    void stateGranted()
    {
        if (!onWayland())
            return;
        const Qt::WindowStates granted = handle->windowStates();
        if (granted & Qt::WindowMaximized) {
            // In this order: leaving the maximized state resets the size the
            // compositor gives.
            window->setUpdatesEnabled(false);
            if (sendToplevel(handle, UnsetMaximized) && sendToplevel(handle, SetFullscreen))
                phase = Phase::LeavingMaximized;
        } else if (granted & Qt::WindowFullScreen) {
            phase = Phase::FrameInFullScreen;
            window->setUpdatesEnabled(true);
            window->update();
        } else {
            phase = Phase::None;
            window->setUpdatesEnabled(true);
        }
    }

    void backToNormal()
    {
        if (window->windowState() & Enlarged)
            window->setWindowState(window->windowState() & ~Enlarged);
        if (handle->windowStates() & Enlarged)
            handle->setWindowStates(handle->windowStates() & ~Enlarged);
    }

    QWidget *window;
    QWindow *handle = nullptr;
    Phase phase = Phase::None;
};

} // namespace

void keepFixedFrame(QWidget *window) { new FixedFrame(window); }
