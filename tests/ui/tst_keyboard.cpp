// A keyboard session through the real focus chain: each key goes to the
// widget that has the focus, as a user's would. After the take that
// finishes a draw, the same key pressed on and on (Space or Enter) never
// empties or changes a result box, and the arrow keys in a game list in the
// middle of a draw keep the draw. The machines tick between key presses.
#include "uitest.h"

#include "combinationpage.h"
#include "doublecolourpage.h"
#include "permutationpage.h"

#include <QTabWidget>

class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void keysAfterTheFinishingTakeLoseNothing_data();
    void keysAfterTheFinishingTakeLoseNothing();
    void arrowsInTheGameListKeepTheDraw_data();
    void arrowsInTheGameListKeepTheDraw();

private:
    // Ticks every machine of the page in view a few times, then presses
    // `key` on whatever has the focus.
    void press(Qt::Key key);
    // Runs "Control:presses" steps: the focus moved to Control (none: left
    // where it is), then Space pressed that many times.
    void play(const QStringList &steps);
    QStringList resultBoxes() const;

    TForm1 *form = nullptr;
    QTabWidget *tabs = nullptr;
    int presses = 0;
};

void TestKeyboard::init()
{
    form = new TForm1;
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    tabs = child<QTabWidget>(form, "PageControl1");
    showEveryPage(*form);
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
    for (int i = 0; i <= presses % 4; ++i) {
        form->findChild<DoubleColourPage *>()->TimerRedTimer();
        form->findChild<DoubleColourPage *>()->TimerBlueTimer();
        form->findChild<CombinationPage *>()->TimerBallTimer();
        form->findChild<PermutationPage *>()->TimerArrayTimer();
    }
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
    for (const char *box : {"EdtRed", "EdtBlue", "EdtBall", "EdtArray"})
        texts << child<QLineEdit>(form, box)->text();
    return texts;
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
    const QStringList redThenBlue{"BtnRedStart:9"};
    // Blue drawn while red runs: the focus goes back to the red draw.
    const QStringList blueAmidRed{"BtnRedStart:4", "BtnBlueStart:2", ":3"};
    const QStringList combination{"RadioGroup1_2:1", "Button1:6"};
    const QStringList permutation{"RadioGroup2_3:1", "Button4:8"};
    for (auto [key, name, saved] :
         {std::tuple{Qt::Key_Space, "Space", 4}, std::tuple{Qt::Key_Return, "Enter", 0}}) {
        QTest::addRow("double colour, red then blue, %s", name) << 0 << redThenBlue << "BtnAdd"
                                                                << "Memo" << int(key) << saved;
        QTest::addRow("double colour, blue amid red, %s", name) << 0 << blueAmidRed << "BtnAdd"
                                                                << "Memo" << int(key) << saved;
        QTest::addRow("combination, %s", name) << 1 << combination << "Button2"
                                               << "Memo1" << int(key) << saved;
        QTest::addRow("permutation, %s", name) << 2 << permutation << "Button5"
                                               << "Memo2" << int(key) << saved;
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

    auto *memo = child<QPlainTextEdit>(form, log.toLatin1().constData());
    QVERIFY(memo->toPlainText().isEmpty());
    for (int i = 0; i < saved || i < 4; ++i) {
        press(Qt::Key(key));
        QCOMPARE(resultBoxes(), finished);
    }
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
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
    QTest::newRow("22选5, up") << 1 << QStringList{"RadioGroup1_2:1", "Button1:4"} << "RadioGroup1_2"
                               << "BtnSelectBall"
                               << "体/福彩票22选5 :  " << 5;
    QTest::newRow("七星彩, up") << 2 << QStringList{"RadioGroup2_3:1", "Button4:5"} << "RadioGroup2_3"
                                << "BtnSelectArray"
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
    const QString line = child<QPlainTextEdit>(form, tab == 1 ? "Memo1" : "Memo2")->toPlainText();
    QVERIFY2(line.startsWith(prefix), qPrintable(line));
}

QUORVELA_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
