// The main window's frame, tabs, status bar and menu as the user meets them,
// its place on the screen, Qt's own texts in Chinese, the rule that a tab
// change halts every machine, where the keyboard goes, what a screen reader
// hears from a display, and every way of quitting: at once, from the event
// loop.
#include "uitest.h"

#include "machines.h"
#include "quitting.h"
#include "screenplace.h"

#include "doublecolourpage.h"
#include "gamepage.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QWindow>

#include <csignal>
#include <functional>
#include <memory>

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frameIsFixedAndPlaced();
    void tabsAndStatusBar();
    void menuItems_data();
    void menuItems();
    void placeFitsTheScreen_data();
    void placeFitsTheScreen();
    void windowStaysOnScreen();
    void enlargedStatesAreFollowed_data();
    void enlargedStatesAreFollowed();
    void qtTextsAreChinese();
    void tabChangeHaltsRunningMachines();
    void tabLeavesTheLogBoxes_data();
    void tabLeavesTheLogBoxes();
    void displaysAreHeardOnceTheySettle();
    void closeBehindABoxIsRefused();
    void quitEndsAtOnceWhileAMachineRuns_data();
    void quitEndsAtOnceWhileAMachineRuns();
};

void TestMainWindow::frameIsFixedAndPlaced()
{
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.windowTitle(), QStringLiteral("★★★中华人民共和国Quorvela★★★"));
    QCOMPARE(form.objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(form.pos(), QPoint(250, 173));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.height() - form.menuBar()->height(), 454);
    QCOMPARE(form.width(), 572);
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Quorvela"));
}

void TestMainWindow::tabsAndStatusBar()
{
    MainWindow form;
    auto *tabs = child<QTabWidget>(&form, "pageTabs");
    QCOMPARE(tabs->size(), QSize(572, 432));
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral("中国福利彩票双色球"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("组合类彩票"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("排列类彩票"));
    QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("doubleColourTab"));

    // A page is built when first shown: at start only the first exists.
    QVERIFY(form.findChild<DoubleColourPage *>());
    QVERIFY(!form.findChild<GamePage *>());
    tabs->setCurrentIndex(2);
    QCOMPARE(form.findChildren<GamePage *>().size(), 1);
    QVERIFY(tabs->widget(2)->isAncestorOf(form.findChild<GamePage *>()));
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(2);
    QCOMPARE(form.findChildren<GamePage *>().size(), 1);

    auto *bar = child<QStatusBar>(&form, "statusBar");
    QCOMPARE(bar->height(), 22);
    QCOMPARE(bar->toolTip(), QStringLiteral("制作：Hollevar  中奖了别忘了我哦！"));
    const auto panels = bar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(panels.size(), 2);
    QCOMPARE(panels[0]->text(), QStringLiteral("★★★★★ 欢迎使用本软件，祝您时时行好运，天天喜中奖！★★★★★"));
    QCOMPARE(panels[0]->width(), 400);
    QCOMPARE(panels[1]->text(), QStringLiteral("制作：Vostrane   版本：2.1"));
}

void TestMainWindow::menuItems_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("file") << "fileMenu" << QStringList{"文件(&F)", "退出(&Q)"};
    QTest::newRow("settings") << "settingsMenu" << QStringList{"设置(&S)", "更改界面"};
    QTest::newRow("help") << "helpMenu" << QStringList{"帮助(&H)", "关于...", "说明"};
}

void TestMainWindow::menuItems()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    MainWindow form;
    auto *m = child<QMenu>(&form, menu.toLatin1().constData());
    QCOMPARE(m->title(), items.takeFirst());
    QStringList shown;
    for (QAction *a : m->actions())
        shown << a->text();
    QCOMPARE(shown, items);
}

void TestMainWindow::placeFitsTheScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    const QPoint place(250, 173);
    const QSize window(572, 475);
    QTest::newRow("fits") << window << QRect(0, 0, 1280, 1024) << place;
    QTest::newRow("fits with a panel above") << window << QRect(0, 30, 1280, 994) << place;
    QTest::newRow("scale 2 on 1280x1024") << window << QRect(0, 0, 640, 512) << QPoint(68, 37);
    QTest::newRow("narrow") << window << QRect(0, 0, 800, 800) << QPoint(228, 173);
    QTest::newRow("second screen") << window << QRect(1280, 0, 1024, 768) << QPoint(1280, 173);
    QTest::newRow("smaller than the window") << window << QRect(0, 0, 500, 400) << QPoint(0, 0);
    // The place is the frame's: a 20-px title bar and 1-px borders count.
    QTest::newRow("1024x600, framed") << window + QSize(2, 21) << QRect(0, 0, 1024, 600) << QPoint(250, 104);
}

void TestMainWindow::placeFitsTheScreen()
{
    QFETCH(QSize, size);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(placeOnScreen(QPoint(250, 173), size, available), expected);
}

// The window itself, on the screen this run has (CTest runs it again at a
// scale of 2, where the layout's place would leave it half off the screen).
void TestMainWindow::windowStaysOnScreen()
{
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect screen = form.screen()->availableGeometry();
    WAIT_VERIFY2(screen.contains(form.frameGeometry()),
                 qPrintable(QStringLiteral("window at %1,%2 %3x%4 on a screen of %5x%6")
                                .arg(form.x())
                                .arg(form.y())
                                .arg(form.width())
                                .arg(form.height())
                                .arg(screen.width())
                                .arg(screen.height())));
    if (screen.contains(QRect(QPoint(250, 173), form.frameGeometry().size())))
        QCOMPARE(form.pos(), QPoint(250, 173));
}

void TestMainWindow::enlargedStatesAreFollowed_data()
{
    QTest::addColumn<int>("states");
    QTest::newRow("maximized") << int(Qt::WindowMaximized);
    QTest::newRow("full screen") << int(Qt::WindowFullScreen);
    QTest::newRow("both") << int(Qt::WindowMaximized | Qt::WindowFullScreen);
}

// Asked for as a title bar asks (the window's own request) and granted, as
// this platform grants it, the state gives the window a larger size: its
// contents keep their size, in its middle. Asked to leave it, the window
// has its size and place again. The Wayland tests run the same requests
// against real compositors.
void TestMainWindow::enlargedStatesAreFollowed()
{
    QFETCH(int, states);
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect before = form.geometry();
    const QRect contents = form.centralWidget()->geometry();
    form.windowHandle()->setWindowStates(Qt::WindowStates(states));
    QVERIFY(
        QTest::qWaitFor([&] { return form.width() > before.width() && form.height() > before.height(); }));
    QCOMPARE(form.centralWidget()->size(), contents.size());
    QCOMPARE(form.centralWidget()->x() - contents.x(), (form.width() - before.width()) / 2);
    form.windowHandle()->setWindowStates(Qt::WindowNoState);
    static_cast<void>(QTest::qWaitFor([&] { return form.geometry() == before; }));
    QCOMPARE(form.geometry(), before);
    QCOMPARE(form.centralWidget()->geometry(), contents);
    QCOMPARE(form.windowState() & ~Qt::WindowActive, Qt::WindowNoState);
}

void TestMainWindow::qtTextsAreChinese()
{
    MainWindow form;
    for (const char *box : {"redResult", "doubleColourLog"}) {
        auto *w = form.findChild<QWidget *>(QLatin1String(box));
        std::unique_ptr<QMenu> menu(qobject_cast<QLineEdit *>(w)
                                        ? qobject_cast<QLineEdit *>(w)->createStandardContextMenu()
                                        : qobject_cast<QPlainTextEdit *>(w)->createStandardContextMenu());
        QStringList texts; // without the shortcuts, "Ctrl+C"
        for (QAction *a : menu->actions()) {
            if (!a->isSeparator())
                texts << a->text().section(QLatin1Char('\t'), 0, 0);
        }
        QVERIFY2(!texts.filter(QStringLiteral("复制")).isEmpty(), qPrintable(texts.join(',')));
        QVERIFY2(texts.filter(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))).isEmpty(),
                 qPrintable(texts.join(',')));
    }
}

void TestMainWindow::tabChangeHaltsRunningMachines()
{
    MainWindow form;
    auto *tabs = child<QTabWidget>(&form, "pageTabs");
    auto *redDisplay = child<QLabel>(&form, "redDisplay");
    auto *blueDisplay = child<QLabel>(&form, "blueDisplay");

    child<QPushButton>(&form, "redStartButton")->click();
    child<QPushButton>(&form, "blueStartButton")->click();
    support::tick(form, engine::MachineId::Red);
    support::tick(form, engine::MachineId::Blue);
    child<QPushButton>(&form, "redTakeButton")->click();

    for (int target : {1, 0}) {
        tabs->setCurrentIndex(target);
        QVERIFY(!child<QTimer>(&form, "redTimer")->isActive());
        QVERIFY(!child<QTimer>(&form, "blueTimer")->isActive());
        QCOMPARE(redDisplay->text(), QStringLiteral("ok"));
        QCOMPARE(blueDisplay->text(), QStringLiteral("ok"));
        QVERIFY(!child<QPushButton>(&form, "redTakeButton")->isEnabled());
        QVERIFY(!child<QPushButton>(&form, "blueTakeButton")->isEnabled());
        QCOMPARE(child<QLineEdit>(&form, "redResult")->text().size(), 4);
        QVERIFY(child<QPushButton>(&form, "doubleColourSaveButton")->isEnabled());
    }
}

void TestMainWindow::tabLeavesTheLogBoxes_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("next");
    QTest::newRow("double colour") << 0 << "doubleColourLog"
                                   << "doubleColourClearButton"; // the save button is still disabled
    QTest::newRow("combination") << 1 << "combinationLog"
                                 << "combinationClearButton";
    QTest::newRow("permutation") << 2 << "permutationLog"
                                 << "permutationClearButton";
}

// Tab moves on from a log box instead of typing a tab into it.
void TestMainWindow::tabLeavesTheLogBoxes()
{
    QFETCH(int, tab);
    QFETCH(QString, log);
    QFETCH(QString, next);
    MainWindow form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    child<QTabWidget>(&form, "pageTabs")->setCurrentIndex(tab);
    auto *box = child<QPlainTextEdit>(&form, log.toLatin1().constData());
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("note"));
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(box->toPlainText(), QStringLiteral("note"));
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(&form, next.toLatin1().constData()));
}

// What a screen reader hears of a display: its name, which ticks leave
// alone (a label with a name of its own raises no event when its text
// changes), and as its text what it settled on, which changes only with a
// take or a halt.
void TestMainWindow::displaysAreHeardOnceTheySettle()
{
    MainWindow form;
    auto *display = child<QLabel>(&form, "redDisplay");
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(display);
    const QString name = face->text(QAccessible::Name);
    QVERIFY(!name.isEmpty());
    QCOMPARE(display->accessibleName(), name);
    QAccessibleTextInterface *text = face->textInterface();
    QVERIFY(text);
    auto settled = [text] { return text->text(0, text->characterCount()); };
    QCOMPARE(settled(), QStringLiteral("ok"));

    child<QPushButton>(&form, "redStartButton")->click();
    for (int i = 0; i < 20; ++i) {
        support::tick(form, engine::MachineId::Red);
        QCOMPARE(face->text(QAccessible::Name), name);
        QCOMPARE(settled(), QStringLiteral("ok"));
    }
    QCOMPARE(display->text(), QStringLiteral("20"));
    child<QPushButton>(&form, "redTakeButton")->click();
    QCOMPARE(settled(), QStringLiteral("20"));
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("20"));
    child<QTabWidget>(&form, "pageTabs")->setCurrentIndex(1);
    QCOMPARE(settled(), QStringLiteral("ok"));
}

// Qt 6.4 hands a Wayland compositor's close to the window even behind a
// modal box; like Qt's own rule from 6.8 on, it closes nothing there, and
// the program goes on.
void TestMainWindow::closeBehindABoxIsRefused()
{
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    child<QAction>(&form, "aboutAction")->trigger();
    QWidget *box = QApplication::activeModalWidget();
    QVERIFY(box);
    QVERIFY(!form.windowHandle()->close());
    // A quit it had asked for would run before this and end the loop with 0.
    QTimer::singleShot(0, &form, [] { QCoreApplication::exit(7); });
    QCOMPARE(QApplication::exec(), 7);
    QVERIFY(form.isVisible());
    QVERIFY(box->isVisible());
    box->close();
}

// Each way ends the loop with status 0 and closes the window, and none closes
// it inside the call that asked: Qt 6.4 asks from the middle of its Wayland
// event handling, where a paint may be under way.
void TestMainWindow::quitEndsAtOnceWhileAMachineRuns_data()
{
    QTest::addColumn<std::function<void(MainWindow &)>>("ask");
    QTest::newRow("退出") << std::function<void(MainWindow &)>(
        [](MainWindow &form) { child<QAction>(&form, "quitAction")->trigger(); });
    // Twice, as Alt+F4 pressed twice: the second comes before the quit runs.
    QTest::newRow("the window system's close") << std::function<void(MainWindow &)>([](MainWindow &form) {
        QVERIFY(!form.windowHandle()->close());
        QVERIFY(!form.windowHandle()->close());
    });
    QTest::newRow("SIGTERM") << std::function<void(MainWindow &)>([](MainWindow &) { std::raise(SIGTERM); });
    // A box holds the window, not the program's end.
    QTest::newRow("SIGINT, About open") << std::function<void(MainWindow &)>([](MainWindow &form) {
        child<QAction>(&form, "aboutAction")->trigger();
        QVERIFY(QApplication::activeModalWidget());
        std::raise(SIGINT);
    });
}

void TestMainWindow::quitEndsAtOnceWhileAMachineRuns()
{
    QFETCH(std::function<void(MainWindow &)>, ask);
    quitOnTerminationSignals();
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    child<QPushButton>(&form, "redStartButton")->click();
    QVERIFY(child<QTimer>(&form, "redTimer")->isActive());
    bool shownAfterAsking = false;
    QTimer::singleShot(0, &form, [&] {
        ask(form);
        shownAfterAsking = form.isVisible();
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(shownAfterAsking);
    QVERIFY(!form.isVisible());
    QVERIFY(!QApplication::activeModalWidget());
}

QUORVELA_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
