#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The draw engine: the texts of every machine's balls, the draw state, the
// fills, the machines' ticks and takes, completion and the saved lines.
//
// There is no random-number generator anywhere. A running machine steps its
// cursor through the balls still inside it, one ball per tick, and a take
// picks whichever ball the machine is showing at that moment; chance comes
// from when the user presses the button. The engine also knows whether the
// ball on show is fresh (shown by a tick and not yet taken), so a press that
// comes before the first tick of a start, or twice within one tick, takes
// nothing.

namespace engine {

enum class Machine { Red, Blue, Ball, Array };

// Signed bytes, as the saved lines' sort compares them.
struct DrawState {
    std::int8_t SwapTemp = 0;
    std::array<std::int8_t, 7> Picked{};  // Picked[1..7], stored from index 0
    std::int8_t RedIndex = 0;
    std::int8_t BlueIndex = 0;
    std::int8_t BallIndex = 0;  // shared by the combination and digit machines
    std::int8_t BallMax = 0;
    std::int8_t FullLen = 0;    // completion length of the combination page
    std::int8_t PickCount = 0;
    std::int8_t ArrayLen = 0;   // completion length of the permutation page
};

struct CombinationGame {
    std::int8_t ballMax;
    std::int8_t fullLen;
    std::int8_t pickCount;
};

// In the order of the combination page's game list.
inline constexpr std::array<CombinationGame, 4> combinationGames{{
    {35, 24, 7},  // 35 选 7
    {29, 24, 7},  // 29 选 7
    {22, 16, 5},  // 22 选 5
    {36, 24, 7},  // 36 选 7
}};

// Completion length of each permutation game, in list order: a draw is
// complete once its text is longer, so with 3, 5, 3 and 7 digit cells.
inline constexpr std::array<std::int8_t, 4> permutationFullLen{8, 14, 8, 20};

inline constexpr char DrawnMarker[] = "0";
inline constexpr std::string_view CellGap = "  ";
inline constexpr int RedPicks = 6;
inline constexpr int RedFullLen = 20;
inline constexpr std::string_view DoubleColourPrefix = "福利彩票双色球： ";
inline constexpr std::string_view CombinationSeparator = " :  ";
inline constexpr std::string_view PermutationSeparator = " :   ";

// Slot layout of BallText.
inline constexpr int BlueBase = 37;   // blue ball k in slot 37 + k
inline constexpr int DigitBase = 54;  // digit d in slot 54 + d

// "07" for 7, "23" for 23.
std::string ballText(int n);

class DrawEngine {
public:
    std::array<std::string, 64> BallText;
    DrawState State;

    // Fills: each writes its pool's slots and nothing else.
    void InitRed();
    void InitBlue();
    void Init357();
    void Init297();
    void Init225();
    void Init367();
    void InitArray();

    // Starts: fill the pool, reset the cursor, nothing fresh on show.
    void startRed();
    void startBlue();
    void startBall(int game);
    void startArray(int game);

    // Selecting a game in a list applies it at once; indices outside the
    // table do nothing.
    void applyCombinationGame(int game);
    void applyPermutationGame(int game);

    // One timer tick: moves the machine on and returns the text it now shows.
    std::string_view tick(Machine m);

    // Takes the ball on show into the result text. Returns false, changing
    // nothing, when no fresh ball is on show.
    bool take(Machine m, std::string &result);

    // Whether a result text is a finished draw for the running game.
    bool complete(Machine m, std::string_view result) const;

    // A halted machine shows its placeholder, so nothing is there to take.
    void halt(Machine m);

    // The game each page's current draw was started for, or -1.
    int ballGame() const { return ballGame_; }
    int arrayGame() const { return arrayGame_; }

    // Saved lines; nullopt when the draw is not finished. Ball lines carry
    // their balls in ascending order, the permutation line keeps the order
    // drawn.
    std::optional<std::string> doubleColourLine(std::string_view red, std::string_view blue);
    std::optional<std::string> combinationLine(std::string_view gameName, std::string_view result);
    std::optional<std::string> permutationLine(std::string_view gameName,
                                               std::string_view result) const;

private:
    void fillPool(int highest);
    std::string sortedCells(std::string_view result, int count);

    std::array<int, 4> fresh_{-1, -1, -1, -1};  // slot on show and not yet taken
    int ballGame_ = -1;
    int arrayGame_ = -1;
};

} // namespace engine
