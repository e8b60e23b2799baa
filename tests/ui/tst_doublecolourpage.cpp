// The double-colour-ball page: starting, ticking and taking on both
// machines, completion and where the focus goes, the sorted save line, the
// refusals (edits of the result boxes, a save after the red start emptied
// the blue box) and the halt. What holds for every machine alike is in
// tst_machines.
#include "machines.h"
#include "uitest.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

// Each test runs in a fresh window that init shows and cleanup deletes, so no draw, log line or
// focus carries over. A test presses a start button, then drawRed or drawBlue ticks the machine by
// hand until the wanted ball is on the display and presses take, which makes the drawn balls known
// in advance. Checks then read the result boxes, the log, the timers and the focus. A start has to
// come before the draw helpers, and red before blue where both results are needed.
class TestDoubleColourPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startsIdle();
    void timersArePreciseAndTickForReal();
    void redDrawCompletesWithTheSixthBall();
    void blueDrawTakesOneBall();
    void saveAppendsTheSortedLine();
    void redStartEmptiesTheBlueBox();
    void haltKeepsCellsAndRefusesTheSave();
    void resultBoxesRefuseEveryEdit_data();
    void resultBoxesRefuseEveryEdit();
    void logBoxIsEditable();

private:
    void drawRed(const QStringList &balls);
    void drawBlue(const QString &ball);
    QPushButton *button(const char *name) { return child<QPushButton>(form, name); }

    // Owns every widget below. The other pointers are looked up under it, so they are valid only
    // between init and cleanup.
    MainWindow *form = nullptr;
    QLabel *redDisplay = nullptr;
    QLabel *blueDisplay = nullptr;
    QLineEdit *redResult = nullptr;
    QLineEdit *blueResult = nullptr;
    QPlainTextEdit *log = nullptr;
};

void TestDoubleColourPage::init()
{
    form = new MainWindow;
    form->show();
    form->activateWindow();
    // QApplication::focusWidget() gives null while no window of the program is active, so the
    // focus checks depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(form));
    const support::Machine &red = support::machine(engine::MachineId::Red);
    const support::Machine &blue = support::machine(engine::MachineId::Blue);
    redDisplay = child<QLabel>(form, red.display);
    blueDisplay = child<QLabel>(form, blue.display);
    redResult = child<QLineEdit>(form, red.result);
    blueResult = child<QLineEdit>(form, blue.result);
    // The page has one log for both machines, so the red entry's name serves for blue as well.
    log = child<QPlainTextEdit>(form, red.log);
}

void TestDoubleColourPage::cleanup()
{
    delete form;
    form = nullptr;
}

// Takes the balls in the order given. A failed QVERIFY2 returns from this helper only, and the
// calling test runs on, so the failure text names the ball that never came up.
void TestDoubleColourPage::drawRed(const QStringList &balls)
{
    for (const QString &ball : balls) {
        QVERIFY2(tickUntil([this] { support::tick(*form, engine::MachineId::Red); }, redDisplay, ball),
                 qPrintable(ball));
        button("redTakeButton")->click();
    }
}

void TestDoubleColourPage::drawBlue(const QString &ball)
{
    QVERIFY(tickUntil([this] { support::tick(*form, engine::MachineId::Blue); }, blueDisplay, ball));
    button("blueTakeButton")->click();
}

void TestDoubleColourPage::startsIdle()
{
    QCOMPARE(redDisplay->text(), QStringLiteral("ok"));
    QCOMPARE(blueDisplay->text(), QStringLiteral("ok"));
    QVERIFY(!button("redTakeButton")->isEnabled());
    QVERIFY(!button("blueTakeButton")->isEnabled());
    // Saving becomes possible with a start, not with a finished draw;
    // redDrawCompletesWithTheSixthBall checks the enabled side.
    QVERIFY(!button("doubleColourSaveButton")->isEnabled());
    QVERIFY(button("redStartButton")->isEnabled());
    QVERIFY(button("blueStartButton")->isEnabled());
    QVERIFY(button("doubleColourClearButton")->isEnabled());
    QVERIFY(redResult->text().isEmpty());
    QVERIFY(log->toPlainText().isEmpty());
    // The element type is spelled out because the pointers have different classes, and a plain
    // braced list could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{redDisplay, blueDisplay, redResult, blueResult, log})
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
}

void TestDoubleColourPage::timersArePreciseAndTickForReal()
{
    auto *red = child<QTimer>(form, "redTimer");
    auto *blue = child<QTimer>(form, "blueTimer");
    for (QTimer *t : {red, blue}) {
        QCOMPARE(t->interval(), 10);
        // QTimer is coarse by default and may drift by some percent, so the precise type has to be
        // set explicitly.
        QCOMPARE(t->timerType(), Qt::PreciseTimer);
        QVERIFY(!t->isActive());
    }
    button("redStartButton")->click();
    // No hand tick is made here, so the change has to come from the page itself while the test
    // waits.
    WAIT_VERIFY(redDisplay->text() != QStringLiteral("ok"));
}

void TestDoubleColourPage::redDrawCompletesWithTheSixthBall()
{
    button("redStartButton")->click();
    QVERIFY(child<QTimer>(form, "redTimer")->isActive());
    // The button is enabled with no ball taken yet, which is why an unfinished draw can reach the
    // save and must be answered with a message.
    QVERIFY(button("doubleColourSaveButton")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), button("redTakeButton"));

    drawRed({"07", "21", "03", "33", "12"});
    // A cell is two digits and two spaces, so five balls make 20 characters, in the order taken
    // and not sorted.
    QCOMPARE(redResult->text(), QStringLiteral("07  21  03  33  12  "));
    QVERIFY(button("redTakeButton")->isEnabled());
    QVERIFY(child<QTimer>(form, "redTimer")->isActive());

    drawRed({"01"});
    // Six cells of four characters.
    QCOMPARE(redResult->text().size(), 24);
    QVERIFY(!child<QTimer>(form, "redTimer")->isActive());
    // A finished draw blanks the display, while an idle or halted machine shows "ok".
    QCOMPARE(redDisplay->text(), QString());
    QVERIFY(!button("redTakeButton")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), button("blueStartButton"));
}

void TestDoubleColourPage::blueDrawTakesOneBall()
{
    button("blueStartButton")->click();
    QCOMPARE(QApplication::focusWidget(), button("blueTakeButton"));
    // Exactly one tick, which pins where the blue cycle begins: at 09, not at 01.
    support::tick(*form, engine::MachineId::Blue);
    QCOMPARE(blueDisplay->text(), QStringLiteral("09"));
    button("blueTakeButton")->click();
    QCOMPARE(blueResult->text(), QStringLiteral("09  "));
    QVERIFY(!child<QTimer>(form, "blueTimer")->isActive());
    QCOMPARE(blueDisplay->text(), QString());
    QVERIFY(!button("blueTakeButton")->isEnabled());
}

void TestDoubleColourPage::saveAppendsTheSortedLine()
{
    // Red has to start first, because its start would empty a blue box already filled.
    button("redStartButton")->click();
    drawRed({"19", "03", "31", "07", "25", "12"});
    button("blueStartButton")->click();
    drawBlue("09");

    button("doubleColourSaveButton")->click();
    button("doubleColourSaveButton")->click();
    // The reds 19 03 31 07 25 12 come out ascending, and the blue cell follows the plus sign. The
    // second save adds the same line after a line break, with none at the end.
    const QString line = QStringLiteral("福利彩票双色球： 03  07  12  19  25  31  +09  ");
    QCOMPARE(log->toPlainText(), line + "\n" + line);
    // The sorting must not reach the box, which keeps the order of taking.
    QCOMPARE(redResult->text(), QStringLiteral("19  03  31  07  25  12  "));

    button("doubleColourClearButton")->click();
    QVERIFY(log->toPlainText().isEmpty());
}

void TestDoubleColourPage::redStartEmptiesTheBlueBox()
{
    // Blue goes first on purpose, so that there is a result for the red start to remove.
    button("blueStartButton")->click();
    drawBlue("04");
    button("redStartButton")->click();
    QVERIFY(blueResult->text().isEmpty());
    // All six reds are taken, so the missing blue ball alone makes the save fail.
    drawRed({"01", "02", "03", "04", "05", "06"});

    button("doubleColourSaveButton")->click();
    // The message is answered after click() has returned, so it must not block inside the click.
    ANSWER_MESSAGE(QStringLiteral("出球结果不完整，请继续出球！"));
    QVERIFY(log->toPlainText().isEmpty());
}

void TestDoubleColourPage::haltKeepsCellsAndRefusesTheSave()
{
    auto *tabs = child<QTabWidget>(form, "pageTabs");
    button("redStartButton")->click();
    drawRed({"10", "20"});
    // click() does not move the focus, so this button should still have it after the halt and the
    // refused save.
    button("doubleColourClearButton")->setFocus();

    // Leaving the page halts the draw, and coming back does not resume it.
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    QCOMPARE(redDisplay->text(), QStringLiteral("ok"));
    QCOMPARE(redResult->text(), QStringLiteral("10  20  "));
    button("redTakeButton")->click(); // disabled: nothing happens
    QCOMPARE(redResult->text(), QStringLiteral("10  20  "));

    button("doubleColourSaveButton")->click();
    ANSWER_MESSAGE(QStringLiteral("出球结果不完整，请继续出球！"));
    // Asks the window for its own focus widget, which it remembers even while it is not the active
    // window.
    QCOMPARE(form->focusWidget(), button("doubleColourClearButton"));
}

void TestDoubleColourPage::resultBoxesRefuseEveryEdit_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("red") << "redResult";
    QTest::newRow("blue") << "blueResult";
}

void TestDoubleColourPage::resultBoxesRefuseEveryEdit()
{
    QFETCH(QString, box);
    button("redStartButton")->click();
    drawRed({"01", "02", "03", "04", "05", "06"});
    button("blueStartButton")->click();
    drawBlue("07");

    auto *edit = child<QLineEdit>(form, box.toLatin1().constData());
    const QString before = edit->text();
    edit->setFocus();
    // Shaped like a drawn cell but different from either box, so a paste that got through would
    // show, and so would a copy that did nothing.
    QApplication::clipboard()->setText(QStringLiteral("99  "));

    QTest::keyClicks(edit, QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Delete removes nothing at the end of the text, so the cursor goes to the front first;
    // likewise Ctrl+A gives Ctrl+X something to cut.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), before);
    QVERIFY(edit->isReadOnly()); // a read-only edit also refuses drops

    // Still selectable and copyable.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), before);

    // The saved line shows that the draw came through the key presses unharmed, not just the text
    // of one box.
    button("doubleColourSaveButton")->click();
    QCOMPARE(log->toPlainText(), QStringLiteral("福利彩票双色球： 01  02  03  04  05  06  +07  "));
}

void TestDoubleColourPage::logBoxIsEditable()
{
    log->setFocus();
    QTest::keyClicks(log, QStringLiteral("note"));
    QCOMPARE(log->toPlainText(), QStringLiteral("note"));
}

// The Q_OBJECT class is defined in a .cpp, so its moc output is included here, after the class.
QUORVELA_TEST_MAIN(TestDoubleColourPage)
#include "tst_doublecolourpage.moc"
