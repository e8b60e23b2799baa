#include "drawengine.h"

#include <cstdint>

namespace engine {

namespace {

// The saved lines' sort works on signed bytes, as the rules compare them;
// each sort has its own.
struct DrawState {
    std::int8_t SwapTemp = 0;
    std::array<std::int8_t, 7> Picked{}; // Picked[1..7], stored from index 0
};

// Two decimal digits of a ball cell. The record holds nothing else, but a
// stray character reads as nothing rather than as garbage.
std::int8_t parseBall(std::string_view text, std::size_t pos)
{
    int value = 0;
    for (std::size_t i = pos; i < pos + 2 && i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            value = value * 10 + (text[i] - '0');
    }
    return static_cast<std::int8_t>(value);
}

// Reads `count` cells at characters 1, 5, 9, ... and bubble-sorts them.
std::string sortedCells(const std::string &record, std::size_t count)
{
    DrawState state;
    auto &picked = state.Picked;
    for (std::size_t i = 0; i < count; ++i)
        picked[i] = parseBall(record, 4 * i);

    for (std::size_t pass = 1; pass <= count; ++pass) {
        for (std::size_t j = 0; j < count - pass; ++j) {
            if (picked[j] > picked[j + 1]) {
                state.SwapTemp = picked[j];
                picked[j] = picked[j + 1];
                picked[j + 1] = state.SwapTemp;
            }
        }
    }

    std::string cells;
    for (std::size_t i = 0; i < count; ++i)
        cells.append(ballText(picked[i])).append(CellGap);
    return cells;
}

} // namespace

bool DrawEngine::start(MachineId m, int game)
{
    const auto list = games(m);
    if (!inView(pageOf(m)) || game < 0 || static_cast<std::size_t>(game) >= list.size())
        return false;
    machines_[index(m)].start(list[static_cast<std::size_t>(game)]);
    if (m == MachineId::Red)
        machines_[index(MachineId::Blue)].clearDraw();
    return true;
}

bool DrawEngine::take(MachineId m) { return inView(pageOf(m)) && machines_[index(m)].take(); }

void DrawEngine::showPage(Page page)
{
    for (Machine &m : machines_)
        m.halt();
    inView_ = page;
}

bool DrawEngine::begun(Page page) const
{
    switch (page) {
    case Page::DoubleColour: return machine(MachineId::Red).game() != nullptr;
    case Page::Combination: return machine(MachineId::Combination).game() != nullptr;
    case Page::Permutation: break;
    }
    return machine(MachineId::Digit).game() != nullptr;
}

std::optional<std::string> DrawEngine::line(Page page) const
{
    switch (page) {
    case Page::DoubleColour: {
        const Machine &red = machine(MachineId::Red);
        const Machine &blue = machine(MachineId::Blue);
        if (!red.complete() || !blue.complete())
            return std::nullopt;
        return std::string(DoubleColourPrefix) + sortedCells(red.record(), std::size_t(red.game()->picks))
               + "+" + blue.record();
    }
    case Page::Combination: {
        const Machine &ball = machine(MachineId::Combination);
        if (!ball.complete())
            return std::nullopt;
        return std::string(ball.game()->name) + std::string(CombinationSeparator)
               + sortedCells(ball.record(), std::size_t(ball.game()->picks));
    }
    case Page::Permutation: {
        const Machine &digits = machine(MachineId::Digit);
        if (!digits.complete())
            return std::nullopt;
        return std::string(digits.game()->name) + std::string(PermutationSeparator) + digits.record();
    }
    }
    return std::nullopt;
}

} // namespace engine
