#include "machinebinding.h"

#include "announcer.h"
#include "balldisplay.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using engine::MachineState;

namespace {

// What an idle or halted machine shows.
const QString Placeholder = QStringLiteral("ok");

} // namespace

MachineBinding::MachineBinding(engine::DrawEngine &drawEngine, engine::MachineId id, const char *timerName,
                               Controls controls, FocusAfterDraw focusAfterDraw, Announcer *announcer,
                               QObject *parent)
    : QObject(parent)
    , engine_(drawEngine)
    , id_(id)
    , controls_(std::move(controls))
    , focusAfterDraw_(std::move(focusAfterDraw))
    , announcer_(announcer)
    , timer_(new QTimer(this))
{
    // Precise: the display's cadence is what makes the draw fair.
    timer_->setObjectName(QLatin1String(timerName));
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(engine::games(id).front().intervalMs);
    controls_.result->setAccessibleName(controls_.name);

    // Anything but the engine that writes the result box is undone at once;
    // show()'s own write, which is the engine's, leaves it be.
    connect(controls_.result, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text != QString::fromStdString(machine().resultText()))
            show();
    });
    connect(timer_, &QTimer::timeout, this, &MachineBinding::tick);
    show();
}

bool MachineBinding::start(int game)
{
    if (!engine_.start(id_, game))
        return false;
    ++starts_;
    timer_->setInterval(machine().game()->intervalMs);
    // Enabled at once to take the focus; the page then shows the rest.
    controls_.draw->setEnabled(true);
    focusDraw();
    return true;
}

// The hot path: only the display changes while a machine runs.
void MachineBinding::tick()
{
    const int shown = engine_.tick(id_);
    if (shown < 0)
        show(); // stopped behind the timer's back: stop the timer too
    else
        showBall(QString::fromStdString(machine().text(shown)));
}

// The take is said before the focus moves; the announcer decides when it
// goes out (at once, or after the focus where a screen reader would cut it
// short), so that neither the draw nor the new focus is cut.
void MachineBinding::take()
{
    if (!engine_.take(id_))
        return;
    announceTake();
    // Before the page shows the draw button disabled: Qt would hand the
    // focus on by itself, and a screen reader would hear that control too.
    if (machine().state() == MachineState::Finished)
        focusAfterDraw_()->setFocus();
}

void MachineBinding::focusDraw() { controls_.draw->setFocus(); }

bool MachineBinding::focusResultInsteadOf(const QWidget *lastFocus)
{
    if (lastFocus != controls_.draw)
        return false;
    controls_.result->setFocus();
    return true;
}

void MachineBinding::show()
{
    const engine::Machine &m = machine();
    const MachineState state = m.state();
    const bool running = state == MachineState::Running;
    if (running && !timer_->isActive())
        timer_->start();
    else if (!running)
        timer_->stop();

    // The display shows the ball on show; nothing before a run's first tick
    // or once the draw is complete; and the placeholder while the machine
    // stands idle or halted, on the cover where there is one (the display
    // beneath keeps what it showed).
    const bool placeholder = state == MachineState::Idle || state == MachineState::Halted;
    if (controls_.cover) {
        controls_.cover->setText(Placeholder);
        controls_.cover->setVisible(placeholder);
    }
    if (placeholder && !controls_.cover)
        showBall(Placeholder);
    else if (state == MachineState::Finished || m.complete() || m.onShow() < 0)
        showBall(QString());
    else
        showBall(QString::fromStdString(m.text(m.onShow())));

    controls_.draw->setEnabled(running);

    const QString result = QString::fromStdString(m.resultText());
    if (controls_.result->text() != result)
        controls_.result->setText(result);

    // What a screen reader reads once the display settles: the placeholder,
    // or the ball taken last.
    const QString settled
        = placeholder || m.lastTaken() < 0 ? Placeholder : QString::fromStdString(m.text(m.lastTaken()));
    for (BallDisplay *face : {controls_.display, controls_.cover}) {
        if (face)
            face->setSettledText(settled);
    }
}

void MachineBinding::announceTake()
{
    const engine::Machine &m = machine();
    QString spoken = QString::fromStdString(m.text(m.lastTaken()));
    if (m.complete())
        spoken += QStringLiteral("，") + spokenDraw();
    announcer_->announce(spoken);
}

QString MachineBinding::spokenDraw() const
{
    return controls_.name + QLatin1Char(' ') + QString::fromStdString(machine().resultText()).simplified();
}

QString MachineBinding::unsavedBalls() const
{
    if (machine().taken().empty() || machine().saved())
        return {};
    return QString::fromStdString(machine().resultText()).simplified();
}

QString MachineBinding::haltNotice()
{
    const engine::Machine &m = machine();
    if (m.state() != MachineState::Halted || m.complete() || m.taken().empty() || haltTold_ == starts_)
        return {};
    haltTold_ = starts_;
    return spokenDraw() + QStringLiteral("，已停止，出球未完成");
}

void MachineBinding::showBall(const QString &ball)
{
    if (controls_.display->text() == ball)
        return;
    controls_.display->setText(ball);
    if (controls_.displayFitsText)
        controls_.display->adjustSize();
}
