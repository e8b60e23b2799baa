// The window as a native Wayland client of a real compositor (Weston,
// started by check_wayland.sh): no window state it is asked for, the way
// Qt's own title bar or a program asks, ends the program or changes the
// window; a draw is finished and saved afterwards; each dialog and message
// opens over the window; and the title bar Qt draws is readable. Where a
// window is, and how big, is the compositor's own account (weston-debug
// scene-graph); what the title bar shows is the compositor's screenshot.
#include "uitest.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

// What the compositor shows of one window: its place and size on the
// output, title bar included.
struct View {
    QString title;
    QRect rect;
};

QList<View> compositorViews()
{
    QProcess dump;
    dump.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    if (!dump.waitForFinished(5000))
        return {};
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

QRect viewOf(const QString &title)
{
    const QList<View> views = compositorViews();
    for (const View &v : views) {
        if (v.title == title)
            return v.rect;
    }
    return {};
}

// The compositor's picture of its output, saved as `name` where the script
// asked for screenshots.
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

double luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a title bar's caption: its commonest colour is the bar,
// the colour that differs most from it, the text's strokes.
double captionContrast(const QImage &bar)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < bar.height(); ++y) {
        for (int x = 0; x < bar.width(); ++x)
            ++counts[bar.pixel(x, y)];
    }
    const QRgb background
        = std::ranges::max_element(counts, [](auto a, auto b) { return a.second < b.second; })->first;
    double best = 1;
    for (const auto &[colour, n] : counts)
        best = std::max(best, contrast(colour, background));
    return best;
}

// Lets the compositor answer whatever was asked, with the window drawing
// all the while (a machine running), so that a state the window cannot
// take shows at once.
void settle() { QTest::qWait(400); }

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void statesLeaveTheWindowAsItWas_data();
    void statesLeaveTheWindowAsItWas();
    void aDrawIsSavedAndTheDialogsOpenOverTheWindow();
    void titleBarIsReadable();
};

void TestWayland::initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland")); }

using Request = std::function<void(TForm1 &)>;
Q_DECLARE_METATYPE(Request)

void TestWayland::statesLeaveTheWindowAsItWas_data()
{
    QTest::addColumn<Request>("request");
    // Qt's title bar toggles the state of the window it decorates.
    QTest::newRow("maximize, title bar") << Request([](TForm1 &form) {
        QWindow *window = form.windowHandle();
        window->setWindowStates(window->windowStates() ^ Qt::WindowMaximized);
    });
    QTest::newRow("maximize, program") << Request([](TForm1 &form) { form.showMaximized(); });
    QTest::newRow("full screen") << Request([](TForm1 &form) { form.windowHandle()->showFullScreen(); });
    QTest::newRow("maximize and full screen") << Request([](TForm1 &form) {
        form.windowHandle()->setWindowStates(Qt::WindowMaximized | Qt::WindowFullScreen);
    });
    QTest::newRow("minimize, restore") << Request([](TForm1 &form) {
        form.showMinimized();
        settle();
        form.showNormal();
    });
}

void TestWayland::statesLeaveTheWindowAsItWas()
{
    QFETCH(Request, request);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QSize size = form.size();
    child<QPushButton>(&form, "BtnRedStart")->click();

    request(form);
    settle();
    request(form); // asked twice, as a second press of the button would
    settle();

    QCOMPARE(form.size(), size);
    QCOMPARE(form.windowState() & ~Qt::WindowActive, Qt::WindowNoState);
    QCOMPARE(form.windowHandle()->windowStates(), Qt::WindowNoState);
    QVERIFY(child<QTimer>(&form, "TimerRed")->isActive());
    const QRect view = viewOf(form.windowTitle());
    if (view.isValid()) // a minimized window has no view to show
        QCOMPARE(view.size(), form.frameGeometry().size());
}

void TestWayland::aDrawIsSavedAndTheDialogsOpenOverTheWindow()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWindow *window = form.windowHandle();
    window->setWindowStates(window->windowStates() ^ Qt::WindowMaximized);
    settle();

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
    take("BtnRedStart", "BtnSelectRed", "LabRed", 6);
    take("BtnBlueStart", "BtnSelectBlue", "LabBlue", 1);
    const QString red = child<QLineEdit>(&form, "EdtRed")->text();
    const QString blue = child<QLineEdit>(&form, "EdtBlue")->text();
    child<QPushButton>(&form, "BtnAdd")->click();
    const QString log = child<QPlainTextEdit>(&form, "Memo")->toPlainText();
    QVERIFY2(log.startsWith(QStringLiteral("福利彩票双色球： ")), qPrintable(log));
    QCOMPARE(red.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 6);
    QVERIFY(log.trimmed().endsWith(QLatin1Char('+') + blue.trimmed()));

    const QRect main = viewOf(form.windowTitle());
    QVERIFY(main.isValid());
    QCOMPARE(main.size(), form.frameGeometry().size());
    screenshot(QStringLiteral("window"));

    // Each dialog, and a message (a save refused: the next draw is not
    // finished), opens transient for the window and over it.
    const std::pair<std::function<void()>, QString> openers[] = {
        {[&form] { child<QAction>(&form, "N4")->trigger(); }, QStringLiteral("关于")},
        {[&form] { child<QAction>(&form, "N12")->trigger(); }, QStringLiteral("Form4")},
        {[&form] {
             child<QPushButton>(&form, "BtnRedStart")->click();
             child<QPushButton>(&form, "BtnAdd")->click();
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
        // Its title bar's maximize button pressed, as the user would try.
        QWindow *handle = dialog->windowHandle();
        handle->setWindowStates(handle->windowStates() ^ Qt::WindowMaximized);
        settle();
        // Weston 10 places a new window where it likes, parent or not; what
        // it owes a transient window is to keep it above its parent.
        const QList<View> views = compositorViews(); // the topmost first
        auto index = [&views](const QString &title) {
            return std::ranges::find_if(views, [&](const View &v) { return v.title == title; })
                   - views.begin();
        };
        QVERIFY(index(caption) < index(form.windowTitle()));
        const QRect view = views.at(index(caption)).rect;
        qInfo("%s at %d,%d %dx%d; the window at %d,%d %dx%d", qPrintable(caption), view.x(), view.y(),
              view.width(), view.height(), main.x(), main.y(), main.width(), main.height());
        QVERIFY(form.screen()->geometry().contains(view));
        QCOMPARE(view.size(), dialog->frameGeometry().size());
        if (caption == QStringLiteral("关于"))
            screenshot(QStringLiteral("about-over-window"));
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WAIT_VERIFY(dialog.isNull());
    }
    QCOMPARE(child<QPlainTextEdit>(&form, "Memo")->toPlainText(), log);
}

// Without a keyboard the compositor activates no window, so the bar is
// the inactive one, the harder to read.
void TestWayland::titleBarIsReadable()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    settle();
    const QRect view = viewOf(form.windowTitle());
    QVERIFY(view.isValid());
    const QImage shot = screenshot(QStringLiteral("title-bar-inactive"));
    QVERIFY(!shot.isNull());
    const int barHeight = form.geometry().top() - form.frameGeometry().top();
    // The caption's part of the bar: clear of the icon and the buttons.
    const QRect caption(view.left() + 40, view.top() + 2, view.width() - 140, barHeight - 4);
    const QImage bar = shot.copy(caption);
    const double ratio = captionContrast(bar);
    qInfo("inactive caption contrast %.2f:1", ratio);
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
}

QUORVELA_TEST_MAIN(TestWayland)
#include "tst_wayland.moc"
