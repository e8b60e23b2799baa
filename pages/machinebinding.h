#pragma once

#include "drawengine.h"

#include <QObject>

#include <functional>
#include <utility>

class Announcer;
class QLabel;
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
        QLabel *display = nullptr;
        QPushButton *draw = nullptr;
        QLineEdit *result = nullptr;
        QLabel *cover = nullptr;      // shows the placeholder over the display while idle
        bool displayFitsText = false; // the display resizes itself to its text
    };
    // Where the focus goes when the take that finishes the draw disables the
    // draw button: never a control whose press would empty a result box, so
    // one more key press cannot throw the draw away.
    using FocusAfterDraw = std::function<QWidget *()>;

    // `page` is the widget whose controls these are; the machine's timer is
    // named `timerName`.
    MachineBinding(engine::DrawEngine &drawEngine, engine::MachineId id, const char *timerName,
                   const Controls &controls, FocusAfterDraw focusAfterDraw, QWidget *page);

    QTimer *timer() const { return timer_; }
    const engine::Machine &machine() const { return engine_.machine(id_); }

    // Runs the machine for `game` and gives its draw button the focus;
    // false, changing nothing, when the engine refuses.
    bool start(int game = 0);
    void tick();
    // Takes the ball on show, if the engine lets it.
    void take();
    void focusDraw();

    // Makes the timer, display or cover, draw button and result box show the
    // machine's state in the engine.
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
    QTimer *const timer_;
    Announcer *const announcer_;
};
