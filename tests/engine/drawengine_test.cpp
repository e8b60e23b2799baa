// The machines step through the balls still inside them, a take takes only a
// fresh ball on show into the engine's own record, draws complete at their
// game's length, only the page in view runs, no machine touches another's
// pool, and saved lines come out sorted (ball games) or in drawn order.
#include "drawengine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using engine::DrawEngine;
using engine::MachineId;
using engine::MachineState;
using engine::Page;

namespace {

// Ticks `m` and returns how the ball on show reads, or "" when none is.
std::string tickText(DrawEngine &e, MachineId m)
{
    // A negative number means no ball is on show. Zero has to pass, since a digit game can show 0.
    const int shown = e.tick(m);
    return shown < 0 ? std::string() : e.machine(m).text(shown);
}

// Entry i is what tick i + 1 showed. A tick that shows nothing adds an empty string, so the list
// has `count` entries whatever the machine's state.
std::vector<std::string> ticks(DrawEngine &e, MachineId m, int count)
{
    std::vector<std::string> shown;
    shown.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        shown.push_back(tickText(e, m));
    return shown;
}

// Ticks until `text` is on show, then takes it.
void takeBall(DrawEngine &e, MachineId m, const std::string &text)
{
    // Forty ticks are more than a full round of 36 balls, so a ball still inside must come up. The
    // bound turns a ball that was already drawn into a failure instead of an endless loop.
    for (int i = 0; i < 40; ++i) {
        if (tickText(e, m) == text) {
            // A failed ASSERT returns from this helper only; the calling test goes on.
            ASSERT_TRUE(e.take(m));
            return;
        }
    }
    FAIL() << text << " never came round";
}

// Balls are taken in the order listed, which is how a test sets the drawn order. Listing one twice
// works for digits alone, where a taken one comes round again.
void drawAll(DrawEngine &e, MachineId m, const std::vector<std::string> &balls)
{
    for (const auto &b : balls)
        takeBall(e, m, b);
}

// An engine with `m`'s page in view and `m` started for `game`.
DrawEngine started(MachineId m, int game = 0)
{
    DrawEngine e;
    // The page must be in view before the start, because start refuses a machine of another page.
    // The check after it is an EXPECT, as ASSERT cannot be used in a function that returns a
    // value.
    e.showPage(engine::pageOf(m));
    EXPECT_TRUE(e.start(m, game));
    return e;
}

// Each cell ends in two spaces, the last one included, so the expected strings carry them too.
std::string record(const DrawEngine &e, MachineId m) { return e.machine(m).resultText(); }

} // namespace

TEST(CellText, PadsBallsBelowTenButNotDigits)
{
    const engine::Game &balls = engine::combinationGames[3];
    EXPECT_EQ(engine::cellText(balls, 1), "01");
    EXPECT_EQ(engine::cellText(balls, 9), "09");
    EXPECT_EQ(engine::cellText(balls, 10), "10");
    EXPECT_EQ(engine::cellText(balls, 36), "36");
    EXPECT_EQ(engine::cellsText(balls, std::vector{23, 7}), "23  07  ") << "in the order given";

    const engine::Game &digits = engine::permutationGames[0];
    EXPECT_EQ(engine::cellText(digits, 0), "0");
    EXPECT_EQ(engine::cellsText(digits, std::vector{7, 0, 7}), "7  0  7  ");
    EXPECT_EQ(engine::cellsText(digits, std::vector<int>{}), "");
}

TEST(RedMachine, CyclesThroughAllBallsInOrder)
{
    DrawEngine e = started(MachineId::Red);
    // With 33 balls, index 32 is the last ball of the round and index 33 the first one again.
    auto shown = ticks(e, MachineId::Red, 34);
    EXPECT_EQ(shown.front(), "01");
    EXPECT_EQ(shown[32], "33");
    EXPECT_EQ(shown[33], "01");
}

TEST(BlueMachine, StartsAtNineAndWraps)
{
    DrawEngine e = started(MachineId::Blue);
    // Ticks 1 to 8 show 09 to 16, and the ninth wraps to 01.
    auto shown = ticks(e, MachineId::Blue, 9);
    EXPECT_EQ(shown[0], "09");
    EXPECT_EQ(shown[7], "16");
    EXPECT_EQ(shown[8], "01");
}

// Once `drawn` has been taken, the tick after `from` must show `next`. With 33 and 01 gone, the
// tick after 32 has to pass both gaps, across the wrap, and show 02.
struct SkipCase {
    const char *name;
    std::vector<std::string> drawn;
    std::string from;
    std::string next;
};

// gtest finds this by argument-dependent lookup and prints the case's name in a failure instead of
// the struct's bytes.
void PrintTo(const SkipCase &c, std::ostream *os) { *os << c.name; }

class RedSkips : public testing::TestWithParam<SkipCase>
{ };

TEST_P(RedSkips, DrawnBallsAreSteppedOverWithinOneTick)
{
    const SkipCase &c = GetParam();
    DrawEngine e = started(MachineId::Red);
    drawAll(e, MachineId::Red, c.drawn);
    // The condition does the work: it ticks until `from` is on show, so the tick on the next line
    // is the one right after it. The bound ends the loop if `from` does not turn up.
    for (int i = 0; i < 40 && tickText(e, MachineId::Red) != c.from; ++i) { }
    EXPECT_EQ(tickText(e, MachineId::Red), c.next);
}

// The lambda's names become part of the test names, so they have to be unique and hold no spaces
// or dashes.
INSTANTIATE_TEST_SUITE_P(Cases, RedSkips,
                         testing::Values(SkipCase{"middle", {"05"}, "04", "06"},
                                         SkipCase{"last", {"33"}, "32", "01"},
                                         SkipCase{"lastAndFirst", {"33", "01"}, "32", "02"}),
                         [](const auto &test) { return test.param.name; });

TEST(CombinationMachine, EachGameStaysInItsRangeAndWraps)
{
    for (std::size_t game = 0; game < engine::combinationGames.size(); ++game) {
        SCOPED_TRACE(game);
        DrawEngine e = started(MachineId::Combination, int(game));
        const int max = engine::combinationGames[game].balls;
        // One tick more than the range shows the wrap: for 22 balls, index 21 is 22 and index 22
        // is 01 again.
        auto shown = ticks(e, MachineId::Combination, max + 1);
        EXPECT_EQ(shown.front(), "01");
        EXPECT_EQ(shown[std::size_t(max) - 1], engine::cellText(engine::combinationGames[game], max));
        EXPECT_EQ(shown[std::size_t(max)], "01");
    }
}

TEST(PermutationMachine, ShowsZeroFirstAndRepeatsFreely)
{
    DrawEngine e = started(MachineId::Permutation);
    // A taken digit stays in the cycle, so the second and third zeros each come ten ticks after
    // the one before.
    drawAll(e, MachineId::Permutation, {"0", "0", "0"});
    EXPECT_EQ(record(e, MachineId::Permutation), "0  0  0  ");
    EXPECT_TRUE(e.machine(MachineId::Permutation).complete());

    // A start on a finished machine begins at 0 again; had it gone on from the last digit shown,
    // the first tick would read 1.
    e.start(MachineId::Permutation, 0);
    EXPECT_EQ(ticks(e, MachineId::Permutation, 11),
              (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}));
}

TEST(Take, RefusedWithoutAFreshBallOnShow)
{
    for (MachineId m : {MachineId::Red, MachineId::Blue, MachineId::Combination, MachineId::Permutation}) {
        SCOPED_TRACE(static_cast<int>(m));
        DrawEngine e = started(m);
        EXPECT_FALSE(e.take(m)) << "before the first tick";
        EXPECT_EQ(record(e, m), "");

        e.tick(m);
        EXPECT_TRUE(e.take(m));
        const std::string once = record(e, m);
        EXPECT_FALSE(e.take(m)) << "twice within one tick";
        EXPECT_EQ(record(e, m), once);

        // The blue draw is complete after its single take, so only the longer draws can be halted
        // midway.
        if (!e.machine(m).complete()) {
            // This tick puts a fresh ball on show, so the refusal below comes from the halt and
            // not from a ball already used. Showing the page that is already in view halts its
            // machines as well.
            e.tick(m);
            e.showPage(engine::pageOf(m)); // a halt
            EXPECT_FALSE(e.take(m)) << "after a halt";
            EXPECT_EQ(tickText(e, m), "") << "a halted machine does not move";
            EXPECT_EQ(record(e, m), once);
        }
    }
}

TEST(Take, NeverTakesABallTwiceInOneDraw)
{
    DrawEngine e = started(MachineId::Combination, 3);
    std::set<int> seen;
    // Press on every third tick: a pattern that would hit a ball again if
    // drawn balls stayed in the cycle.
    while (e.machine(MachineId::Combination).state() == MachineState::Running) {
        ticks(e, MachineId::Combination, 3);
        // ASSERT and not EXPECT: a refused take would leave the machine running, and the loop
        // might never end.
        ASSERT_TRUE(e.take(MachineId::Combination));
        // insert reports false in `second` for a number already in the set, so a repeat fails at
        // the very take that made it.
        EXPECT_TRUE(seen.insert(e.machine(MachineId::Combination).lastTaken()).second);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST(Take, TheTakeThatCompletesStopsTheMachine)
{
    DrawEngine e = started(MachineId::Blue);
    takeBall(e, MachineId::Blue, "12");
    EXPECT_EQ(record(e, MachineId::Blue), "12  ");
    EXPECT_EQ(e.machine(MachineId::Blue).state(), MachineState::Finished);
    // A finished machine neither moves nor takes, which keeps the record from growing past its
    // game's length.
    EXPECT_EQ(tickText(e, MachineId::Blue), "");
    EXPECT_FALSE(e.take(MachineId::Blue));
    EXPECT_EQ(record(e, MachineId::Blue), "12  ");
}

TEST(Start, RedStartEmptiesTheBlueDrawAndLeavesTheBlueMachineRunning)
{
    DrawEngine e = started(MachineId::Blue);
    // Both machines belong to one page and may run at once. This tick puts a blue ball on show
    // before the red start, so that the take at the end can prove the ball survived it.
    e.tick(MachineId::Blue);
    ASSERT_TRUE(e.start(MachineId::Red));
    EXPECT_EQ(record(e, MachineId::Blue), "");
    EXPECT_EQ(e.machine(MachineId::Blue).state(), MachineState::Running);
    EXPECT_TRUE(e.take(MachineId::Blue)) << "the ball on show is still fresh";
}

// One state value per machine: a finished draw halted by a change of page
// stays complete (it can still be saved), and the ball a take leaves on show
// stays there until the next tick.
TEST(State, RunningFinishedHaltedAndTheBallOnShow)
{
    DrawEngine e;
    // A reference to the engine's own machine, so it follows each change of state below.
    const engine::Machine &blue = e.machine(MachineId::Blue);
    EXPECT_EQ(blue.state(), MachineState::Idle);
    // No showPage is needed first, as a new engine has the double-colour page in view.
    ASSERT_TRUE(e.start(MachineId::Blue));
    // No ball on show reads as -1, because 0 is a valid digit.
    EXPECT_EQ(blue.onShow(), -1);
    takeBall(e, MachineId::Blue, "12");
    EXPECT_EQ(blue.state(), MachineState::Finished);
    EXPECT_EQ(blue.onShow(), 12);
    EXPECT_EQ(blue.text(blue.lastTaken()), "12");
    // The page is already in view, so this call only halts. Halted then replaces Finished, which
    // is why completeness has to be asked of complete() and cannot be read off the state.
    e.showPage(Page::DoubleColour);
    EXPECT_EQ(blue.state(), MachineState::Halted);
    EXPECT_TRUE(blue.complete());
}

// Whatever asks, a machine whose page is not in view neither starts nor takes.
TEST(PageInView, OnlyTheMachinesOfThePageInViewRunOrTake)
{
    DrawEngine e;
    EXPECT_EQ(e.pageInView(), Page::DoubleColour);
    EXPECT_FALSE(e.start(MachineId::Combination, 0));
    EXPECT_FALSE(e.start(MachineId::Permutation, 0));
    EXPECT_EQ(e.machine(MachineId::Combination).state(), MachineState::Idle);

    ASSERT_TRUE(e.start(MachineId::Red));
    e.tick(MachineId::Red);
    // Leaving the page halts the red machine, and it cannot be started again while the combination
    // page is in view.
    e.showPage(Page::Combination);
    EXPECT_EQ(e.machine(MachineId::Red).state(), MachineState::Halted);
    EXPECT_FALSE(e.start(MachineId::Red));
    EXPECT_FALSE(e.start(MachineId::Permutation, 0));
    EXPECT_TRUE(e.start(MachineId::Combination, 0));
    // Game numbers run from 0 to 3. Outside that range a start fails even though the machine's
    // page is in view.
    EXPECT_FALSE(e.start(MachineId::Combination, 4)) << "no such game";
    EXPECT_FALSE(e.start(MachineId::Combination, -1));
}

// A page's draws can be saved (or refused as unfinished) from the first start
// of its first machine on: on the double-colour page a blue start alone does
// not begin a draw, and a refused start begins nothing.
TEST(PageInView, ADrawBeginsWithThePagesFirstStart)
{
    DrawEngine e;
    for (Page page : {Page::DoubleColour, Page::Combination, Page::Permutation})
        EXPECT_FALSE(e.begun(page));
    // The blue start is accepted and still leaves the page's draw unbegun; it is the red start
    // that turns begun to true.
    ASSERT_TRUE(e.start(MachineId::Blue));
    EXPECT_FALSE(e.begun(Page::DoubleColour));
    ASSERT_TRUE(e.start(MachineId::Red));
    EXPECT_TRUE(e.begun(Page::DoubleColour));
    EXPECT_FALSE(e.start(MachineId::Combination, 0));
    EXPECT_FALSE(e.begun(Page::Combination));
    e.showPage(Page::Combination);
    ASSERT_TRUE(e.start(MachineId::Combination, 2));
    EXPECT_TRUE(e.begun(Page::Combination));
    EXPECT_TRUE(e.begun(Page::DoubleColour)) << "a halt keeps what began";
    EXPECT_FALSE(e.begun(Page::Permutation));
}

// Each machine has its own pool: a combination start cannot refill the red
// pool, so a red ball once taken never comes round again within its draw.
TEST(Pools, AreNotShared)
{
    DrawEngine e = started(MachineId::Red);
    // The later machines take overlapping numbers on other pages, so a shared pool or record would
    // show in one of the three strings compared at the end.
    drawAll(e, MachineId::Red, {"01", "02", "03"});
    e.showPage(Page::Combination);
    ASSERT_TRUE(e.start(MachineId::Combination, 3));
    drawAll(e, MachineId::Combination, {"01", "02"});
    e.showPage(Page::Permutation);
    ASSERT_TRUE(e.start(MachineId::Permutation, 3));
    drawAll(e, MachineId::Permutation, {"9", "9"});

    // Red and combination have been halted by now: a halt keeps the cells already taken.
    EXPECT_EQ(record(e, MachineId::Red), "01  02  03  ");
    EXPECT_EQ(record(e, MachineId::Combination), "01  02  ");
    EXPECT_EQ(record(e, MachineId::Permutation), "9  9  ");
}

// `game` is an index into the combination or permutation table; red and blue pass 0, as the
// default of started() does.
struct CompletionCase {
    const char *name;
    MachineId machine;
    int game;
    int takesToComplete;
};

void PrintTo(const CompletionCase &c, std::ostream *os) { *os << c.name; }

class Completion : public testing::TestWithParam<CompletionCase>
{ };

TEST_P(Completion, CompletesWithTheLastCellAndNotBefore)
{
    const CompletionCase &c = GetParam();
    DrawEngine e = started(c.machine, c.game);
    const engine::Machine &m = e.machine(c.machine);
    // `i` is the take about to be made, so i - 1 are done when the checks run. The last round
    // therefore finds the draw one cell short, and only its take completes it.
    for (int i = 1; i <= c.takesToComplete; ++i) {
        EXPECT_FALSE(m.complete()) << "after " << i - 1 << " takes";
        EXPECT_EQ(m.state(), MachineState::Running);
        // Each take needs its own tick, since a take uses up the ball on show.
        e.tick(c.machine);
        ASSERT_TRUE(e.take(c.machine));
    }
    EXPECT_TRUE(m.complete());
    EXPECT_EQ(m.state(), MachineState::Finished);
    EXPECT_EQ(m.taken().size(), std::size_t(c.takesToComplete));
    // A digit cell is one character and two spaces, a ball cell two and two: seven takes give 21
    // characters or 28.
    const int cellWidth = m.game()->digits ? 3 : 4; // "7  ", "07  "
    EXPECT_EQ(m.resultText().size(), std::size_t(c.takesToComplete * cellWidth));
}

// The counts are written out instead of being read from the game tables, so a changed table entry
// fails here.
INSTANTIATE_TEST_SUITE_P(Games, Completion,
                         testing::Values(CompletionCase{"red", MachineId::Red, 0, 6},
                                         CompletionCase{"blue", MachineId::Blue, 0, 1},
                                         CompletionCase{"c35of7", MachineId::Combination, 0, 7},
                                         CompletionCase{"c29of7", MachineId::Combination, 1, 7},
                                         CompletionCase{"c22of5", MachineId::Combination, 2, 5},
                                         CompletionCase{"c36of7", MachineId::Combination, 3, 7},
                                         CompletionCase{"pailie3", MachineId::Permutation, 0, 3},
                                         CompletionCase{"pailie5", MachineId::Permutation, 1, 5},
                                         CompletionCase{"fc3d", MachineId::Permutation, 2, 3},
                                         CompletionCase{"qixingcai", MachineId::Permutation, 3, 7}),
                         [](const auto &test) { return test.param.name; });

TEST(SaveLine, DoubleColourSortsTheRedsAndKeepsTheBlueCell)
{
    DrawEngine e = started(MachineId::Red);
    // Blue is started second because a red start empties the blue draw.
    ASSERT_TRUE(e.start(MachineId::Blue));
    drawAll(e, MachineId::Red, {"19", "03", "31", "07", "25", "12"});
    drawAll(e, MachineId::Blue, {"09"});
    EXPECT_EQ(record(e, MachineId::Red), "19  03  31  07  25  12  ");
    // The reds ascend and the blue cell follows a plus sign. Sorting must not reach the record,
    // which is read again below.
    EXPECT_EQ(e.line(Page::DoubleColour), "福利彩票双色球： 03  07  12  19  25  31  +09  ");
    EXPECT_EQ(record(e, MachineId::Red), "19  03  31  07  25  12  ") << "the box keeps the drawn order";
}

TEST(SaveLine, SortsReversedAndShuffledReds)
{
    // The first row is shuffled, the second falls from 33 to 28. There each ball lies just behind
    // the last one taken, so finding 32 after 33 costs 32 ticks, still within the 40 that takeBall
    // allows.
    for (const auto &[reds, sorted] : {std::pair<std::vector<std::string>, std::string>{
                                           {"31", "02", "17", "09", "24", "11"}, "02  09  11  17  24  31  "},
                                       {{"33", "32", "31", "30", "29", "28"}, "28  29  30  31  32  33  "}}) {
        DrawEngine e = started(MachineId::Red);
        ASSERT_TRUE(e.start(MachineId::Blue));
        drawAll(e, MachineId::Red, reds);
        drawAll(e, MachineId::Blue, {"16"});
        EXPECT_EQ(e.line(Page::DoubleColour), "福利彩票双色球： " + sorted + "+16  ");
    }
}

TEST(SaveLine, RefusesUnfinishedDraws)
{
    DrawEngine e;
    // An unfinished draw gives no line at all, so these checks test for absence and not for empty
    // text.
    EXPECT_FALSE(e.line(Page::DoubleColour)) << "nothing drawn";
    EXPECT_FALSE(e.line(Page::Combination));
    EXPECT_FALSE(e.line(Page::Permutation));

    ASSERT_TRUE(e.start(MachineId::Red));
    // Five reds of six, beside a finished blue draw: one complete machine must not make the page's
    // draw complete.
    drawAll(e, MachineId::Red, {"01", "02", "03", "04", "05"});
    ASSERT_TRUE(e.start(MachineId::Blue));
    drawAll(e, MachineId::Blue, {"06"});
    EXPECT_FALSE(e.line(Page::DoubleColour)) << "five reds";

    e.showPage(Page::Combination);
    ASSERT_TRUE(e.start(MachineId::Combination, 2));
    // Game 2 needs five balls, so four leave it one short.
    drawAll(e, MachineId::Combination, {"01", "02", "03", "04"});
    EXPECT_FALSE(e.line(Page::Combination));
}

TEST(SaveLine, CombinationNamesTheGameItWasDrawnFor)
{
    DrawEngine e = started(MachineId::Combination, 2);
    drawAll(e, MachineId::Combination, {"22", "05", "17", "01", "09"});
    EXPECT_EQ(e.line(Page::Combination), "体/福彩票22选5 :  01  05  09  17  22  ");
}

// A draw saved as it stands is saved again until a start, on either
// machine of the page, changes it; the same balls after a start are a new
// draw. A refused save marks nothing.
TEST(Save, TellsADrawSavedAgainFromANewOne)
{
    using Saved = DrawEngine::Saved;
    DrawEngine e = started(MachineId::Red);
    EXPECT_FALSE(e.save(Page::DoubleColour).has_value());
    ASSERT_TRUE(e.start(MachineId::Blue));
    drawAll(e, MachineId::Red, {"01", "02", "03", "04", "05", "06"});
    // A complete draw is not yet a saved one. The save below marks both machines together.
    EXPECT_FALSE(e.machine(MachineId::Red).saved());
    drawAll(e, MachineId::Blue, {"09"});
    const std::string line = "福利彩票双色球： 01  02  03  04  05  06  +09  ";
    // The flag in Saved tells a repeat: false for the first save of a draw, true for the next with
    // no start in between.
    EXPECT_EQ(e.save(Page::DoubleColour), (Saved{line, false}));
    EXPECT_TRUE(e.machine(MachineId::Red).saved() && e.machine(MachineId::Blue).saved());
    EXPECT_EQ(e.save(Page::DoubleColour), (Saved{line, true}));

    // This start clears the blue mark and leaves the red one. One unmarked machine is enough to
    // make the page's next save count as new, even when the line comes out the same.
    ASSERT_TRUE(e.start(MachineId::Blue));
    EXPECT_TRUE(e.machine(MachineId::Red).saved()) << "the reds still stand as saved";
    EXPECT_FALSE(e.save(Page::DoubleColour).has_value()) << "the blue draw is empty";
    drawAll(e, MachineId::Blue, {"09"});
    EXPECT_EQ(e.save(Page::DoubleColour), (Saved{line, false})) << "the same balls after a start";

    ASSERT_TRUE(e.start(MachineId::Red));
    EXPECT_FALSE(e.machine(MachineId::Blue).saved()) << "a red start empties the blue draw";
    e.showPage(Page::Permutation);
    ASSERT_TRUE(e.start(MachineId::Permutation, 0));
    drawAll(e, MachineId::Permutation, {"7", "0", "7"});
    const std::string row = "体育彩票排列3 :   7  0  7  ";
    EXPECT_EQ(e.save(Page::Permutation), (Saved{row, false}));
    EXPECT_EQ(e.save(Page::Permutation), (Saved{row, true}));
}

TEST(SaveLine, PermutationKeepsTheDrawnOrder)
{
    // Sorted, this row would read 0 7 7. The order is part of a permutation's result, so the line
    // keeps it.
    DrawEngine e = started(MachineId::Permutation, 0);
    drawAll(e, MachineId::Permutation, {"7", "0", "7"});
    EXPECT_EQ(e.line(Page::Permutation), "体育彩票排列3 :   7  0  7  ");
}
