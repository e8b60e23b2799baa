#include "quitting.h"

#include "fixedframe.h"
#include "modalbox.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool quitQueued = false;
bool quitClosing = false; // the quit itself is closing the windows

// Qt before 6.5 frees a Wayland window's frame callback on the main thread
// as the window closes, while its event thread may be delivering it
// (qtwayland eaa7c263, "Fix frame sync related to unprotected multithread
// access"): "QMutex: destroying locked mutex", at times an abort or a hang.
// A window that draws every few milliseconds nearly always has a frame on
// its way, and no public call tells when the event thread is done with it.
// There the windows are not closed at all: the loop ends, and the process
// ends at once after it (runToTheEnd), the compositor taking the windows
// away with the connection. Nothing is lost: the program keeps nothing
// beyond its windows.
// Remove when the oldest Qt built for is 6.5.
bool windowsMayNotClose() { return onWayland() && QLibraryInfo::version() < QVersionNumber(6, 5); }

void quitNow()
{
    quitQueued = false;
    if (windowsMayNotClose()) {
        QCoreApplication::exit(0); // unlike quit(), closes no window
        return;
    }
    quitClosing = true;
    QCoreApplication::quit();
    quitClosing = false;
}

// Qt 6.4 hands a Wayland compositor's close (xdg_toplevel.close: Mutter's
// Alt+F4) to the window at once, inside its own handling of Wayland events,
// which may run while a paint waits for a buffer; closed there, the window
// freed the decoration that paint went on to use (qtwayland c488a533,
// Qt 6.8, queues the close instead). Refused where it arrives, the close
// is answered by the quit, from the event loop.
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
        // Only the quit's own close goes through: a second close from the
        // window system before the quit runs is refused like the first.
        if (event->type() != QEvent::Close || quitClosing)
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
    if (quitQueued)
        return;
    quitQueued = true;
    QTimer::singleShot(0, qApp, quitNow);
}

void quitOnClose(QWidget *window) { new CloseToQuit(window); }

int runToTheEnd()
{
    const int status = QApplication::exec();
    if (windowsMayNotClose()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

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
