#pragma once

#include "drawengine.h"

#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class Announcer;
class BallDisplay;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

// One machine on screen: its timer, its display, its draw button, its result
// box and, on the permutation page, the cover that hides the display while
// the machine is idle. Every handler asks the engine, then show() makes the
// widgets show the machine's state; nothing is read back from a widget.
class MachineBinding : public QObject
{
    Q_OBJECT

public:
    struct Controls {
        BallDisplay *display = nullptr;
        QPushButton *draw = nullptr;
        QLineEdit *result = nullptr;
        BallDisplay *cover = nullptr; // shows the placeholder over the display while idle
        bool displayFitsText = false; // the display resizes itself to its text
        QString label = {};           // the machine's name where a page has two ("红球")
        QString name;                 // the draw's name, as a screen reader says its result box
    };
    // Where the focus goes when the take that finishes the draw disables the
    // draw button: never a control whose press would empty a result box, so
    // one more key press cannot throw the draw away.
    using FocusAfterDraw = std::function<QWidget *()>;

    // The machine's timer is named `timerName`; what a take says goes out
    // through `announcer`.
    MachineBinding(engine::DrawEngine &drawEngine, engine::MachineId id, const char *timerName,
                   Controls controls, FocusAfterDraw focusAfterDraw, Announcer *announcer, QObject *parent);

    engine::MachineId id() const { return id_; }
    QTimer *timer() const { return timer_; }
    const engine::Machine &machine() const { return engine_.machine(id_); }
    // The draw so far as a screen reader says it: the result's name, then
    // the balls in the order taken.
    QString spokenDraw() const;
    const QString &label() const { return controls_.label; }
    // The balls of the draw, "01 02", unless it is empty or saved as it
    // stands: what emptying it would lose.
    QString unsavedBalls() const;
    // What a screen reader is told of a draw that a change of page halted
    // unfinished, the first time it is asked after the halt; empty after
    // that, and for any other draw.
    QString haltNotice();

    // Runs the machine for `game` and gives its draw button the focus;
    // false, changing nothing, when the engine refuses. The page shows the
    // new state after a start or a take.
    bool start(int game = 0);
    void tick();
    // Takes the ball on show, if the engine lets it; the take that finishes
    // the draw moves the focus on.
    void take();
    void focusDraw();
    // Where the focus was last on the draw button, which a halt has
    // disabled, the result box takes it: it shows the draw, and a press
    // there loses nothing. False if the focus was last elsewhere.
    bool focusResultInsteadOf(const QWidget *lastFocus);

    // Makes the timer, display and cover, draw button and result box show
    // the machine's state in the engine, whatever that state is.
    void show();

private:
    void showBall(const QString &ball);
    // A screen reader says each ball as it is taken, and with the take that
    // finishes the draw the whole draw.
    void announceTake();

    engine::DrawEngine &engine_;
    const engine::MachineId id_;
    const Controls controls_;
    const FocusAfterDraw focusAfterDraw_;
    Announcer *const announcer_;
    QTimer *const timer_;
    int starts_ = 0;
    int haltTold_ = -1; // the start whose halted draw has been told of
};
