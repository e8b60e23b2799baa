#pragma once

#include <array>
#include <span>
#include <string_view>

// Every game the program draws, one table per machine, in the order of the
// pages' game lists. Pages, tests, benches and tools read these tables; the
// numbers are written nowhere else.

namespace engine {

enum class MachineId { Red, Blue, Combination, Permutation };

struct Game {
    std::string_view name; // as the page's game list shows it; empty for the double-colour machines
    int balls;             // balls 1..balls inside; the permutation machine: digits 0..balls-1
    int picks;             // takes in a complete draw
    int intervalMs;        // one tick every intervalMs
    int firstCursor;       // the cursor after a start
    bool digits;           // digits are never used up, so a row may repeat them
};

inline constexpr std::array<Game, 1> redGames{{{"", 33, 6, 10, 0, false}}};
inline constexpr std::array<Game, 1> blueGames{{{"", 16, 1, 10, 8, false}}};
inline constexpr std::array<Game, 4> combinationGames{{
    {"福利彩票35选7", 35, 7, 8, 0, false},
    {"体育彩票29选7", 29, 7, 8, 0, false},
    {"体/福彩票22选5", 22, 5, 8, 0, false},
    {"体育彩票36选7", 36, 7, 8, 0, false},
}};
inline constexpr std::array<Game, 4> permutationGames{{
    {"体育彩票排列3", 10, 3, 10, 0, true},
    {"体育彩票排列5", 10, 5, 10, 0, true},
    {"福利彩票3D", 10, 3, 10, 0, true},
    {"体育彩票七星彩", 10, 7, 10, 0, true},
}};

constexpr std::span<const Game> games(MachineId m)
{
    switch (m) {
    case MachineId::Red: return redGames;
    case MachineId::Blue: return blueGames;
    case MachineId::Combination: return combinationGames;
    case MachineId::Permutation: return permutationGames;
    }
    return {};
}

constexpr int firstBall(const Game &g) { return g.digits ? 0 : 1; }
constexpr int lastBall(const Game &g) { return g.digits ? g.balls - 1 : g.balls; }

// A machine's pool marks its drawn balls by number.
inline constexpr int PoolSlots = 37;

namespace checks {
constexpr bool fits(std::span<const Game> list)
{
    for (const Game &g : list) {
        if (lastBall(g) >= PoolSlots || g.picks < 1 || g.picks >= g.balls || g.firstCursor < 0
            || g.firstCursor > lastBall(g) || g.intervalMs <= 0)
            return false;
    }
    return true;
}
} // namespace checks

static_assert(checks::fits(redGames) && checks::fits(blueGames) && checks::fits(combinationGames)
              && checks::fits(permutationGames));

} // namespace engine
