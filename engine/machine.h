#pragma once

#include "games.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {

// "07" for 7, "23" for 23.
std::string ballText(int n);

inline constexpr std::string_view DrawnMarker = "0";
inline constexpr std::string_view CellGap = "  ";

// Where a machine is: never started, running, stopped by the take that
// completed its draw, or stopped by a change of page. Only a start runs it
// again.
enum class MachineState { Idle, Running, Finished, Halted };

// One drawing machine: its own pool, its own cursor and the record of its
// draw. Nothing here is shared with another machine, so no path through the
// program can put one machine's ball into another's draw or step a cursor
// outside its pool.
//
// There is no random-number generator. While the machine runs, each tick
// moves the cursor to the next ball still inside and puts it on show; a take
// takes whichever ball is on show at that moment, so chance comes from when
// the user presses. A take needs a fresh ball: one that a tick has shown and
// nobody has taken yet. A press before the first tick of a start, a second
// press within one tick, or a press after a halt takes nothing.
class Machine
{
public:
    // Refills the pool for `game`, resets the cursor, empties the draw and
    // runs the machine.
    void start(const Game &game);

    // Moves to the next ball still inside and returns its text; a machine
    // that is not running does not move and returns nothing.
    std::string_view tick();

    // Appends the fresh ball on show to the draw and marks it drawn (digits
    // are never marked). The take that completes the draw stops the machine.
    // Returns false, changing nothing, when there is no fresh ball.
    bool take();

    // Stops the machine, whatever its state; the draw keeps its cells.
    void halt();

    // Empties the draw without touching the machine (a red start empties the
    // blue draw).
    void clearDraw();

    MachineState state() const { return state_; }
    // The ball or digit that the last tick of this run put on show (a take
    // leaves it there), or -1 before the first tick.
    int onShow() const { return onShow_; }
    // The game the current draw was started for, or null before any start.
    const Game *game() const { return game_; }
    // The draw's cells in the order taken, as the result box shows them.
    const std::string &record() const { return record_; }
    // The number of the ball or digit taken last, or -1.
    int lastTaken() const { return lastTaken_; }
    // The draw holds all its picks; a halt after that keeps it complete.
    bool complete() const;
    // How ball or digit `n` of the current game reads: "07", or "7".
    std::string text(int n) const;

private:
    // Ball n's slot; n is within the game by construction.
    std::string &slot(int n) { return BallText[static_cast<std::size_t>(n)]; }

    const Game *game_ = nullptr;
    // Slot n holds ball n's text, or the drawn marker once it is taken.
    std::array<std::string, PoolSlots> BallText;
    int cursor_ = 0;
    int onShow_ = -1;
    int fresh_ = -1; // the ball on show and not yet taken
    int lastTaken_ = -1;
    MachineState state_ = MachineState::Idle;
    std::string record_;
};

} // namespace engine
