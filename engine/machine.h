#pragma once

#include "games.h"

#include <bitset>
#include <span>
#include <string>
#include <vector>

namespace engine {

// How ball or digit `n` of `game` reads: "07" for ball 7, "7" for digit 7.
std::string cellText(const Game &game, int n);

// `numbers` as cells in the order given, each followed by a two-space gap:
// "19  03  " or "7  0  7  ". Result boxes and saved lines are both made of
// these, so the two cannot drift apart.
std::string cellsText(const Game &game, std::span<const int> numbers);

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

    // Moves to the next ball still inside and returns it; a machine that is
    // not running does not move and returns -1.
    int tick();

    // Appends the fresh ball on show to the draw and marks it drawn (digits
    // are never marked). The take that completes the draw stops the machine.
    // Returns false, changing nothing, when there is no fresh ball.
    bool take();

    // Stops the machine, whatever its state; the draw keeps its balls.
    void halt();

    // Empties the draw without touching the machine or its pool (a red start
    // empties the blue draw).
    void clearDraw();

    MachineState state() const { return state_; }
    // The ball or digit that the last tick of this run put on show (a take
    // leaves it there), or -1 before the first tick.
    int onShow() const { return onShow_; }
    // The game the current draw was started for, or null before any start.
    const Game *game() const { return game_; }
    // The balls or digits of the draw in the order taken.
    std::span<const int> taken() const { return taken_; }
    // The draw as its result box shows it: its cells in the order taken.
    std::string resultText() const;
    // The number of the ball or digit taken last, or -1.
    int lastTaken() const { return taken_.empty() ? -1 : taken_.back(); }
    // The draw holds all its picks; a halt after that keeps it complete.
    bool complete() const { return game_ && taken_.size() == static_cast<std::size_t>(game_->picks); }
    // How ball or digit `n` of the current game reads: "07", or "7".
    std::string text(int n) const { return cellText(*game_, n); }
    // The draw as it stands has been saved: until a start, a take or
    // emptying the draw changes it.
    bool saved() const { return saved_; }
    void markSaved() { saved_ = true; }

private:
    const Game *game_ = nullptr;
    std::bitset<PoolSlots> drawn_; // by ball number; a ball not drawn is still inside
    std::vector<int> taken_;
    int onShow_ = -1;
    int fresh_ = -1; // the ball on show and not yet taken
    // After the two a tick copies it to, which it writes as one store, so the
    // next tick reads the cursor without waiting on that store.
    int cursor_ = 0;
    MachineState state_ = MachineState::Idle;
    bool saved_ = false;
};

} // namespace engine
