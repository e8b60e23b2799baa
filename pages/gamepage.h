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
    void bind(const char *timerName, const Controls &widgets);

    void gameClicked();
    void start();
    void tick() { binding->tick(); }
    void take() { binding->take(); }
    void save() { LotteryPage::save(controls.log, *binding); }
    void clearLog() { clear(controls.log); }

private:
    int selectedGame() const;

    const engine::MachineId machineId;
    Controls controls;
    MachineBinding *binding = nullptr;
    QButtonGroup *gameButtons = nullptr;
};
