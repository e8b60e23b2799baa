#include "machine.h"

namespace engine {

std::string cellText(const Game &game, int n)
{
    std::string text = std::to_string(n);
    if (!game.digits && n < 10)
        text.insert(text.begin(), '0');
    return text;
}

std::string cellsText(const Game &game, std::span<const int> numbers)
{
    std::string text;
    for (const int n : numbers)
        text.append(cellText(game, n)).append("  ");
    return text;
}

void Machine::start(const Game &game)
{
    game_ = &game;
    drawn_.reset();
    taken_.clear();
    cursor_ = game.firstCursor;
    onShow_ = -1;
    fresh_ = -1;
    state_ = MachineState::Running;
    saved_ = false;
}

int Machine::tick()
{
    if (state_ != MachineState::Running)
        return -1;
    fresh_ = -1;

    // The permutation machine shows first, then advances, and never skips.
    if (game_->digits) {
        fresh_ = onShow_ = cursor_;
        cursor_ = (cursor_ + 1) % game_->balls;
        return fresh_;
    }

    // Advance 1, 2, ..., balls, 1, ... and step over drawn balls within the
    // same tick, so the display never shows one. A draw ends long before the
    // pool runs dry; the bound only keeps a dry pool from spinning.
    for (int step = 0; step < game_->balls; ++step) {
        cursor_ = cursor_ % game_->balls + 1;
        if (!drawn_[static_cast<std::size_t>(cursor_)]) {
            fresh_ = onShow_ = cursor_;
            return fresh_;
        }
    }
    return -1;
}

bool Machine::take()
{
    if (state_ != MachineState::Running || fresh_ < 0)
        return false;
    taken_.push_back(fresh_);
    saved_ = false;
    if (!game_->digits)
        drawn_.set(static_cast<std::size_t>(fresh_));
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
    taken_.clear();
    saved_ = false;
}

std::string Machine::resultText() const { return game_ ? cellsText(*game_, taken_) : std::string(); }

} // namespace engine
