#pragma once

#include "lotterypage.h"
#include "machinebinding.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;

// What the combination and permutation pages share: a list of games, one
// machine, and a log of saved draws. A draw remembers the game it was started
// for; picking another game while the machine runs restarts the draw for
// that game.
class GamePage : public LotteryPage
{
    Q_OBJECT

public:
    void halt() override;

protected:
    struct Controls {
        QGroupBox *games = nullptr;
        QPushButton *start = nullptr;
        MachineBinding::Controls machine;
        QPlainTextEdit *log = nullptr;
        QPushButton *save = nullptr;
        QPushButton *clear = nullptr;
    };

    GamePage(engine::DrawEngine &drawEngine, engine::MachineId id, QWidget *parent);
    // Binds the page's controls; the machine's timer is named `timerName`.
    void bind(const char *timerName, const Controls &controls);

    void gameClicked();
    void start();
    void tick() { machine->tick(); }
    void take() { machine->take(); }
    void save() { LotteryPage::save(controls.log, *machine); }
    void clearLog() { clear(controls.log); }

private:
    int selectedGame() const;

    const engine::MachineId machineId;
    Controls controls;
    MachineBinding *machine = nullptr;
    QButtonGroup *gameButtons = nullptr;
};
