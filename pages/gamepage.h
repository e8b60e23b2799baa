#pragma once

#include "lotterypage.h"
#include "machinebinding.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QTimer;

// What the combination and permutation pages share: a list of games, one
// machine, and a log of saved draws. A draw belongs to the game it was
// started for: picking another game in the list changes nothing until the
// next start, so browsing the list with the arrow keys loses no ball.
class GamePage : public LotteryPage
{
    Q_OBJECT

public:
    void showMachines() override;

protected:
    struct Controls {
        QGroupBox *games = nullptr;
        MachineBinding::Controls machine;
        QPlainTextEdit *log = nullptr;
        QPushButton *save = nullptr;
    };

    GamePage(engine::DrawEngine &drawEngine, engine::MachineId id, QWidget *parent);
    // Binds the page's controls to the machine, whose timer is named
    // `timerName`, and lists the games.
    void bind(const char *timerName, const Controls &controls);
    QButtonGroup *gameButtons() const { return gameButtons_; }
    QTimer *timer() const { return binding_->timer(); }

    // What the page's handlers do.
    void pick(int game) { picked_ = game; }
    void start();
    void tick() { binding_->tick(); }
    void take();
    void save() { LotteryPage::save(controls_.log, *binding_); }
    void clearLog() { clear(controls_.log); }

private:
    const engine::MachineId machineId_;
    Controls controls_;
    MachineBinding *binding_ = nullptr;
    QButtonGroup *gameButtons_ = nullptr;
    int picked_ = -1; // none until the user picks
};
