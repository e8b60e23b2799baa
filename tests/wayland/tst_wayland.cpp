// The window as a native Wayland client of a real compositor (Weston,
// started by check_wayland.sh): every window state it is asked for, the way
// Qt's own title bar or a program asks, is followed as the compositor grants
// it, with the page unchanged in the middle, and left again; a draw is
// finished and saved afterwards; each dialog and message opens over the
// window; the title bar Qt draws is readable; and quitting with a machine
// drawing ends the loop, a close asked in the middle of a paint too. Where a
// window is, and how big, is the compositor's own account (weston-debug
// scene-graph); what the title bar shows is the compositor's screenshot.
#include "uitest.h"

#include "contrast.h"
#include "quitting.h"

#include <QDir>
#include <QImage>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QVersionNumber>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// What the compositor shows of one window: its place and size on the
// output, title bar included.
struct View {
    QString title;
    QRect rect;
};

// Waits use QTest::qWaitFor, then check: Qt 6.8's QTRY_* macros narrow
// their timeout to int, which the warnings reject.

// Empty where weston-debug cannot say (it failed, or was not answered).
std::optional<QList<View>> compositorViews()
{
    QProcess dump;
    dump.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    if (!dump.waitForFinished(5000) || dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0)
        return std::nullopt;
    QList<View> views;
    static const QRegularExpression window(QStringLiteral("top-level window '(.*)' of "));
    static const QRegularExpression place(
        QStringLiteral("position: \\((-?\\d+), (-?\\d+)\\) -> \\((-?\\d+), (-?\\d+)\\)"));
    QString title;
    for (const QString &line : QString::fromUtf8(dump.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (const auto m = window.match(line); m.hasMatch()) {
            title = m.captured(1);
        } else if (const auto p = place.match(line); p.hasMatch() && !title.isEmpty()) {
            const QPoint from(p.captured(1).toInt(), p.captured(2).toInt());
            const QPoint to(p.captured(3).toInt(), p.captured(4).toInt());
            views << View{title, QRect(from, to - QPoint(1, 1))};
            title.clear();
        }
    }
    return views;
}

// The window's place as the compositor shows it; an empty rectangle for a
// window it does not show; nothing where it cannot say.
std::optional<QRect> viewOf(const QString &title)
{
    const std::optional<QList<View>> views = compositorViews();
    if (!views)
        return std::nullopt;
    for (const View &v : *views) {
        if (v.title == title)
            return v.rect;
    }
    return QRect();
}

// The window's contents: menu bar, page and status bar, as laid out.
QRect contents(const QMainWindow &form)
{
    return form.menuBar()->geometry() | form.centralWidget()->geometry() | form.statusBar()->geometry();
}

// The compositor's picture of its output, saved as `name` where the script
// asked for screenshots.
// The window with the title bar Qt draws, as its native window has it now
// (a widget's own copy of its frame lags behind with Qt 6.11).
QRect framed(const QWidget &window) { return window.windowHandle()->frameGeometry(); }

// Qt draws the window's title bar: from Qt 6.11 on, it makes the bar once
// the window is first shown, so its size is known a moment later.
bool titled(const QWidget &window)
{
    return QTest::qWaitFor([&] { return window.windowHandle()->frameMargins().top() > 0; });
}

QImage screenshot(const QString &name)
{
    QTest::qWait(300); // for the window's last frame to reach the compositor
    const QString keep = qEnvironmentVariable("QUORVELA_SHOTS");
    QDir scratch(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    for (const QString &old : scratch.entryList({QStringLiteral("wayland-screenshot-*.png")}))
        scratch.remove(old);
    QProcess shooter;
    shooter.setWorkingDirectory(scratch.path());
    shooter.start(QStringLiteral("weston-screenshooter"), QStringList());
    if (!shooter.waitForFinished(5000))
        return {};
    const QStringList shots = scratch.entryList({QStringLiteral("wayland-screenshot-*.png")});
    if (shots.isEmpty())
        return {};
    QImage image(scratch.filePath(shots.first()));
    if (!keep.isEmpty())
        image.save(QDir(keep).filePath(name + QStringLiteral(".png")));
    return image;
}

// The contrast of a title bar's caption: its commonest colour is the bar,
// the colour that differs most from it, the text's strokes.
double captionContrast(const QImage &bar)
{
    const QColor ground = support::commonest(bar, bar.rect());
    return support::contrast(support::inkOn(bar, bar.rect(), ground), ground);
}

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void statesAreFollowed_data();
    void statesAreFollowed();
    void minimizedAndRestored();
    void aDrawIsSavedAndTheDialogsOpenOverTheWindow();
    void titleBarIsReadable();
    void closeInAPaintWaitsForTheLoop();
    void quitEndsWhileAMachineDraws();
};

void TestWayland::initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland")); }

using Request = std::function<void(MainWindow &)>;
Q_DECLARE_METATYPE(Request)

void TestWayland::statesAreFollowed_data()
{
    QTest::addColumn<Request>("enter");
    QTest::addColumn<Request>("leave");
    QTest::addColumn<Qt::WindowStates>("state");
    // Qt's title bar toggles the state of the window it decorates.
    const Request toggle([](MainWindow &form) {
        QWindow *window = form.windowHandle();
        window->setWindowStates(window->windowStates() ^ Qt::WindowMaximized);
    });
    QTest::newRow("maximize, title bar") << toggle << toggle << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("maximize, program")
        << Request([](MainWindow &form) { form.showMaximized(); })
        << Request([](MainWindow &form) { form.showNormal(); }) << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("full screen") << Request([](MainWindow &form) { form.windowHandle()->showFullScreen(); })
                                 << Request([](MainWindow &form) { form.windowHandle()->showNormal(); })
                                 << Qt::WindowStates(Qt::WindowFullScreen);
    // Leaving the full screen, Weston goes back to the maximized state also
    // asked for, which is then left in turn.
    QTest::newRow("maximize and full screen") << Request([](MainWindow &form) {
        form.windowHandle()->setWindowStates(Qt::WindowMaximized | Qt::WindowFullScreen);
    }) << Request([](MainWindow &form) {
        QWindow *window = form.windowHandle();
        window->setWindowStates(Qt::WindowNoState);
        if (QTest::qWaitFor([window] { return window->windowStates() == Qt::WindowMaximized; }, 2000))
            window->setWindowStates(Qt::WindowNoState);
    }) << Qt::WindowStates(Qt::WindowFullScreen);
}

// Weston grants every such request: the window takes the size it gives (the
// protocol's due), shows its page unchanged in the middle with its machine
// running, and is itself again once the state ends.
void TestWayland::statesAreFollowed()
{
    QFETCH(Request, enter);
    QFETCH(Request, leave);
    QFETCH(Qt::WindowStates, state);
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QSize own = form.size();
    const QRect laidOut = contents(form);
    child<QPushButton>(&form, "redStartButton")->click();

    enter(form);
    QVERIFY(QTest::qWaitFor([&] { return bool(form.windowHandle()->windowStates() & state); }));
    QVERIFY(QTest::qWaitFor([&] { return form.size() != own; }));
    const QRect screen = form.screen()->geometry();
    QCOMPARE(framed(form).size(), screen.size());
    QCOMPARE(contents(form).size(), laidOut.size());
    QVERIFY2(std::abs(contents(form).center().x() - form.rect().center().x()) <= 1
                 && std::abs(contents(form).center().y() - form.rect().center().y()) <= 1,
             qPrintable(QStringLiteral("the contents at %1,%2 in %3x%4")
                            .arg(contents(form).x())
                            .arg(contents(form).y())
                            .arg(form.width())
                            .arg(form.height())));
    QVERIFY(child<QTimer>(&form, "redTimer")->isActive());
    if (viewOf(form.windowTitle()))
        static_cast<void>(QTest::qWaitFor(
            [&] { return viewOf(form.windowTitle()).value_or(QRect()).size() == screen.size(); }));
    QCOMPARE(viewOf(form.windowTitle()).value_or(QRect()).size(), screen.size());

    leave(form);
    static_cast<void>(
        QTest::qWaitFor([&] { return form.windowHandle()->windowStates() == Qt::WindowNoState; }));
    QCOMPARE(form.windowHandle()->windowStates(), Qt::WindowNoState);
    static_cast<void>(QTest::qWaitFor([&] { return form.size() == own; }));
    QCOMPARE(form.size(), own);
    QCOMPARE(contents(form), laidOut);
    QVERIFY(child<QTimer>(&form, "redTimer")->isActive());
    const std::optional<QRect> view = viewOf(form.windowTitle());
    if (!view)
        QSKIP("weston-debug gave no scene graph: the compositor's own size of the window is not checked");
    static_cast<void>(QTest::qWaitFor(
        [&] { return viewOf(form.windowTitle()).value_or(QRect()).size() == framed(form).size(); }));
    QCOMPARE(viewOf(form.windowTitle()).value_or(QRect()).size(), framed(form).size());
}

// A minimised window keeps its size and its machine; the compositor shows it
// again when the user turns to it, which a client cannot ask for.
void TestWayland::minimizedAndRestored()
{
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QSize size = form.size();
    child<QPushButton>(&form, "redStartButton")->click();
    form.showMinimized();
    QVERIFY(
        QTest::qWaitFor([&] { return viewOf(form.windowTitle()).value_or(QRect(0, 0, 1, 1)).isEmpty(); }));
    form.showNormal();
    static_cast<void>(QTest::qWaitFor(
        [&] { return (form.windowHandle()->windowStates() & ~Qt::WindowActive) == Qt::WindowNoState; }));
    QCOMPARE(form.windowHandle()->windowStates() & ~Qt::WindowActive, Qt::WindowNoState);
    QCOMPARE(form.size(), size);
    QVERIFY(child<QTimer>(&form, "redTimer")->isActive());
    const std::optional<QRect> view = viewOf(form.windowTitle());
    if (!view)
        QSKIP("weston-debug gave no scene graph: the compositor's own size of the window is not checked");
    if (view->isEmpty())
        QSKIP("Weston shows a minimised window again only when the user turns to it: no size to check");
    QCOMPARE(view->size(), framed(form).size());
}

void TestWayland::aDrawIsSavedAndTheDialogsOpenOverTheWindow()
{
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(titled(form));
    // The title bar's maximize button pressed and pressed again.
    const QSize frame = framed(form).size();
    QWindow *window = form.windowHandle();
    window->setWindowStates(window->windowStates() ^ Qt::WindowMaximized);
    QVERIFY(QTest::qWaitFor([&] { return framed(form).size() != frame; })); // as the compositor granted it
    window->setWindowStates(window->windowStates() ^ Qt::WindowMaximized);
    static_cast<void>(QTest::qWaitFor([&] { return window->windowStates() == Qt::WindowNoState; }));
    QCOMPARE(window->windowStates(), Qt::WindowNoState);

    // A double-colour draw with the real timers: each take the ball on show.
    auto take = [&form](const char *start, const char *draw, const char *display, int balls) {
        child<QPushButton>(&form, start)->click();
        auto *shown = child<QLabel>(&form, display);
        for (int i = 0; i < balls; ++i) {
            const QString before = shown->text();
            WAIT_VERIFY(shown->text() != before);
            child<QPushButton>(&form, draw)->click();
        }
    };
    take("redStartButton", "redTakeButton", "redDisplay", 6);
    take("blueStartButton", "blueTakeButton", "blueDisplay", 1);
    const QString red = child<QLineEdit>(&form, "redResult")->text();
    const QString blue = child<QLineEdit>(&form, "blueResult")->text();
    child<QPushButton>(&form, "doubleColourSaveButton")->click();
    const QString log = child<QPlainTextEdit>(&form, "doubleColourLog")->toPlainText();
    QVERIFY2(log.startsWith(QStringLiteral("福利彩票双色球： ")), qPrintable(log));
    QCOMPARE(red.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 6);
    QVERIFY(log.trimmed().endsWith(QLatin1Char('+') + blue.trimmed()));

    const std::optional<QRect> shown = viewOf(form.windowTitle());
    if (!shown)
        QSKIP("weston-debug gave no scene graph: where the window and its dialogs are is not checked");
    static_cast<void>(QTest::qWaitFor([&] { return framed(form).size() == frame; }));
    QCOMPARE(framed(form).size(), frame);
    static_cast<void>(
        QTest::qWaitFor([&] { return viewOf(form.windowTitle()).value_or(QRect()).size() == frame; }));
    const QRect main = viewOf(form.windowTitle()).value_or(QRect());
    QCOMPARE(main.size(), frame);
    screenshot(QStringLiteral("window"));

    // Each dialog, and a message (a save refused: the next draw is not
    // finished), opens transient for the window and over it.
    const std::pair<std::function<void()>, QString> openers[] = {
        {[&form] { child<QAction>(&form, "aboutAction")->trigger(); }, QStringLiteral("关于")},
        {[&form] { child<QAction>(&form, "instructionsAction")->trigger(); }, QStringLiteral("Form4")},
        {[&form] {
             child<QPushButton>(&form, "redStartButton")->click();
             child<QPushButton>(&form, "doubleColourSaveButton")->click();
         },
         QStringLiteral("重要提示...")},
    };
    for (const auto &[open, caption] : openers) {
        open();
        QPointer<QWidget> dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), caption);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->windowHandle()->transientParent(), window);
        // Behind it the window takes the pointer on its contents only, not
        // on the title bar Qt draws (the surface's top rows), whose buttons
        // would act behind the box.
        QVERIFY(!window->mask().isEmpty());
        QVERIFY(!window->mask().intersects(QRect(0, 0, frame.width(), window->frameMargins().top())));
        // Its title bar's maximize button pressed, as the user would try,
        // and pressed again.
        QWindow *handle = dialog->windowHandle();
        const QSize own = framed(*dialog).size();
        handle->setWindowStates(handle->windowStates() ^ Qt::WindowMaximized);
        QVERIFY(QTest::qWaitFor([&] { return framed(*dialog).size() != own; }));
        handle->setWindowStates(handle->windowStates() ^ Qt::WindowMaximized);
        static_cast<void>(QTest::qWaitFor([&] { return handle->windowStates() == Qt::WindowNoState; }));
        QCOMPARE(handle->windowStates(), Qt::WindowNoState);
        static_cast<void>(QTest::qWaitFor([&] { return framed(*dialog).size() == own; }));
        QCOMPARE(framed(*dialog).size(), own);
        static_cast<void>(
            QTest::qWaitFor([&, title = caption] { return viewOf(title).value_or(QRect()).size() == own; }));
        QCOMPARE(viewOf(caption).value_or(QRect()).size(), own);
        // Weston 10 places a new window where it likes, parent or not; what
        // it owes a transient window is to keep it above its parent.
        const QList<View> views = compositorViews().value_or(QList<View>()); // the topmost first
        auto index = [&views](const QString &title) {
            return std::ranges::find_if(views, [&](const View &v) { return v.title == title; })
                   - views.begin();
        };
        QVERIFY(index(caption) < index(form.windowTitle()));
        const QRect view = views.at(index(caption)).rect;
        qInfo("%s at %d,%d %dx%d; the window at %d,%d %dx%d", qPrintable(caption), view.x(), view.y(),
              view.width(), view.height(), main.x(), main.y(), main.width(), main.height());
        QVERIFY(form.screen()->geometry().contains(view));
        QCOMPARE(view.size(), framed(*dialog).size());
        if (caption == QStringLiteral("关于"))
            screenshot(QStringLiteral("about-over-window"));
        dialog->close();
        WAIT_VERIFY(!dialog->isVisible());
        WAIT_VERIFY(window->mask().isEmpty()); // the whole window again
    }
    QCOMPARE(child<QPlainTextEdit>(&form, "doubleColourLog")->toPlainText(), log);
}

// Without a keyboard the compositor activates no window, so the bar is
// the inactive one, the harder to read.
void TestWayland::titleBarIsReadable()
{
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(titled(form));
    QVERIFY(
        QTest::qWaitFor([&] { return viewOf(form.windowTitle()).value_or(QRect(0, 0, 1, 1)).isValid(); }));
    const std::optional<QRect> shown = viewOf(form.windowTitle());
    if (!shown)
        QSKIP("weston-debug gave no scene graph: the title bar cannot be found on the screen");
    const QRect view = *shown;
    const QImage shot = screenshot(QStringLiteral("title-bar-inactive"));
    QVERIFY(!shot.isNull());
    const int barHeight = form.windowHandle()->frameMargins().top();
    // The caption's part of the bar: clear of the icon and the buttons.
    const QRect caption(view.left() + 40, view.top() + 2, view.width() - 140, barHeight - 4);
    const QImage bar = shot.copy(caption);
    const double ratio = captionContrast(bar);
    qInfo("inactive caption contrast %.2f:1", ratio);
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
}

namespace {

// Qt before 6.5 may crash as a window that draws closes: there the quit
// leaves the windows open, to go with the process.
bool quitClosesWindows() { return QLibraryInfo::version() >= QVersionNumber(6, 5); }

// Asks the window system's close of the window in the middle of the
// display's next paint, once.
class CloseInPaint : public QObject
{
public:
    explicit CloseInPaint(QWidget *display)
        : QObject(display)
    {
        display->installEventFilter(this);
    }
    bool shownAfterClose = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QWidget *window = static_cast<QWidget *>(watched)->window();
            window->windowHandle()->close();
            shownAfterClose = window->isVisible();
        }
        return false;
    }
};

} // namespace

// Qt 6.4 hands a compositor's close to the window inside its own handling
// of Wayland events, which also runs in the middle of a paint (waiting for
// a buffer). The window stays for the paint, and the program ends from the
// event loop.
void TestWayland::closeInAPaintWaitsForTheLoop()
{
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    child<QPushButton>(&form, "redStartButton")->click();
    auto *closer = new CloseInPaint(child<QWidget>(&form, "redDisplay"));
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(closer->shownAfterClose);
    QCOMPARE(form.isVisible(), !quitClosesWindows());
}

// The window draws every few milliseconds, a frame nearly always on its way
// to the compositor; the quit ends the loop with 0.
void TestWayland::quitEndsWhileAMachineDraws()
{
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    child<QPushButton>(&form, "redStartButton")->click();
    child<QPushButton>(&form, "blueStartButton")->click();
    QTimer::singleShot(0, &form, [] { quitSoon(); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(form.isVisible(), !quitClosesWindows());
}

QUORVELA_TEST_MAIN(TestWayland)
#include "tst_wayland.moc"
