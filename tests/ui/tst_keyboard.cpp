// A keyboard session through the real focus chain: each key goes to the
// widget that has the focus, as a user's would. Enter presses every button
// of the window as Space does; after the take that finishes a draw, either
// key pressed on and on saves the draw again and never empties or changes a
// result box; the arrow keys in a game list in the middle of a draw keep
// the draw; and Ctrl+Tab round the pages comes back to a control of the
// page left. The machines tick between key presses, the same number of times
// in every run.
#include "uitest.h"

#include "machines.h"

#include <QTabBar>
#include <QTabWidget>

class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void enterPressesLikeSpace_data();
    void enterPressesLikeSpace();
    void keysAfterTheFinishingTakeLoseNothing_data();
    void keysAfterTheFinishingTakeLoseNothing();
    void arrowsInTheGameListKeepTheDraw_data();
    void arrowsInTheGameListKeepTheDraw();
    void refusedSaveGoesOnWithTheDraw_data();
    void refusedSaveGoesOnWithTheDraw();
    void ctrlTabRoundThePagesComesBackToAControl_data();
    void ctrlTabRoundThePagesComesBackToAControl();
    void arrowsOnTheTabsKeepTheFocusThere();

private:
    // A fresh window (openHeldWindow), no key pressed yet.
    void openWindow();
    // Ticks every machine of the page in view a few times, then presses
    // `key` on whatever has the focus.
    void press(Qt::Key key);
    // Runs "Control:presses" steps: the focus moved to Control (none: left
    // where it is), then Space pressed that many times.
    void play(const QStringList &steps);
    QStringList resultBoxes() const;

    MainWindow *form = nullptr;
    QTabWidget *tabs = nullptr;
    int presses = 0;
};

void TestKeyboard::init() { openWindow(); }

void TestKeyboard::openWindow()
{
    form = openHeldWindow();
    QVERIFY(form);
    tabs = child<QTabWidget>(form, "pageTabs");
    presses = 0;
}

void TestKeyboard::cleanup()
{
    delete form;
    form = nullptr;
}

void TestKeyboard::press(Qt::Key key)
{
    // A varying number of ticks, so that the balls taken vary too.
    for (int i = 0; i <= presses % 4; ++i)
        support::tickAll(*form);
    ++presses;
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key);
}

void TestKeyboard::play(const QStringList &steps)
{
    for (const QString &step : steps) {
        const QString control = step.section(QLatin1Char(':'), 0, 0);
        if (!control.isEmpty())
            child<QWidget>(form, control.toLatin1().constData())->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < step.section(QLatin1Char(':'), 1).toInt(); ++i)
            press(Qt::Key_Space);
    }
}

QStringList TestKeyboard::resultBoxes() const
{
    QStringList texts;
    for (const char *box : {"redResult", "blueResult", "combinationResult", "permutationResult"})
        texts << child<QLineEdit>(form, box)->text();
    return texts;
}

void TestKeyboard::enterPressesLikeSpace_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("steps"); // to a state where the button does something
    QTest::addColumn<QString>("button");
    // Every push button of the three pages, each where its press matters.
    QTest::newRow("红球启动") << 0 << QStringList{} << "redStartButton";
    QTest::newRow("蓝球启动") << 0 << QStringList{"redStartButton:2"} << "blueStartButton";
    QTest::newRow("红球出球") << 0 << QStringList{"redStartButton:2"} << "redTakeButton";
    QTest::newRow("蓝球出球") << 0 << QStringList{"blueStartButton:1"} << "blueTakeButton";
    QTest::newRow("保存结果, finished")
        << 0 << QStringList{"redStartButton:7", "blueStartButton:2"} << "doubleColourSaveButton";
    QTest::newRow("保存结果, unfinished") << 0 << QStringList{"redStartButton:3"} << "doubleColourSaveButton";
    QTest::newRow("清空") << 0 << QStringList{"redStartButton:7", "blueStartButton:3"}
                          << "doubleColourClearButton";
    QTest::newRow("启动摇奖机, no game") << 1 << QStringList{} << "combinationStartButton";
    QTest::newRow("启动摇奖机") << 1 << QStringList{"combinationGame1:1"} << "combinationStartButton";
    QTest::newRow("组合 出球") << 1 << QStringList{"combinationGame2:1", "combinationStartButton:1"}
                               << "combinationTakeButton";
    QTest::newRow("组合 保存结果") << 1 << QStringList{"combinationGame2:1", "combinationStartButton:6"}
                                   << "combinationSaveButton";
    QTest::newRow("组合 清空") << 1 << QStringList{"combinationGame2:1", "combinationStartButton:7"}
                               << "combinationClearButton";
    QTest::newRow("排列 启动摇奖机") << 2 << QStringList{"permutationGame0:1"} << "permutationStartButton";
    QTest::newRow("排列 出球") << 2 << QStringList{"permutationGame0:1", "permutationStartButton:1"}
                               << "permutationTakeButton";
    QTest::newRow("排列 保存结果, unfinished")
        << 2 << QStringList{"permutationGame1:1", "permutationStartButton:2"} << "permutationSaveButton";
    QTest::newRow("排列 清空") << 2 << QStringList{"permutationGame0:1", "permutationStartButton:5"}
                               << "permutationClearButton";
}

// The same steps twice, in fresh windows ticked alike, then the button
// pressed with Space in one and Enter in the other: the windows end alike,
// and the press did something.
void TestKeyboard::enterPressesLikeSpace()
{
    QFETCH(int, tab);
    QFETCH(QStringList, steps);
    QFETCH(QString, button);
    QStringList after[2];
    for (int run = 0; run < 2; ++run) {
        if (run > 0) {
            cleanup();
            openWindow();
        }
        tabs->setCurrentIndex(tab);
        play(steps);
        child<QWidget>(form, button.toLatin1().constData())->setFocus(Qt::TabFocusReason);
        const QStringList before = snapshot(*form);
        press(run == 0 ? Qt::Key_Space : Qt::Key_Return);
        QWidget *box = QApplication::activeModalWidget();
        after[run] = snapshot(*form);
        QVERIFY2(after[run] != before || box, "the press did nothing");
        after[run] << (box ? box->windowTitle() : QString());
        if (box)
            box->close();
    }
    QCOMPARE(after[1], after[0]);
}

void TestKeyboard::keysAfterTheFinishingTakeLoseNothing_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("saved"); // lines that the presses after the finish save

    // Red: start and six takes, the focus then on 蓝球启动; blue: start and
    // one take.
    const QStringList redThenBlue{"redStartButton:9"};
    // Blue drawn while red runs: the focus goes back to the red draw.
    const QStringList blueAmidRed{"redStartButton:4", "blueStartButton:2", ":3"};
    const QStringList combination{"combinationGame2:1", "combinationStartButton:6"};
    const QStringList permutation{"permutationGame3:1", "permutationStartButton:8"};
    for (auto [key, name, saved] :
         {std::tuple{Qt::Key_Space, "Space", 4}, std::tuple{Qt::Key_Return, "Enter", 4}}) {
        QTest::addRow("double colour, red then blue, %s", name)
            << 0 << redThenBlue << "doubleColourSaveButton"
            << "doubleColourLog" << int(key) << saved;
        QTest::addRow("double colour, blue amid red, %s", name)
            << 0 << blueAmidRed << "doubleColourSaveButton"
            << "doubleColourLog" << int(key) << saved;
        QTest::addRow("combination, %s", name) << 1 << combination << "combinationSaveButton"
                                               << "combinationLog" << int(key) << saved;
        QTest::addRow("permutation, %s", name) << 2 << permutation << "permutationSaveButton"
                                               << "permutationLog" << int(key) << saved;
    }
}

void TestKeyboard::keysAfterTheFinishingTakeLoseNothing()
{
    QFETCH(int, tab);
    QFETCH(QStringList, steps);
    QFETCH(QString, save);
    QFETCH(QString, log);
    QFETCH(int, key);
    QFETCH(int, saved);
    tabs->setCurrentIndex(tab);
    play(steps);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(form, save.toLatin1().constData()));
    const QStringList finished = resultBoxes();

    auto *box = child<QPlainTextEdit>(form, log.toLatin1().constData());
    QVERIFY(box->toPlainText().isEmpty());
    for (int i = 0; i < saved || i < 4; ++i) {
        press(Qt::Key(key));
        QCOMPARE(resultBoxes(), finished);
    }
    const QStringList lines = box->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), saved);
    if (saved == 0)
        return;
    QCOMPARE(lines.count(lines.first()), saved);
    // The line holds the draw that the boxes show.
    const QString cells = tab == 0 ? finished[0] : finished[tab + 1];
    for (const QString &cell : cells.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        QVERIFY2(lines.first().contains(cell + QLatin1String("  ")), qPrintable(lines.first()));
    if (tab == 0)
        QVERIFY(lines.first().endsWith(QLatin1Char('+') + finished[1]));
}

void TestKeyboard::arrowsInTheGameListKeepTheDraw_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("draw");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("cells");
    QTest::newRow("22选5, up") << 1 << QStringList{"combinationGame2:1", "combinationStartButton:4"}
                               << "combinationGame2"
                               << "combinationTakeButton"
                               << "体/福彩票22选5 :  " << 5;
    QTest::newRow("七星彩, up") << 2 << QStringList{"permutationGame3:1", "permutationStartButton:5"}
                                << "permutationGame3"
                                << "permutationTakeButton"
                                << "体育彩票七星彩 :   " << 7;
}

// Up, Up, Down in the list picks other games; the draw goes on under the
// game it was started for, and is saved under that game's name.
void TestKeyboard::arrowsInTheGameListKeepTheDraw()
{
    QFETCH(int, tab);
    QFETCH(QStringList, steps);
    QFETCH(QString, item);
    QFETCH(QString, draw);
    QFETCH(QString, prefix);
    QFETCH(int, cells);
    tabs->setCurrentIndex(tab);
    play(steps);
    const QStringList drawn = resultBoxes();
    auto *list = child<QRadioButton>(form, item.toLatin1().constData());
    list->setFocus(Qt::BacktabFocusReason);
    for (Qt::Key arrow : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}) {
        press(arrow);
        QCOMPARE(resultBoxes(), drawn);
    }
    QVERIFY(!list->isChecked()); // the arrows did pick another game
    auto *drawButton = child<QPushButton>(form, draw.toLatin1().constData());
    QVERIFY(drawButton->isEnabled());

    drawButton->setFocus(Qt::TabFocusReason);
    while (drawButton->isEnabled() && presses < 40)
        press(Qt::Key_Space);
    const QString result = resultBoxes().at(tab + 1);
    QVERIFY(result.startsWith(drawn.at(tab + 1)));
    QCOMPARE(result.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), cells);
    press(Qt::Key_Space); // the focus is on the save button
    const QString line
        = child<QPlainTextEdit>(form, tab == 1 ? "combinationLog" : "permutationLog")->toPlainText();
    QVERIFY2(line.startsWith(prefix), qPrintable(line));
}

void TestKeyboard::refusedSaveGoesOnWithTheDraw_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("steps"); // to an unfinished draw, a machine running
    QTest::addColumn<QString>("machine");   // whose draw goes on
    QTest::newRow("red") << 0 << QStringList{"redStartButton:3"} << "red";
    QTest::newRow("blue, the reds drawn")
        << 0 << QStringList{"redStartButton:7", "blueStartButton:1"} << "blue";
    // Both run: the reds come first.
    QTest::newRow("red and blue") << 0 << QStringList{"redStartButton:3", "blueStartButton:1"} << "red";
    QTest::newRow("combination") << 1 << QStringList{"combinationGame2:1", "combinationStartButton:3"}
                                 << "combination";
    QTest::newRow("permutation") << 2 << QStringList{"permutationGame3:1", "permutationStartButton:3"}
                                 << "permutation";
}

// 保存结果 pressed on an unfinished draw: the message, answered with Space,
// then the focus on the draw button of the machine still drawing, so that
// the next Space takes its ball instead of raising the message again.
void TestKeyboard::refusedSaveGoesOnWithTheDraw()
{
    QFETCH(int, tab);
    QFETCH(QStringList, steps);
    QFETCH(QString, machine);
    tabs->setCurrentIndex(tab);
    play(steps);
    const support::Machine *running = nullptr;
    for (const support::Machine &m : support::machines) {
        if (machine == QLatin1String(m.name))
            running = &m;
    }
    QVERIFY(running);
    auto *draw = child<QPushButton>(form, running->draw);
    auto *result = child<QLineEdit>(form, running->result);
    QVERIFY(draw->isEnabled());

    child<QWidget>(form, running->save)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("出球结果不完整，请继续出球！"));
    // Space on the message's button, which has the focus inside it.
    QVERIFY(QTest::qWaitForWindowActive(box));
    QVERIFY(box->focusWidget());
    QTest::keyClick(box->focusWidget(), Qt::Key_Space);
    QVERIFY(!QApplication::activeModalWidget());
    WAIT_COMPARE(QApplication::focusWidget(), draw);

    const QString before = result->text();
    press(Qt::Key_Space);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(result->text().size(), before.size() + (running->tab == 2 ? 3 : 4));
}

void TestKeyboard::ctrlTabRoundThePagesComesBackToAControl_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("steps"); // a draw under way
    QTest::addColumn<QString>("left");      // the control the page is left from
    QTest::addColumn<QString>("back");      // the control the focus comes back to
    QTest::newRow("红球启动") << 0 << QStringList{"redStartButton:2"} << "redStartButton"
                              << "redStartButton";
    // The draw button was disabled by the change of page: the focus comes
    // back to the halted draw's result, whose press loses nothing.
    QTest::newRow("红球出球") << 0 << QStringList{"redStartButton:2"} << "redTakeButton"
                              << "redResult";
    QTest::newRow("蓝球出球, the reds drawn")
        << 0 << QStringList{"redStartButton:7", "blueStartButton:1"} << "blueTakeButton"
        << "blueResult";
    QTest::newRow("组合 出球") << 1 << QStringList{"combinationGame2:1", "combinationStartButton:3"}
                               << "combinationTakeButton"
                               << "combinationResult";
    QTest::newRow("排列 出球") << 2 << QStringList{"permutationGame3:1", "permutationStartButton:3"}
                               << "permutationTakeButton"
                               << "permutationResult";
}

// Ctrl+Tab from a control of a page round the three pages and back: the
// focus is on a control of the page again, never on the tab bar, so that
// the next Ctrl+Tab goes on to the next page from there.
void TestKeyboard::ctrlTabRoundThePagesComesBackToAControl()
{
    QFETCH(int, tab);
    QFETCH(QStringList, steps);
    QFETCH(QString, left);
    QFETCH(QString, back);
    tabs->setCurrentIndex(tab);
    play(steps);
    child<QWidget>(form, left.toLatin1().constData())->setFocus(Qt::TabFocusReason);
    for (int i = 1; i <= 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), (tab + i) % 3);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus && tabs->currentWidget()->isAncestorOf(focus),
                 focus ? focus->metaObject()->className() : "no focus");
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), back);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), (tab + 1) % 3);
}

// On the tab bar, the arrow keys turn the pages and the focus stays on the
// tab bar, whatever control each page last had the focus on.
void TestKeyboard::arrowsOnTheTabsKeepTheFocusThere()
{
    play({"redStartButton:2"});
    child<QWidget>(form, "redTakeButton")->setFocus(Qt::TabFocusReason);
    auto *bar = tabs->findChild<QTabBar *>();
    QVERIFY(bar);
    bar->setFocus(Qt::BacktabFocusReason);
    for (Qt::Key arrow : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}) {
        QTest::keyClick(bar, arrow);
        QCOMPARE(QApplication::focusWidget(), bar);
    }
    QCOMPARE(tabs->currentIndex(), 0);
}

QUORVELA_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
