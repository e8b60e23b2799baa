// The combination and permutation pages: every game's length and range, the
// saved lines, the messages, the halt and its placeholder, and the rules that
// keep a saved line true to the game it names.
#include "machines.h"
#include "uitest.h"

#include "render.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <functional>
#include <set>

namespace {

// The controls of one page, found by name.
struct Page {
    // Index in pageTabs: 1 for combination, 2 for permutation.
    int tab;
    QLabel *display;
    // Null where the machines' table names no cover. The display itself then shows the idle "ok",
    // so tests that run on both pages check this pointer first.
    QLabel *placeholder;
    QPushButton *start, *draw, *save;
    QLineEdit *result;
    QPlainTextEdit *log;
    QTimer *timer;
    // In the order findChildren returns them; the tests pick games by index and rely on that order
    // matching the list.
    QList<QRadioButton *> games;
    // Advances this page's machine by one step without waiting for its timer. It holds the window
    // pointer, so it must not be called after cleanup.
    std::function<void()> tick;
};

} // namespace

// Tests that hold for both pages take a tab number from their data rows and work through the
// matching Page. The usual path is choose, start, then drawBalls where the exact cells matter or
// drawToCompletion where only the length does, then a save whose log line is compared with the
// result box.
class TestGamePages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startIdle_data();
    void startIdle();
    void gamesCompleteAndSave_data();
    void gamesCompleteAndSave();
    void drawnBallNeverShownAgain();
    void digitRowsRepeat();
    void startWithoutGameIsRefused_data();
    void startWithoutGameIsRefused();
    void haltShowsThePlaceholderAgain();
    void pagesKeepTheirOwnLength();
    void pickWhileRunningKeepsTheDraw_data();
    void pickWhileRunningKeepsTheDraw();
    void finishedDrawKeepsItsGame();

private:
    Page controlsOf(const support::Machine &m) const;
    // Expects 1 or 2; anything but 1 gives the permutation page.
    Page &page(int tab) { return tab == 1 ? combination : permutation; }
    // Clicks an item of the game list on its indicator, as a user would.
    static void clickGame(Page &p, int game)
    {
        // Without a point the click would land in the middle of the widget, which can lie beyond
        // the label, where a radio button ignores it.
        QTest::mouseClick(p.games[game], Qt::LeftButton, {}, QPoint(8, p.games[game]->height() / 2));
    }
    void choose(Page &p, int game);
    // Takes the balls or digits given, in order; a tick cycle per take.
    void drawBalls(Page &p, const QStringList &balls);
    // Presses at every `stride`th tick until the draw completes.
    QStringList drawToCompletion(Page &p, int stride);

    MainWindow *form = nullptr;
    QTabWidget *tabs = nullptr;
    Page combination{};
    Page permutation{};
};

void TestGamePages::init()
{
    form = new MainWindow;
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    tabs = child<QTabWidget>(form, "pageTabs");
    // startIdle compares geometry without turning to its page first, so both pages have to be laid
    // out before a test begins.
    showEveryPage(*form);

    combination = controlsOf(support::machine(engine::MachineId::Combination));
    permutation = controlsOf(support::machine(engine::MachineId::Permutation));
}

// A page's controls, as the machines' table names them.
Page TestGamePages::controlsOf(const support::Machine &m) const
{
    // The values fill Page in the order of its fields. Several neighbours share a type, so two
    // swapped entries would still compile and only send clicks to the wrong control.
    return {m.tab,
            child<QLabel>(form, m.display),
            m.cover ? child<QLabel>(form, m.cover) : nullptr,
            child<QPushButton>(form, m.start),
            child<QPushButton>(form, m.draw),
            child<QPushButton>(form, m.save),
            child<QLineEdit>(form, m.result),
            child<QPlainTextEdit>(form, m.log),
            child<QTimer>(form, m.timer),
            child<QWidget>(form, m.games)->findChildren<QRadioButton *>(),
            [form = form, id = m.id] { support::tick(*form, id); }};
}

void TestGamePages::cleanup()
{
    delete form;
    form = nullptr;
}

// Turning to the page also halts a draw running on the page left. A pick that fails ends the whole
// program through qFatal, since a QVERIFY would leave only this helper and let the test run on
// without a game.
void TestGamePages::choose(Page &p, int game)
{
    tabs->setCurrentIndex(p.tab);
    clickGame(p, game);
    if (!p.games[game]->isChecked())
        qFatal("game %d could not be picked", game);
}

// The draw must be running, and the strings must match the display: "03" on the combination page,
// "3" on the permutation page. A ball already drawn in a combination game never comes up again, so
// asking for it twice fails.
void TestGamePages::drawBalls(Page &p, const QStringList &balls)
{
    for (const QString &ball : balls) {
        QVERIFY2(tickUntil(p.tick, p.display, ball), qPrintable(ball));
        p.draw->click();
    }
}

// Returns the text after each tick, not just the cells taken: seven presses at stride 7 give 49
// entries. If the draw button is disabled on entry, the list is empty.
QStringList TestGamePages::drawToCompletion(Page &p, int stride)
{
    QStringList shown;
    // The disabled draw button is the sign of completion. The longest game needs seven presses, so
    // the limit of ten only stops a draw that would never finish.
    for (int presses = 0; p.draw->isEnabled() && presses < 10; ++presses) {
        for (int i = 0; i < stride; ++i) {
            p.tick();
            shown << p.display->text();
        }
        p.draw->click();
    }
    return shown;
}

// Also supplies the rows of startWithoutGameIsRefused and pickWhileRunningKeepsTheDraw, which read
// just the tab.
void TestGamePages::startIdle_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("interval");
    QTest::newRow("combination") << 1 << 8;
    QTest::newRow("permutation") << 2 << 10;
}

void TestGamePages::startIdle()
{
    QFETCH(int, tab);
    QFETCH(int, interval);
    Page &p = page(tab);
    QCOMPARE(p.timer->interval(), interval);
    QCOMPARE(p.timer->timerType(), Qt::PreciseTimer);
    QVERIFY(!p.timer->isActive());
    QVERIFY(!p.draw->isEnabled());
    QVERIFY(!p.save->isEnabled());
    QCOMPARE(p.games.size(), 4);
    for (QRadioButton *g : p.games)
        QVERIFY(!g->isChecked());
    QLabel *shows = p.placeholder ? p.placeholder : p.display;
    QCOMPARE(shows->text(), QStringLiteral("ok"));
    if (p.placeholder) {
        // isHidden() rather than isVisible(), because the page may not be the one in view, and
        // then nothing on it counts as visible.
        QVERIFY(!p.placeholder->isHidden());
        // The cover has to span the whole display, or part of it would show round the edge while
        // the machine is idle.
        QVERIFY(p.placeholder->geometry().contains(p.display->geometry()));
    }
    QCOMPARE(p.draw->text(), QStringLiteral("出     球"));
}

void TestGamePages::gamesCompleteAndSave_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("highest");
    // The columns after the name are the number of cells and the highest value. Balls count from 1
    // and digits from 0, so a permutation game's 9 means ten values.
    QTest::newRow("35选7") << 1 << 0 << "福利彩票35选7" << 7 << 35;
    QTest::newRow("29选7") << 1 << 1 << "体育彩票29选7" << 7 << 29;
    QTest::newRow("22选5") << 1 << 2 << "体/福彩票22选5" << 5 << 22;
    QTest::newRow("36选7") << 1 << 3 << "体育彩票36选7" << 7 << 36;
    QTest::newRow("排列3") << 2 << 0 << "体育彩票排列3" << 3 << 9;
    QTest::newRow("排列5") << 2 << 1 << "体育彩票排列5" << 5 << 9;
    QTest::newRow("3D") << 2 << 2 << "福利彩票3D" << 3 << 9;
    QTest::newRow("七星彩") << 2 << 3 << "体育彩票七星彩" << 7 << 9;
}

void TestGamePages::gamesCompleteAndSave()
{
    QFETCH(int, tab);
    QFETCH(int, game);
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(int, highest);
    Page &p = page(tab);
    const bool digits = tab == 2;
    // A digit cell such as "7  " is three characters wide, a ball cell such as "07  " four.
    const int cell = digits ? 3 : 4;

    choose(p, game);
    p.start->click();
    QVERIFY(p.timer->isActive());
    QCOMPARE(form->focusWidget(), p.draw);
    if (p.placeholder)
        QVERIFY(p.placeholder->isHidden());

    // Press on every 7th tick: the cursor laps the pool, so wrapping and
    // skipping drawn balls are both exercised.
    const QStringList shown = drawToCompletion(p, 7);
    // An empty text converts to 0, so in the ball games a tick that left the display blank fails
    // here as well.
    for (const QString &s : shown)
        QVERIFY2(s.toInt() >= (digits ? 0 : 1) && s.toInt() <= highest, qPrintable(s));

    // For example, 35选7 gives 7 x 4 = 28 characters and 排列3 gives 3 x 3 = 9.
    QCOMPARE(p.result->text().size(), count * cell);
    QVERIFY(!p.timer->isActive());
    QVERIFY(!p.draw->isEnabled());
    QCOMPARE(p.display->text(), QString());

    p.save->click();
    p.save->click();
    const QStringList lines = p.log->toPlainText().split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], lines[1]);
    // The gap after the colon differs by page: three spaces before digits, two before balls.
    const QString separator = digits ? QStringLiteral(" :   ") : QStringLiteral(" :  ");
    QVERIFY2(lines[0].startsWith(name + separator), qPrintable(lines[0]));
    const QString cells = lines[0].mid(name.size() + separator.size());
    if (digits) {
        // The order of the digits is part of the result, so they are saved as drawn, while the
        // balls below are saved sorted.
        QCOMPARE(cells, p.result->text());
    } else {
        static const QRegularExpression cellPattern(QStringLiteral("^(\\d\\d  )+$"));
        QVERIFY(cellPattern.match(cells).hasMatch());
        QList<int> balls;
        for (int i = 0; i < cells.size(); i += 4)
            balls << cells.mid(i, 2).toInt();
        QCOMPARE(balls.size(), count);
        // Strictly rising, so this rules out a repeated ball as well as a wrong order.
        for (int i = 1; i < balls.size(); ++i)
            QVERIFY2(balls[i - 1] < balls[i], qPrintable(cells));
        // The list is ascending, so its last ball stands for all of them.
        QVERIFY(balls.last() <= highest);
    }
}

void TestGamePages::drawnBallNeverShownAgain()
{
    Page &p = combination;
    choose(p, 2);
    p.start->click();
    // Both ends of the pool and one from the middle, so the skipping is tried where the cycle
    // wraps from 22 to 01 too. Three of five balls leave the draw running.
    drawBalls(p, {"22", "01", "11"});
    std::set<QString> shown;
    // With 19 balls left, 60 ticks make a little more than three laps.
    for (int i = 0; i < 60; ++i) {
        p.tick();
        shown.insert(p.display->text());
    }
    // 22 - 3 = 19: the exact count also shows that no undrawn ball has dropped out of the cycle.
    QCOMPARE(shown.size(), size_t(19));
    for (const char *drawn : {"22", "01", "11"})
        QVERIFY(!shown.count(QLatin1String(drawn)));
}

void TestGamePages::digitRowsRepeat()
{
    Page &p = permutation;
    choose(p, 0);
    p.start->click();
    p.tick();
    QCOMPARE(p.display->text(), QStringLiteral("0"));
    // The same digit three times, since a drawn digit stays available for the later places.
    drawBalls(p, {"7", "7", "7"});
    p.save->click();
    QCOMPARE(p.log->toPlainText(), QStringLiteral("体育彩票排列3 :   7  7  7  "));
}

void TestGamePages::startWithoutGameIsRefused_data() { startIdle_data(); }

void TestGamePages::startWithoutGameIsRefused()
{
    QFETCH(int, tab);
    Page &p = page(tab);
    tabs->setCurrentIndex(tab);
    p.start->click();
    ANSWER_MESSAGE(QStringLiteral("请选择彩票种类！"));
    // The refused start has to leave the page as idle as before, with nothing to draw or save.
    QVERIFY(!p.timer->isActive());
    QVERIFY(!p.draw->isEnabled());
    QVERIFY(!p.save->isEnabled());
    if (p.placeholder)
        QVERIFY(!p.placeholder->isHidden());
}

void TestGamePages::haltShowsThePlaceholderAgain()
{
    choose(combination, 0);
    combination.start->click();
    combination.tick();
    combination.draw->click();

    // Choosing a game here turns the page, and that is what halts the combination draw checked
    // next.
    choose(permutation, 3);
    QCOMPARE(combination.display->text(), QStringLiteral("ok"));
    QVERIFY(!combination.timer->isActive());
    QVERIFY(!combination.draw->isEnabled());
    // The one ball taken before the halt stays, as a single cell of four characters.
    QCOMPARE(combination.result->text().size(), 4);
    QVERIFY(combination.save->isEnabled());

    permutation.start->click();
    permutation.tick();
    QVERIFY(permutation.placeholder->isHidden());
    tabs->setCurrentIndex(0);
    QVERIFY(!permutation.timer->isActive());
    QVERIFY(!permutation.draw->isEnabled());
    tabs->setCurrentIndex(2);
    QVERIFY(!permutation.placeholder->isHidden());
    QCOMPARE(permutation.placeholder->text(), QStringLiteral("ok"));
    // No new pick is needed, as the chosen game outlasts the halt.
    permutation.start->click();
    QVERIFY(permutation.placeholder->isHidden());
}

void TestGamePages::pagesKeepTheirOwnLength()
{
    // Picked first, so that the later choice and start of a longer game would overwrite the length
    // if the pages shared it.
    choose(permutation, 0); // 排列3: three digits
    choose(combination, 0); // a seven-ball game on the other page
    combination.start->click();
    // The page is turned without choose(), which would pick the game again and hide such a mix-up.
    tabs->setCurrentIndex(2);
    permutation.start->click();
    drawToCompletion(permutation, 1);
    // Three digits of three characters each; a length of seven taken from the other page would
    // give 21.
    QCOMPARE(permutation.result->text().size(), 9);
    permutation.save->click();
    QVERIFY(permutation.log->toPlainText().startsWith(QStringLiteral("体育彩票排列3 :   ")));
}

void TestGamePages::pickWhileRunningKeepsTheDraw_data() { startIdle_data(); }

// A pick while a draw runs keeps the draw: its cells, its machine and its
// game, to the end and in the saved line. The pick applies at the next start.
void TestGamePages::pickWhileRunningKeepsTheDraw()
{
    QFETCH(int, tab);
    Page &p = page(tab);
    const bool balls = tab == 1;
    choose(p, balls ? 0 : 3); // seven balls or seven digits
    p.start->click();
    // Two of seven cells, so the draw is under way when the other game is picked.
    drawBalls(p, balls ? QStringList{"03", "04"} : QStringList{"3", "4"});

    // The machine's title names the draw's game while another is picked.
    auto *machine = child<QGroupBox>(form, balls ? "combinationMachineBox" : "permutationMachineBox");
    // While the pick and the draw agree, the title carries no game name.
    QCOMPARE(machine->title(), QStringLiteral("摇奖机"));
    clickGame(p, balls ? 2 : 0); // five balls or three digits
    QCOMPARE(p.result->text(), QLatin1String(balls ? "03  04  " : "3  4  "));
    QVERIFY(p.timer->isActive());
    QVERIFY(p.draw->isEnabled());
    QCOMPARE(machine->title(),
             balls ? QStringLiteral("摇奖机（福利彩票35选7）") : QStringLiteral("摇奖机（体育彩票七星彩）"));
    // The longer title has to fit its box; an empty list means that no text is cut off.
    QCOMPARE(render::clippedTexts(machine), QStringList());

    drawToCompletion(p, 3);
    const QStringList cells = p.result->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(cells.size(), 7);
    if (balls)
        QCOMPARE(QSet<QString>(cells.begin(), cells.end()).size(), 7); // no ball came round again
    p.save->click();
    const QString name = balls ? QStringLiteral("福利彩票35选7") : QStringLiteral("体育彩票七星彩");
    QVERIFY2(p.log->toPlainText().startsWith(name), qPrintable(p.log->toPlainText()));

    p.start->click();
    QCOMPARE(machine->title(), QStringLiteral("摇奖机"));
    drawToCompletion(p, 3);
    // The new pick applies now: five balls make 5 x 4 = 20 characters, three digits 3 x 3 = 9. The
    // exact size also shows that the start cleared the earlier seven cells.
    QCOMPARE(p.result->text().size(), balls ? 20 : 9);
}

void TestGamePages::finishedDrawKeepsItsGame()
{
    Page &p = combination;
    choose(p, 2);
    p.start->click();
    // Taken in descending order, so the ascending line saved below cannot come from the order of
    // taking.
    drawBalls(p, {"05", "04", "03", "02", "01"});
    QVERIFY(!p.draw->isEnabled());

    // Picked after completion but before the save: the line must name the game that was drawn, not
    // the one now marked in the list.
    clickGame(p, 0); // a seven-ball game
    auto *machine = child<QGroupBox>(form, "combinationMachineBox");
    QCOMPARE(machine->title(), QStringLiteral("摇奖机（体/福彩票22选5）"));
    QCOMPARE(render::clippedTexts(machine), QStringList());
    p.save->click();
    QCOMPARE(p.log->toPlainText(), QStringLiteral("体/福彩票22选5 :  01  02  03  04  05  "));
    // The title depends on whether the pick differs from the draw's game, not on a pick having
    // been made, so going back removes the name.
    clickGame(p, 2); // its own game again
    QCOMPARE(machine->title(), QStringLiteral("摇奖机"));
}

QUORVELA_TEST_MAIN(TestGamePages)
#include "tst_gamepages.moc"
