#pragma once

#include "games.h"
#include "machine.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The draw engine: the four machines, the page in view, and the lines that
// finished draws are saved as. The pages show what it holds and never read a
// widget back as data: a result box can be written by anything (a paste, an
// accessibility client, a future bug), the engine's record cannot.
//
// Only the machines of the page in view can run or take: a change of page
// halts every machine, and a start or take for a page that is not in view is
// refused, whichever control asked for it.

namespace engine {

// The pages of the window, each with its machines.
enum class Page { DoubleColour, Combination, Permutation };

// The page each machine is shown on.
constexpr Page pageOf(MachineId m)
{
    switch (m) {
    case MachineId::Red:
    case MachineId::Blue: return Page::DoubleColour;
    case MachineId::Combination: return Page::Combination;
    case MachineId::Permutation: break;
    }
    return Page::Permutation;
}

inline constexpr std::string_view DoubleColourPrefix = "福利彩票双色球： ";
inline constexpr std::string_view CombinationSeparator = " :  ";
inline constexpr std::string_view PermutationSeparator = " :   ";

class DrawEngine
{
public:
    const Machine &machine(MachineId m) const { return machines_[index(m)]; }

    // Runs `m` for game `game` of its table: refills its pool, resets its
    // cursor and empties its draw; a red start empties the blue draw too.
    // Refused when `m`'s page is not in view or there is no such game.
    bool start(MachineId m, int game = 0);

    int tick(MachineId m) { return machines_[index(m)].tick(); }

    // Takes the fresh ball on show; false, changing nothing, when there is
    // none or `m`'s page is not in view.
    bool take(MachineId m);

    // The change of page: halts red, blue, the combination machine and the
    // permutation machine, in that order. Draws keep their cells.
    void showPage(Page page);
    Page pageInView() const { return inView_; }
    // Whether `page`'s controls may act: only the page in view's do.
    bool inView(Page page) const { return inView_ == page; }

    // A draw has begun on `page`: its first machine (on the double-colour
    // page the red one) has been started at least once. From then on the
    // page's draws can be saved, or refused as unfinished.
    bool begun(Page page) const;

    // The line a page saves for its finished draw, or nothing while the draw
    // is unfinished. Ball lines list their balls in ascending order; the
    // permutation line keeps the digits in the order drawn.
    std::optional<std::string> line(Page page) const;

    // Saving `page`'s finished draw: its line, and whether this draw, as it
    // stands, had been saved before. Nothing, changing nothing, while the
    // draw is unfinished.
    struct Saved {
        std::string line;
        bool again;
        bool operator==(const Saved &) const = default;
    };
    std::optional<Saved> save(Page page);

private:
    static constexpr std::size_t index(MachineId m) { return static_cast<std::size_t>(m); }

    std::array<Machine, 4> machines_; // indexed by MachineId
    Page inView_ = Page::DoubleColour;
};

} // namespace engine
