#pragma once

#include "drawengine.h"

#include <QObject>

class Announcer;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

// One machine on screen: its timer, its display, its draw button, its result
// box and, on the permutation page, the cover that hides the display while
// the machine is idle. It shows what the engine holds and nothing else: the
// display shows the ball on show, and the result box the engine's record of
// the draw, whatever else may have written to the box.
class MachineBinding : public QObject
{
    Q_OBJECT

public:
    struct Controls {
        QLabel *display = nullptr;
        QPushButton *draw = nullptr;
        QLineEdit *result = nullptr;
        QLabel *cover = nullptr;      // shows the placeholder over the display while idle
        bool displayFitsText = false; // the display resizes itself to its text
    };

    // `page` is the widget whose controls these are; the machine's timer is
    // named `timerName`.
    MachineBinding(engine::DrawEngine &engine, engine::MachineId id, const char *timerName,
                   const Controls &controls, QWidget *page);

    QTimer *timer() const { return timer_; }
    const engine::Machine &machine() const { return engine_.machine(id_); }
    bool canDraw() const;

    // Runs the machine for `game`; false, changing nothing, when the engine
    // refuses (the machine's page is not in view).
    bool start(int game = 0);
    void tick();
    // Takes the ball on show. Returns true when that take finished the draw.
    bool take();
    // Stops the machine and shows the placeholder; the draw keeps its cells.
    void halt();

    void focusDraw();
    // Shows the engine's record of the draw in the result box.
    void showRecord();

private:
    // What a screen reader reads once the display settles; the ticks in
    // between raise no accessibility event.
    void settle(const QString &shown);
    void announceTake(const QString &ball);
    void focusNextAfterDraw();

    engine::DrawEngine &engine_;
    const engine::MachineId id_;
    QWidget *const page_;
    QLabel *const display_;
    QPushButton *const draw_;
    QLineEdit *const result_;
    QLabel *const cover_;
    const bool displayFitsText_;
    QTimer *const timer_;
    Announcer *const announcer_;
};
