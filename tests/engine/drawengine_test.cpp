// The machines step through the balls still inside them, a take takes only a
// fresh ball on show, draws complete at their game's length, and saved lines
// come out sorted (ball games) or in drawn order (digits).
#include "drawengine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using engine::DrawEngine;
using engine::Machine;

namespace {

std::vector<std::string> ticks(DrawEngine &e, Machine m, int count)
{
    std::vector<std::string> shown;
    for (int i = 0; i < count; ++i)
        shown.emplace_back(e.tick(m));
    return shown;
}

// Ticks until `text` is on show, then takes it.
void takeBall(DrawEngine &e, Machine m, const std::string &text, std::string &result)
{
    for (int i = 0; i < 40; ++i) {
        if (e.tick(m) == text) {
            ASSERT_TRUE(e.take(m, result));
            return;
        }
    }
    FAIL() << text << " never came round";
}

std::string drawAll(DrawEngine &e, Machine m, const std::vector<std::string> &balls)
{
    std::string result;
    for (const auto &b : balls)
        takeBall(e, m, b, result);
    return result;
}

} // namespace

TEST(BallText, PadsBelowTen)
{
    EXPECT_EQ(engine::ballText(1), "01");
    EXPECT_EQ(engine::ballText(9), "09");
    EXPECT_EQ(engine::ballText(10), "10");
    EXPECT_EQ(engine::ballText(36), "36");
}

TEST(Fills, WriteTheirSlotsOnly)
{
    DrawEngine e;
    e.InitRed();
    EXPECT_EQ(e.BallText[1], "01");
    EXPECT_EQ(e.BallText[33], "33");
    EXPECT_EQ(e.BallText[34], "0");
    EXPECT_EQ(e.BallText[36], "0");
    EXPECT_EQ(e.BallText[0], "");
    EXPECT_EQ(e.BallText[38], "");

    e.InitBlue();
    EXPECT_EQ(e.BallText[38], "01");
    EXPECT_EQ(e.BallText[53], "16");
    EXPECT_EQ(e.BallText[37], "");

    e.InitArray();
    EXPECT_EQ(e.BallText[54], "0");
    EXPECT_EQ(e.BallText[63], "9");

    e.Init225();
    EXPECT_EQ(e.BallText[22], "22");
    EXPECT_EQ(e.BallText[23], "0");
    e.Init367();
    EXPECT_EQ(e.BallText[36], "36");
    EXPECT_EQ(e.BallText[38], "01");  // the blue pool is untouched
}

TEST(RedMachine, CyclesThroughAllBallsInOrder)
{
    DrawEngine e;
    e.startRed();
    auto shown = ticks(e, Machine::Red, 34);
    EXPECT_EQ(shown.front(), "01");
    EXPECT_EQ(shown[32], "33");
    EXPECT_EQ(shown[33], "01");
}

TEST(BlueMachine, StartsAtNineAndWraps)
{
    DrawEngine e;
    e.startBlue();
    auto shown = ticks(e, Machine::Blue, 9);
    EXPECT_EQ(shown[0], "09");
    EXPECT_EQ(shown[7], "16");
    EXPECT_EQ(shown[8], "01");
}

struct SkipCase {
    const char *name;
    std::vector<std::string> drawn;
    std::string from;
    std::string next;
};

void PrintTo(const SkipCase &c, std::ostream *os) { *os << c.name; }

class RedSkips : public testing::TestWithParam<SkipCase> {};

TEST_P(RedSkips, DrawnBallsAreSteppedOverWithinOneTick)
{
    const SkipCase &c = GetParam();
    DrawEngine e;
    e.startRed();
    drawAll(e, Machine::Red, c.drawn);
    for (int i = 0; i < 40 && e.tick(Machine::Red) != c.from; ++i) {}
    EXPECT_EQ(e.tick(Machine::Red), c.next);
}

INSTANTIATE_TEST_SUITE_P(Cases, RedSkips,
    testing::Values(SkipCase{"middle", {"05"}, "04", "06"},
                    SkipCase{"last", {"33"}, "32", "01"},
                    SkipCase{"lastAndFirst", {"33", "01"}, "32", "02"}),
    [](const auto &info) { return info.param.name; });

TEST(CombinationMachine, EachGameStaysInItsRangeAndWraps)
{
    for (int game = 0; game < 4; ++game) {
        SCOPED_TRACE(game);
        DrawEngine e;
        e.startBall(game);
        const int max = engine::combinationGames[game].ballMax;
        auto shown = ticks(e, Machine::Ball, max + 1);
        EXPECT_EQ(shown.front(), "01");
        EXPECT_EQ(shown[max - 1], engine::ballText(max));
        EXPECT_EQ(shown[max], "01");
    }
}

TEST(DigitMachine, ShowsZeroFirstAndRepeatsFreely)
{
    DrawEngine e;
    e.startArray(0);
    std::string row;
    for (int i = 0; i < 3; ++i) {
        takeBall(e, Machine::Array, "0", row);
    }
    EXPECT_EQ(row, "0  0  0  ");
    EXPECT_TRUE(e.complete(Machine::Array, row));

    e.startArray(0);
    EXPECT_EQ(ticks(e, Machine::Array, 11),
              (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}));
}

TEST(Take, RefusedWithoutAFreshBallOnShow)
{
    DrawEngine e;
    for (Machine m : {Machine::Red, Machine::Blue, Machine::Ball, Machine::Array}) {
        SCOPED_TRACE(static_cast<int>(m));
        e.startRed();
        e.startBlue();
        e.startBall(0);
        e.startArray(0);
        std::string result = "keep";
        EXPECT_FALSE(e.take(m, result)) << "before the first tick";
        EXPECT_EQ(result, "keep");

        e.tick(m);
        result.clear();
        EXPECT_TRUE(e.take(m, result));
        const std::string once = result;
        EXPECT_FALSE(e.take(m, result)) << "twice within one tick";
        EXPECT_EQ(result, once);

        e.tick(m);
        e.halt(m);
        EXPECT_FALSE(e.take(m, result)) << "after a halt";
        EXPECT_EQ(result, once);
    }
}

TEST(Take, NeverTakesABallTwiceInOneDraw)
{
    DrawEngine e;
    e.startBall(3);
    std::string result;
    std::set<std::string> seen;
    // Press on every third tick: a pattern that would hit a ball again if
    // drawn balls stayed in the cycle.
    while (!e.complete(Machine::Ball, result)) {
        e.tick(Machine::Ball);
        e.tick(Machine::Ball);
        e.tick(Machine::Ball);
        ASSERT_TRUE(e.take(Machine::Ball, result));
        EXPECT_TRUE(seen.insert(result.substr(result.size() - 4, 2)).second) << result;
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST(Take, BlueKeepsOnlyTheLastBall)
{
    DrawEngine e;
    e.startBlue();
    std::string blue;
    takeBall(e, Machine::Blue, "12", blue);
    e.startBlue();
    takeBall(e, Machine::Blue, "03", blue);
    EXPECT_EQ(blue, "03  ");
}

struct CompletionCase {
    const char *name;
    Machine machine;
    int game;
    int takesToComplete;
};

void PrintTo(const CompletionCase &c, std::ostream *os) { *os << c.name; }

class Completion : public testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, CompletesWithTheLastCellAndNotBefore)
{
    const CompletionCase &c = GetParam();
    DrawEngine e;
    if (c.machine == Machine::Red)
        e.startRed();
    else if (c.machine == Machine::Ball)
        e.startBall(c.game);
    else
        e.startArray(c.game);

    std::string result;
    for (int i = 1; i <= c.takesToComplete; ++i) {
        EXPECT_FALSE(e.complete(c.machine, result)) << "after " << i - 1 << " takes";
        e.tick(c.machine);
        ASSERT_TRUE(e.take(c.machine, result));
    }
    EXPECT_TRUE(e.complete(c.machine, result));
}

INSTANTIATE_TEST_SUITE_P(Games, Completion,
    testing::Values(CompletionCase{"red", Machine::Red, 0, 6},
                    CompletionCase{"c35of7", Machine::Ball, 0, 7},
                    CompletionCase{"c29of7", Machine::Ball, 1, 7},
                    CompletionCase{"c22of5", Machine::Ball, 2, 5},
                    CompletionCase{"c36of7", Machine::Ball, 3, 7},
                    CompletionCase{"pailie3", Machine::Array, 0, 3},
                    CompletionCase{"pailie5", Machine::Array, 1, 5},
                    CompletionCase{"fc3d", Machine::Array, 2, 3},
                    CompletionCase{"qixingcai", Machine::Array, 3, 7}),
    [](const auto &info) { return info.param.name; });

TEST(Completion, EachPageKeepsItsOwnLength)
{
    DrawEngine e;
    e.startArray(0);               // three digits
    e.applyCombinationGame(0);     // a seven-ball game on the other page
    std::string row;
    for (int i = 0; i < 3; ++i) {
        e.tick(Machine::Array);
        e.take(Machine::Array, row);
    }
    EXPECT_TRUE(e.complete(Machine::Array, row));
    EXPECT_TRUE(e.permutationLine("体育彩票排列3", row).has_value());
}

TEST(SaveLine, DoubleColourSortsTheRedsAndKeepsTheBlueCell)
{
    DrawEngine e;
    e.startRed();
    e.startBlue();
    const std::string red = drawAll(e, Machine::Red, {"19", "03", "31", "07", "25", "12"});
    const std::string blue = drawAll(e, Machine::Blue, {"09"});
    EXPECT_EQ(red, "19  03  31  07  25  12  ");
    EXPECT_EQ(e.doubleColourLine(red, blue),
              "福利彩票双色球： 03  07  12  19  25  31  +09  ");
}

TEST(SaveLine, SortsReversedAndShuffledReds)
{
    DrawEngine e;
    EXPECT_EQ(e.doubleColourLine("31  02  17  09  24  11  ", "16  "),
              "福利彩票双色球： 02  09  11  17  24  31  +16  ");
    EXPECT_EQ(e.doubleColourLine("33  32  31  30  29  28  ", "01  "),
              "福利彩票双色球： 28  29  30  31  32  33  +01  ");
}

TEST(SaveLine, RefusesUnfinishedDraws)
{
    DrawEngine e;
    EXPECT_FALSE(e.doubleColourLine("01  02  03  04  05  ", "06  "));
    EXPECT_FALSE(e.doubleColourLine("01  02  03  04  05  06  ", ""));
    EXPECT_FALSE(e.combinationLine("福利彩票35选7", "01  02  03  04  05  06  07  "))
        << "no draw started";
    e.startBall(2);
    EXPECT_FALSE(e.combinationLine("体/福彩票22选5", "01  02  03  04  "));
    e.startArray(3);
    EXPECT_FALSE(e.permutationLine("体育彩票七星彩", "1  2  3  4  5  6  "));
}

TEST(SaveLine, CombinationKeepsTheGameItWasDrawnFor)
{
    DrawEngine e;
    e.startBall(2);
    const std::string result = drawAll(e, Machine::Ball, {"22", "05", "17", "01", "09"});
    ASSERT_TRUE(e.complete(Machine::Ball, result));

    e.applyCombinationGame(0);  // the user picks 35 选 7 afterwards
    EXPECT_EQ(e.combinationLine("体/福彩票22选5", result),
              "体/福彩票22选5 :  01  05  09  17  22  ");
}

TEST(SaveLine, PermutationKeepsTheDrawnOrder)
{
    DrawEngine e;
    e.startArray(0);
    const std::string row = drawAll(e, Machine::Array, {"7", "0", "7"});
    EXPECT_EQ(e.permutationLine("体育彩票排列3", row), "体育彩票排列3 :   7  0  7  ");
}
