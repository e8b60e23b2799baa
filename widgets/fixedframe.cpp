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

// The xdg_toplevel requests that take a state back, numbered as the stable
// xdg-shell protocol numbers them.
enum XdgToplevelRequest : std::uint32_t { UnsetMaximized = 10, UnsetFullscreen = 12 };

using Marshal = void (*)(void *proxy, std::uint32_t opcode, ...);

// The Wayland client library is already loaded when Qt runs on Wayland; the
// program itself never links it, so it runs where there is none.
Marshal waylandMarshal()
{
    void *library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return library ? reinterpret_cast<Marshal>(dlsym(library, "wl_proxy_marshal")) : nullptr;
}

// On Wayland a maximized window must take the size the compositor gives it,
// or the compositor ends the connection, and with it the program (a full-
// screen one may be smaller, not larger). Qt 6.4 draws a maximize button on
// every window it decorates there and sends the request when it is pressed,
// with no way to take it back: it only asks to leave a state the compositor
// has granted. So the request is taken back in the same breath, before the
// compositor reads it, and the compositor never grants it.
void takeBackOnWayland(QWindow *handle, Qt::WindowStates requested)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    static const Marshal marshal = waylandMarshal();
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    void *toplevel = native ? native->nativeResourceForWindow("xdg_toplevel", handle) : nullptr;
    if (!marshal || !toplevel)
        return;
    if (requested & Qt::WindowMaximized)
        marshal(toplevel, UnsetMaximized);
    if (requested & Qt::WindowFullScreen)
        marshal(toplevel, UnsetFullscreen);
}

// Watches one window from its first show, when it has a native window.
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
        }
        return false;
    }

private:
    // Runs as the state is asked for, whoever asks (Qt's title bar, a
    // program call) or when a window manager reports it.
    void stateChanged()
    {
        const Qt::WindowStates requested = handle->windowStates() & Enlarged;
        if (!requested)
            return;
        takeBackOnWayland(handle, requested);
        // Qt's own idea of the state, and on X11 the request to the window
        // manager, go back to normal once the request has returned.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (window->windowState() & Enlarged)
                    window->setWindowState(window->windowState() & ~Enlarged);
                if (handle->windowStates() & Enlarged)
                    handle->setWindowStates(handle->windowStates() & ~Enlarged);
            },
            Qt::QueuedConnection);
    }

    QWidget *window;
    QWindow *handle = nullptr;
};

} // namespace

void keepFixedFrame(QWidget *window) { new FixedFrame(window); }

void openOver(QWidget *dialog, const QWidget *owner)
{
    dialog->winId();
    dialog->windowHandle()->setTransientParent(owner->window()->windowHandle());
}
