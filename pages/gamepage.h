#pragma once

#include "drawengine.h"

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// What the combination and permutation pages share: a list of games, one
// machine with its display, a result box and a log of saved draws. A draw
// remembers the game it was started for; picking another game while the
// machine runs restarts the draw for that game.
class GamePage : public QWidget
{
    Q_OBJECT

public:
    // Stops the machine and shows its placeholder; keeps every result.
    void halt();

protected:
    struct Controls {
        QGroupBox *games;
        QLabel *display;
        QLabel *placeholder;  // covers the display while the machine is idle
        QPushButton *start;
        QPushButton *draw;
        QLineEdit *result;
        QPlainTextEdit *log;
        QPushButton *save;
        QPushButton *clear;
    };

    GamePage(engine::DrawEngine &engine, engine::Machine machine, const char *timerName,
             int intervalMs, QWidget *parent);
    void bind(const Controls &controls);

    void gameClicked();
    void start();
    void tick();
    void take();
    void save();
    void clearLog();

    QTimer *const timer;

private:
    int selectedGame() const;
    void startEngine(int game);

    engine::DrawEngine &engine;
    const engine::Machine machine;
    Controls c{};
    QButtonGroup *gameButtons = nullptr;
};
