#include "drawengine.h"

#include <utility>

namespace engine {

namespace {

constexpr int index(Machine m) { return static_cast<int>(m); }

using FillFn = void (DrawEngine::*)();
constexpr std::array<FillFn, 4> combinationFills{
    &DrawEngine::Init357, &DrawEngine::Init297, &DrawEngine::Init225, &DrawEngine::Init367};

bool validGame(int game) { return game >= 0 && game < 4; }

// Two decimal digits of a ball cell; the result boxes hold nothing else.
std::int8_t parseBall(std::string_view text, std::size_t pos)
{
    int value = 0;
    for (std::size_t i = pos; i < pos + 2 && i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            value = value * 10 + (text[i] - '0');
    }
    return static_cast<std::int8_t>(value);
}

} // namespace

std::string ballText(int n)
{
    std::string text = std::to_string(n);
    if (n < 10)
        text.insert(text.begin(), '0');
    return text;
}

// Main pool slots 1..highest get ball texts, the slots above up to 36 the
// drawn marker, so a cursor bound to `highest` can never land on them.
void DrawEngine::fillPool(int highest)
{
    for (int n = 1; n <= 36; ++n)
        BallText[n] = n <= highest ? ballText(n) : std::string(DrawnMarker);
}

void DrawEngine::InitRed() { fillPool(33); }
void DrawEngine::Init357() { fillPool(35); }
void DrawEngine::Init297() { fillPool(29); }
void DrawEngine::Init225() { fillPool(22); }
void DrawEngine::Init367() { fillPool(36); }

void DrawEngine::InitBlue()
{
    for (int k = 1; k <= 16; ++k)
        BallText[BlueBase + k] = ballText(k);
}

void DrawEngine::InitArray()
{
    for (int d = 0; d <= 9; ++d)
        BallText[DigitBase + d] = std::to_string(d);
}

void DrawEngine::startRed()
{
    InitRed();
    State.RedIndex = 0;
    fresh_[index(Machine::Red)] = -1;
}

void DrawEngine::startBlue()
{
    InitBlue();
    State.BlueIndex = 8;
    fresh_[index(Machine::Blue)] = -1;
}

void DrawEngine::applyCombinationGame(int game)
{
    if (!validGame(game))
        return;
    const CombinationGame &g = combinationGames[game];
    State.BallMax = g.ballMax;
    State.FullLen = g.fullLen;
    State.PickCount = g.pickCount;
    (this->*combinationFills[game])();
}

void DrawEngine::applyPermutationGame(int game)
{
    if (validGame(game))
        State.ArrayLen = permutationFullLen[game];
}

void DrawEngine::startBall(int game)
{
    if (!validGame(game))
        return;
    State.BallIndex = 0;
    applyCombinationGame(game);
    ballGame_ = game;
    fresh_[index(Machine::Ball)] = -1;
}

void DrawEngine::startArray(int game)
{
    if (!validGame(game))
        return;
    State.BallIndex = 0;
    applyPermutationGame(game);
    InitArray();
    arrayGame_ = game;
    fresh_[index(Machine::Array)] = -1;
}

std::string_view DrawEngine::tick(Machine m)
{
    int &fresh = fresh_[index(m)];
    fresh = -1;

    // The digit machine shows first, then advances, and never skips.
    if (m == Machine::Array) {
        const int slot = DigitBase + State.BallIndex;
        State.BallIndex = static_cast<std::int8_t>((State.BallIndex + 1) % 10);
        fresh = slot;
        return BallText[slot];
    }

    std::int8_t *cursor = nullptr;
    int range = 0;
    int base = 0;
    switch (m) {
    case Machine::Red:
        cursor = &State.RedIndex;
        range = 33;
        break;
    case Machine::Blue:
        cursor = &State.BlueIndex;
        range = 16;
        base = BlueBase;
        break;
    default:
        cursor = &State.BallIndex;
        range = State.BallMax;
        break;
    }

    // Advance 1, 2, ..., range, 1, ... and skip drawn balls within the same
    // tick, so the display never shows one. A machine stops long before its
    // pool runs dry; the bound only keeps a dry pool from spinning forever.
    for (int step = 0; step < range; ++step) {
        int next = (*cursor + 1) % range;
        if (next == 0)
            next = range;
        *cursor = static_cast<std::int8_t>(next);
        if (BallText[base + next] != DrawnMarker) {
            fresh = base + next;
            return BallText[fresh];
        }
    }
    return {};
}

bool DrawEngine::take(Machine m, std::string &result)
{
    int &slot = fresh_[index(m)];
    if (slot < 0)
        return false;

    std::string cell = BallText[slot];
    cell.append(CellGap);
    if (m == Machine::Blue)
        result = std::move(cell);  // the blue box holds one cell
    else
        result += cell;
    if (m != Machine::Array)
        BallText[slot] = std::string(DrawnMarker);  // digits repeat freely
    slot = -1;
    return true;
}

bool DrawEngine::complete(Machine m, std::string_view result) const
{
    switch (m) {
    case Machine::Red:
        return result.size() > RedFullLen;
    case Machine::Blue:
        return !result.empty();
    case Machine::Ball:
        return result.size() > static_cast<std::size_t>(State.FullLen);
    case Machine::Array:
        return result.size() > static_cast<std::size_t>(State.ArrayLen);
    }
    return false;
}

void DrawEngine::halt(Machine m) { fresh_[index(m)] = -1; }

// Reads `count` cells at character 1, 5, 9, ... and bubble-sorts them.
std::string DrawEngine::sortedCells(std::string_view result, int count)
{
    auto &picked = State.Picked;
    for (int i = 0; i < count; ++i)
        picked[i] = parseBall(result, 4 * static_cast<std::size_t>(i));

    for (int pass = 1; pass <= count; ++pass) {
        for (int j = 0; j < count - pass; ++j) {
            if (picked[j] > picked[j + 1]) {
                State.SwapTemp = picked[j];
                picked[j] = picked[j + 1];
                picked[j + 1] = State.SwapTemp;
            }
        }
    }

    std::string cells;
    for (int i = 0; i < count; ++i)
        cells.append(ballText(picked[i])).append(CellGap);
    return cells;
}

std::optional<std::string> DrawEngine::doubleColourLine(std::string_view red, std::string_view blue)
{
    if (!complete(Machine::Red, red) || !complete(Machine::Blue, blue))
        return std::nullopt;
    return std::string(DoubleColourPrefix) + sortedCells(red, RedPicks) + "+" + std::string(blue);
}

// Judged by the game the draw was started for, not by whatever the list
// shows now, so a finished draw is never relabelled or cut.
std::optional<std::string> DrawEngine::combinationLine(std::string_view gameName,
                                                       std::string_view result)
{
    if (!validGame(ballGame_))
        return std::nullopt;
    const CombinationGame &g = combinationGames[ballGame_];
    if (result.size() <= static_cast<std::size_t>(g.fullLen))
        return std::nullopt;
    return std::string(gameName) + std::string(CombinationSeparator) + sortedCells(result, g.pickCount);
}

std::optional<std::string> DrawEngine::permutationLine(std::string_view gameName,
                                                       std::string_view result) const
{
    if (!validGame(arrayGame_) ||
        result.size() <= static_cast<std::size_t>(permutationFullLen[arrayGame_]))
        return std::nullopt;
    return std::string(gameName) + std::string(PermutationSeparator) + std::string(result);
}

} // namespace engine
