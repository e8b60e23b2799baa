#include "application.h"
#include "mainwindow.h"
#include "quitting.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// What Qt says while it connects to the window system, held back until it
// is known whether the connection worked. Without a graphical session Qt
// gives up with a long hint about reinstalling; the user gets one plain
// line instead. Qt tries each platform in turn (Wayland, then X11): only
// when the last one found no display is that the reason; a last one that
// failed otherwise (a plugin or library missing) has Qt's own words shown.
// A display that was named but refused us is no missing session: the line
// names it, for whoever set it.
struct Held {
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString message;
};
std::vector<Held> held;
bool tryFoundNoDisplay = false;  // the platform being tried
bool lastFoundNoDisplay = false; // the one tried before it

QString namedDisplays()
{
    QStringList named;
    for (const char *name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            named << QLatin1String(name) + u'=' + value;
    }
    return named.join(u'，');
}

// Hands what was held back to Qt's own output, and stops holding.
void release()
{
    qInstallMessageHandler(nullptr);
    for (const Held &h : held)
        qt_message_output(h.type, QMessageLogContext(h.file, h.line, h.function, h.category), h.message);
    held.clear();
}

void whileConnecting(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("connect to display"))
        || message.contains(QLatin1String("wl_display")))
        tryFoundNoDisplay = true;
    // Qt ends each platform it could not start with this line.
    if (qstrcmp(context.category, "qt.qpa.plugin") == 0 && message.startsWith(QLatin1String("Could not"))) {
        lastFoundNoDisplay = tryFoundNoDisplay;
        tryFoundNoDisplay = false;
    }
    if (type == QtFatalMsg && (tryFoundNoDisplay || lastFoundNoDisplay)) {
        const QString named = namedDisplays();
        if (named.isEmpty())
            std::fputs("quorvela: 没有可用的图形会话（X11 或 Wayland），无法打开窗口。\n", stderr);
        else
            std::fprintf(stderr, "quorvela: 无法连接到图形会话（%s），无法打开窗口。\n", qPrintable(named));
        std::_Exit(1);
    }
    if (type == QtFatalMsg) {
        release();
        qt_message_output(type, context, message);
        return;
    }
    held.push_back({type, context.file, context.line, context.function, context.category, message});
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(whileConnecting);
    QApplication app(argc, argv);
    release();

    setupApplication(app);
    quitOnTerminationSignals();
    warnIfNoChineseFont();
    MainWindow window;
    window.show();
    return runToTheEnd();
}
