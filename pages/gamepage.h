#pragma once

#include "lotterypage.h"
#include "machinebinding.h"

class LogBox;
class QButtonGroup;
class QGroupBox;
class QPushButton;

// The combination page (7 of 35, 7 of 29, 5 of 22 or 7 of 36 distinct balls,
// saved in ascending order) and the permutation page (a row of 3, 5 or 7
// digits, repeats allowed, saved in the order drawn) alike: a list of games,
// one machine, and a log of saved draws. Their forms differ in geometry
// alone, and each is bound through the same table of its controls. A draw
// belongs to the game it was
// started for: picking another game in the list changes nothing until the
// next start, so browsing the list with the arrow keys loses no ball. While
// a draw of another game than the one picked is under way, the machine's
// title names the draw's game, and a screen reader is told.
class GamePage : public LotteryPage
{
    Q_OBJECT

public:
    static GamePage *combination(engine::DrawEngine &drawEngine, QWidget *parent);
    static GamePage *permutation(engine::DrawEngine &drawEngine, QWidget *parent);

private:
    // What a page's form holds; the pages differ in nothing else.
    struct Controls {
        // The list, filled with one item per game of the machine's table,
        // `itemSpacing` pixels apart; each item is named after the list
        // ("combinationGames": "combinationGame0", ...).
        QGroupBox *games = nullptr;
        int itemSpacing = 0;
        QGroupBox *machineBox = nullptr; // titled 摇奖机
        QPushButton *start = nullptr;
        MachineBinding::Controls machine;
        LogBox *log = nullptr;
        QPushButton *save = nullptr;
        QPushButton *clear = nullptr;
    };

    GamePage(engine::DrawEngine &drawEngine, engine::MachineId id, QWidget *parent);
    // Binds the page's controls to the machine, whose timer is named
    // `timerName`, and lists the games.
    void bind(const char *timerName, const Controls &controls);
    void listGames();
    void pick(int game);
    void start();

    QList<MachineBinding *> machines() const override { return {binding_}; }
    // The game of the draw under way, when it is not the one picked.
    const engine::Game *otherGameDrawn() const;
    void showPageControls() override;

    const engine::MachineId machineId_;
    Controls controls_;
    MachineBinding *binding_ = nullptr;
    int picked_ = -1; // none until the user picks
};
