// The double-colour-ball page: starting, ticking and taking on both
// machines, completion and where the focus goes, the sorted save line, the
// refusals (incomplete save, presses without a fresh ball, edits of the
// result boxes) and the halt.
#include "uitest.h"

#include "doublecolourpage.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

class TestDoubleColourPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startsIdle();
    void timersArePreciseAndTickForReal();
    void redDrawCompletesWithTheSixthBall();
    void pressWithoutAFreshBallTakesNothing();
    void blueDrawTakesOneBall();
    void saveAppendsTheSortedLine();
    void incompleteSaveIsRefused();
    void redStartEmptiesTheBlueBox();
    void haltKeepsCellsAndRefusesTheSave();
    void resultBoxesRefuseEveryEdit_data();
    void resultBoxesRefuseEveryEdit();
    void logBoxIsEditable();

private:
    void drawRed(const QStringList &balls);
    void drawBlue(const QString &ball);
    QPushButton *button(const char *name) { return child<QPushButton>(form, name); }

    TForm1 *form = nullptr;
    DoubleColourPage *page = nullptr;
    QLabel *labRed = nullptr;
    QLabel *labBlue = nullptr;
    QLineEdit *edtRed = nullptr;
    QLineEdit *edtBlue = nullptr;
    QPlainTextEdit *memo = nullptr;
};

void TestDoubleColourPage::init()
{
    form = new TForm1;
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    page = form->findChild<DoubleColourPage *>();
    labRed = child<QLabel>(form, "LabRed");
    labBlue = child<QLabel>(form, "LabBlue");
    edtRed = child<QLineEdit>(form, "EdtRed");
    edtBlue = child<QLineEdit>(form, "EdtBlue");
    memo = child<QPlainTextEdit>(form, "Memo");
}

void TestDoubleColourPage::cleanup()
{
    delete form;
    form = nullptr;
}

void TestDoubleColourPage::drawRed(const QStringList &balls)
{
    for (const QString &ball : balls) {
        QVERIFY2(tickUntil([this] { page->TimerRedTimer(); }, labRed, ball), qPrintable(ball));
        button("BtnSelectRed")->click();
    }
}

void TestDoubleColourPage::drawBlue(const QString &ball)
{
    QVERIFY(tickUntil([this] { page->TimerBlueTimer(); }, labBlue, ball));
    button("BtnSelectBlue")->click();
}

void TestDoubleColourPage::startsIdle()
{
    QCOMPARE(labRed->text(), QStringLiteral("ok"));
    QCOMPARE(labBlue->text(), QStringLiteral("ok"));
    QVERIFY(!button("BtnSelectRed")->isEnabled());
    QVERIFY(!button("BtnSelectBlue")->isEnabled());
    QVERIFY(!button("BtnAdd")->isEnabled());
    QVERIFY(button("BtnRedStart")->isEnabled());
    QVERIFY(button("BtnBlueStart")->isEnabled());
    QVERIFY(button("BtnClear")->isEnabled());
    QVERIFY(edtRed->text().isEmpty());
    QVERIFY(memo->toPlainText().isEmpty());
    for (QWidget *w : std::initializer_list<QWidget *>{labRed, labBlue, edtRed, edtBlue, memo})
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
}

void TestDoubleColourPage::timersArePreciseAndTickForReal()
{
    auto *red = child<QTimer>(form, "TimerRed");
    auto *blue = child<QTimer>(form, "TimerBlue");
    for (QTimer *t : {red, blue}) {
        QCOMPARE(t->interval(), 10);
        QCOMPARE(t->timerType(), Qt::PreciseTimer);
        QVERIFY(!t->isActive());
    }
    button("BtnRedStart")->click();
    WAIT_VERIFY(labRed->text() != QStringLiteral("ok"));
}

void TestDoubleColourPage::redDrawCompletesWithTheSixthBall()
{
    button("BtnRedStart")->click();
    QVERIFY(child<QTimer>(form, "TimerRed")->isActive());
    QVERIFY(button("BtnAdd")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), button("BtnSelectRed"));

    drawRed({"07", "21", "03", "33", "12"});
    QCOMPARE(edtRed->text(), QStringLiteral("07  21  03  33  12  "));
    QVERIFY(button("BtnSelectRed")->isEnabled());
    QVERIFY(child<QTimer>(form, "TimerRed")->isActive());

    drawRed({"01"});
    QCOMPARE(edtRed->text().size(), 24);
    QVERIFY(!child<QTimer>(form, "TimerRed")->isActive());
    QCOMPARE(labRed->text(), QString());
    QVERIFY(!button("BtnSelectRed")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), button("BtnBlueStart"));
}

void TestDoubleColourPage::pressWithoutAFreshBallTakesNothing()
{
    button("BtnRedStart")->click();
    button("BtnSelectRed")->click(); // before the first tick
    QCOMPARE(edtRed->text(), QString());

    page->TimerRedTimer();
    QTest::keyClick(button("BtnSelectRed"), Qt::Key_Space); // the keyboard path
    QCOMPARE(edtRed->text(), QStringLiteral("01  "));
    button("BtnSelectRed")->click(); // same tick: the ball is already out
    QCOMPARE(edtRed->text(), QStringLiteral("01  "));

    page->TimerRedTimer();
    QCOMPARE(labRed->text(), QStringLiteral("02")); // 01 is never shown again

    button("BtnBlueStart")->click();
    button("BtnSelectBlue")->click();
    QCOMPARE(edtBlue->text(), QString());
    QVERIFY(button("BtnSelectBlue")->isEnabled());
}

void TestDoubleColourPage::blueDrawTakesOneBall()
{
    button("BtnBlueStart")->click();
    QCOMPARE(QApplication::focusWidget(), button("BtnSelectBlue"));
    page->TimerBlueTimer();
    QCOMPARE(labBlue->text(), QStringLiteral("09"));
    button("BtnSelectBlue")->click();
    QCOMPARE(edtBlue->text(), QStringLiteral("09  "));
    QVERIFY(!child<QTimer>(form, "TimerBlue")->isActive());
    QCOMPARE(labBlue->text(), QString());
    QVERIFY(!button("BtnSelectBlue")->isEnabled());
}

void TestDoubleColourPage::saveAppendsTheSortedLine()
{
    button("BtnRedStart")->click();
    drawRed({"19", "03", "31", "07", "25", "12"});
    button("BtnBlueStart")->click();
    drawBlue("09");

    button("BtnAdd")->click();
    button("BtnAdd")->click();
    const QString line = QStringLiteral("福利彩票双色球： 03  07  12  19  25  31  +09  ");
    QCOMPARE(memo->toPlainText(), line + "\n" + line);
    QCOMPARE(edtRed->text(), QStringLiteral("19  03  31  07  25  12  "));

    button("BtnClear")->click();
    QVERIFY(memo->toPlainText().isEmpty());
}

void TestDoubleColourPage::incompleteSaveIsRefused()
{
    button("BtnRedStart")->click();
    drawRed({"05", "06", "07", "08", "09"});
    memo->setPlainText(QStringLiteral("my note"));
    button("BtnClear")->setFocus();

    button("BtnAdd")->click();
    const ShownMessage msg = answerMessage();
    QVERIFY(msg.seen);
    QVERIFY(msg.closed);
    QCOMPARE(msg.title, QStringLiteral("重要提示..."));
    QCOMPARE(msg.text, QStringLiteral("出球结果不完整，请继续出球！"));
    QCOMPARE(msg.icon, QMessageBox::Information);
    QCOMPARE(msg.buttons, 1);
    QCOMPARE(msg.buttonText, QStringLiteral("确定"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("my note"));
    QCOMPARE(form->focusWidget(), button("BtnSelectRed"));
}

void TestDoubleColourPage::redStartEmptiesTheBlueBox()
{
    button("BtnBlueStart")->click();
    drawBlue("04");
    button("BtnRedStart")->click();
    QVERIFY(edtBlue->text().isEmpty());
    drawRed({"01", "02", "03", "04", "05", "06"});

    button("BtnAdd")->click();
    const ShownMessage msg = answerMessage();
    QVERIFY(msg.seen);
    QVERIFY(msg.closed);
    QVERIFY(memo->toPlainText().isEmpty());
}

void TestDoubleColourPage::haltKeepsCellsAndRefusesTheSave()
{
    auto *tabs = child<QTabWidget>(form, "PageControl1");
    button("BtnRedStart")->click();
    drawRed({"10", "20"});
    button("BtnClear")->setFocus();

    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    QCOMPARE(labRed->text(), QStringLiteral("ok"));
    QCOMPARE(edtRed->text(), QStringLiteral("10  20  "));
    button("BtnSelectRed")->click(); // disabled: nothing happens
    QCOMPARE(edtRed->text(), QStringLiteral("10  20  "));

    button("BtnAdd")->click();
    const ShownMessage msg = answerMessage();
    QVERIFY(msg.seen);
    QVERIFY(msg.closed);
    QCOMPARE(form->focusWidget(), button("BtnClear"));
}

void TestDoubleColourPage::resultBoxesRefuseEveryEdit_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("red") << "EdtRed";
    QTest::newRow("blue") << "EdtBlue";
}

void TestDoubleColourPage::resultBoxesRefuseEveryEdit()
{
    QFETCH(QString, box);
    button("BtnRedStart")->click();
    drawRed({"01", "02", "03", "04", "05", "06"});
    button("BtnBlueStart")->click();
    drawBlue("07");

    auto *edit = child<QLineEdit>(form, box.toLatin1().constData());
    const QString before = edit->text();
    edit->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("99  "));

    QTest::keyClicks(edit, QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Backspace);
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

    button("BtnAdd")->click();
    QCOMPARE(memo->toPlainText(), QStringLiteral("福利彩票双色球： 01  02  03  04  05  06  +07  "));
}

void TestDoubleColourPage::logBoxIsEditable()
{
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("note"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("note"));
}

QUORVELA_TEST_MAIN(TestDoubleColourPage)
#include "tst_doublecolourpage.moc"
