#include "quitting.h"

#include "fixedframe.h"
#include "modalbox.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cerrno>
#include <csignal>
#include <map>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

bool quitting = false;

void quitNow()
{
    QCoreApplication::quit();
    quitting = false; // done: the windows are closed and the loop ends
}

// Qt before 6.5 frees a Wayland window's frame callback on the main thread
// as the window hides, while its event thread may be delivering it
// (qtwayland eaa7c263, "Fix frame sync related to unprotected multithread
// access"): "QMutex: destroying locked mutex", at times an abort or a hang.
// A window that draws every few milliseconds nearly always has a frame on
// its way. There the quit first stills each shown window (nothing draws
// from then on) and asks it for an update, twice in turn. Qt delivers the
// first once the compositor has shown the frame on its way; asking for the
// second passes the lock the event thread held while it handed that frame's
// callback on, so at the second the event thread is done with the window.
// A compositor that shows no frame of it makes Qt tell, within its frame
// timeout, that the window is no longer exposed, which answers too.
// Remove when the oldest Qt built for is 6.5.
bool framesOutliveWindows() { return onWayland() && QLibraryInfo::version() < QVersionNumber(6, 5); }

class QuitAfterLastFrames : public QObject
{
public:
    QuitAfterLastFrames()
        : QObject(qApp)
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            QWindow *handle = window->windowHandle();
            if (!window->isVisible() || !handle || !handle->isExposed())
                continue;
            window->setUpdatesEnabled(false);
            stilled_.emplace_back(window);
            handle->installEventFilter(this);
            connect(handle, &QObject::destroyed, this, [this, handle] { answered(handle); });
            updates_[handle] = 0;
            handle->requestUpdate();
        }
        if (updates_.empty())
            finish();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *handle = static_cast<QWindow *>(watched);
        const bool updated = event->type() == QEvent::UpdateRequest;
        if (updated && ++updates_[handle] < 2) {
            handle->requestUpdate();
            return true;
        }
        if (!updated && (event->type() != QEvent::Expose || handle->isExposed()))
            return false;
        handle->removeEventFilter(this);
        answered(handle);
        return updated; // nothing draws now
    }

private:
    void answered(QWindow *handle)
    {
        if (updates_.erase(handle) != 0 && updates_.empty())
            finish();
    }

    void finish()
    {
        quitNow();
        for (const QPointer<QWidget> &window : stilled_) {
            if (window)
                window->setUpdatesEnabled(true);
        }
        deleteLater();
    }

    std::map<QWindow *, int> updates_; // each window waited for: the updates it had
    std::vector<QPointer<QWidget>> stilled_;
};

// Qt 6.4 hands a Wayland compositor's close (xdg_toplevel.close: Mutter's
// Alt+F4) to the window at once, inside its own handling of Wayland events,
// which may run while a paint waits for a buffer; closed there, the window
// freed the decoration that paint went on to use (qtwayland c488a533,
// Qt 6.8, queues the close instead). Refused where it arrives, the close
// comes back from the event loop as part of the quit.
class CloseToQuit : public QObject
{
public:
    explicit CloseToQuit(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() != QEvent::Close || quitting)
            return false;
        event->ignore();
        if (!windowHeld())
            quitSoon();
        return true;
    }
};

// A signal handler may only write to a descriptor: the event loop reads
// the other end and quits from there.
std::array<int, 2> signalPipe{-1, -1};

void onTerminationSignal(int /*signal*/)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = saved;
}

} // namespace

void quitSoon()
{
    if (quitting)
        return;
    quitting = true;
    QTimer::singleShot(0, qApp, [] {
        if (framesOutliveWindows())
            new QuitAfterLastFrames;
        else
            quitNow();
    });
}

void quitOnClose(QWidget *window) { new CloseToQuit(window); }

void quitOnTerminationSignals()
{
    if (signalPipe[0] != -1)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe.data()) != 0)
        return; // the signals keep their default: they end the program at once
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        // However many signals came, one quit answers them.
        std::array<char, 16> bytes{};
        while (::read(signalPipe[1], bytes.data(), bytes.size()) > 0)
            continue;
        quitSoon();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Once only: the same signal again takes its default action.
    action.sa_flags = static_cast<int>(SA_RESTART | SA_RESETHAND);
    for (int signal : {SIGTERM, SIGINT}) {
        // One that whatever started the program ignores stays ignored (a
        // shell's background job ignores SIGINT), as the convention is.
        struct sigaction inherited = {};
        if (::sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}
