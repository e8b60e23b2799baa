#include "machine.h"

namespace engine {

std::string ballText(int n)
{
    std::string text = std::to_string(n);
    if (n < 10)
        text.insert(text.begin(), '0');
    return text;
}

void Machine::start(const Game &game)
{
    game_ = &game;
    for (int n = 0; n < PoolSlots; ++n) {
        if (n < firstBall(game) || n > lastBall(game))
            // Never reached: the cursor stays within the game. (A temporary
            // string, as GCC 12 falsely warns of overlap on assigning a view.)
            slot(n) = std::string(DrawnMarker);
        else
            slot(n) = text(n);
    }
    cursor_ = game.firstCursor;
    onShow_ = -1;
    fresh_ = -1;
    lastTaken_ = -1;
    record_.clear();
    state_ = MachineState::Running;
}

std::string_view Machine::tick()
{
    if (state_ != MachineState::Running)
        return {};
    fresh_ = -1;

    // The digit machine shows first, then advances, and never skips.
    if (game_->digits) {
        fresh_ = onShow_ = cursor_;
        cursor_ = (cursor_ + 1) % game_->balls;
        return slot(fresh_);
    }

    // Advance 1, 2, ..., balls, 1, ... and step over drawn balls within the
    // same tick, so the display never shows one. A draw ends long before the
    // pool runs dry; the bound only keeps a dry pool from spinning.
    for (int step = 0; step < game_->balls; ++step) {
        cursor_ = cursor_ % game_->balls + 1;
        if (slot(cursor_) != DrawnMarker) {
            fresh_ = onShow_ = cursor_;
            return slot(fresh_);
        }
    }
    return {};
}

bool Machine::take()
{
    if (state_ != MachineState::Running || fresh_ < 0)
        return false;
    record_.append(slot(fresh_)).append(CellGap);
    if (!game_->digits)
        slot(fresh_) = std::string(DrawnMarker);
    lastTaken_ = fresh_;
    fresh_ = -1;
    if (complete())
        state_ = MachineState::Finished;
    return true;
}

void Machine::halt()
{
    state_ = MachineState::Halted;
    fresh_ = -1;
}

void Machine::clearDraw()
{
    record_.clear();
    lastTaken_ = -1;
}

bool Machine::complete() const { return game_ && record_.size() > static_cast<std::size_t>(fullLen(*game_)); }

std::string Machine::text(int n) const { return game_->digits ? std::to_string(n) : ballText(n); }

} // namespace engine
