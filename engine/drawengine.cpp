/*
 * Gates four machines by page: start and take act only for the page in view, and changing page
 * halts them all. A finished draw becomes a line of text built from the machines' own records, and
 * save() returns that line while marking the machines behind it as saved. Completeness is judged
 * by line() alone, so save() calls it before touching a mark.
 */
#include "drawengine.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {

// A ball draw's cells in ascending order; the result box keeps the drawn one.
std::string ascendingCells(const Machine &m)
{
    // Sorts a copy, so the machine keeps the order taken: 19 then 3 gives "03  19  ".
    std::vector<int> balls(m.taken().begin(), m.taken().end());
    std::ranges::sort(balls);
    return cellsText(*m.game(), balls);
}

} // namespace

bool DrawEngine::start(MachineId m, int game)
{
    const auto list = games(m);
    if (!inView(pageOf(m)) || game < 0 || static_cast<std::size_t>(game) >= list.size())
        return false;
    machines_[index(m)].start(list[static_cast<std::size_t>(game)]);
    // Blue keeps its state: if its one take had finished it, it needs its own start before the
    // page can be saved again.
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

std::optional<DrawEngine::Saved> DrawEngine::save(Page page)
{
    std::optional<std::string> saved = line(page);
    if (!saved)
        return std::nullopt;
    // Each mark is read before it is set. On the double-colour page both must be set already, so a
    // new blue draw beside a saved red one gives false.
    bool again = true;
    for (const MachineId id :
         {MachineId::Red, MachineId::Blue, MachineId::Combination, MachineId::Permutation}) {
        Machine &m = machines_[index(id)];
        if (pageOf(id) == page) {
            again = again && m.saved();
            m.markSaved();
        }
    }
    return Saved{std::move(*saved), again};
}

bool DrawEngine::begun(Page page) const
{
    switch (page) {
    case Page::DoubleColour: return machine(MachineId::Red).game() != nullptr;
    case Page::Combination: return machine(MachineId::Combination).game() != nullptr;
    case Page::Permutation: break;
    }
    return machine(MachineId::Permutation).game() != nullptr;
}

std::optional<std::string> DrawEngine::line(Page page) const
{
    switch (page) {
    case Page::DoubleColour: {
        const Machine &red = machine(MachineId::Red);
        const Machine &blue = machine(MachineId::Blue);
        if (!red.complete() || !blue.complete())
            return std::nullopt;
        // The red cells end in their two-space gap, so the join reads like "19  +07  ".
        return std::string(DoubleColourPrefix) + ascendingCells(red) + "+" + blue.resultText();
    }
    case Page::Combination: {
        const Machine &ball = machine(MachineId::Combination);
        if (!ball.complete())
            return std::nullopt;
        return std::string(ball.game()->name) + std::string(CombinationSeparator) + ascendingCells(ball);
    }
    case Page::Permutation: {
        const Machine &permutation = machine(MachineId::Permutation);
        if (!permutation.complete())
            return std::nullopt;
        return std::string(permutation.game()->name) + std::string(PermutationSeparator)
               + permutation.resultText();
    }
    }
    return std::nullopt;
}

} // namespace engine
