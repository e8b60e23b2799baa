#include "machinebinding.h"

#include "announcer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using engine::MachineState;

namespace {

// What an idle or halted machine shows.
const QString Placeholder = QStringLiteral("ok");

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

MachineBinding::MachineBinding(engine::DrawEngine &drawEngine, engine::MachineId id, const char *timerName,
                               const Controls &controls, FocusAfterDraw focusAfterDraw, QWidget *page)
    : QObject(page)
    , engine_(drawEngine)
    , id_(id)
    , controls_(controls)
    , focusAfterDraw_(std::move(focusAfterDraw))
    , timer_(new QTimer(this))
    , announcer_(new Announcer(page))
{
    // Precise: the display's cadence is what makes the draw fair.
    timer_->setObjectName(QLatin1String(timerName));
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(engine::games(id).front().intervalMs);

    // Anything but the engine that writes the result box is undone at once.
    connect(controls_.result, &QLineEdit::textChanged, this, &MachineBinding::show);
    show();
}

bool MachineBinding::start(int game)
{
    if (!engine_.start(id_, game))
        return false;
    timer_->setInterval(machine().game()->intervalMs);
    show();
    focusDraw();
    return true;
}

// The hot path: only the display changes while a machine runs.
void MachineBinding::tick()
{
    const std::string_view shown = engine_.tick(id_);
    if (shown.empty())
        show(); // stopped behind the timer's back: stop the timer too
    else
        showBall(fromView(shown));
}

void MachineBinding::take()
{
    if (!engine_.take(id_))
        return;
    if (machine().state() == MachineState::Finished)
        focusAfterDraw_()->setFocus();
    show();
    announceTake();
}

void MachineBinding::focusDraw() { controls_.draw->setFocus(); }

void MachineBinding::show()
{
    const engine::Machine &m = machine();
    const MachineState state = m.state();
    const bool running = state == MachineState::Running;
    if (running && !timer_->isActive())
        timer_->start();
    else if (!running)
        timer_->stop();

    const bool placeholder = state == MachineState::Idle || state == MachineState::Halted;
    QLabel *const display = controls_.display;
    if (controls_.cover) {
        controls_.cover->setText(Placeholder);
        controls_.cover->setVisible(placeholder);
    }
    if (placeholder && !controls_.cover)
        display->setText(Placeholder);
    else if (state == MachineState::Finished)
        display->clear();
    else if (running && m.onShow() >= 0)
        showBall(QString::fromStdString(m.text(m.onShow())));

    controls_.draw->setEnabled(running);

    const QString record = QString::fromStdString(m.record());
    if (controls_.result->text() != record)
        controls_.result->setText(record);

    // What a screen reader reads once the display settles: the placeholder,
    // or the ball taken last. Ticks in between raise no accessibility event.
    const QString settled
        = placeholder || m.lastTaken() < 0 ? Placeholder : QString::fromStdString(m.text(m.lastTaken()));
    for (QLabel *face : {display, controls_.cover}) {
        if (face && face->accessibleDescription() != settled)
            face->setAccessibleDescription(settled);
    }
}

void MachineBinding::announceTake()
{
    const engine::Machine &m = machine();
    QString spoken = QString::fromStdString(m.text(m.lastTaken()));
    if (m.complete())
        spoken += QStringLiteral("，") + controls_.result->accessibleName() + QLatin1Char(' ')
                  + QString::fromStdString(m.record()).simplified();
    announcer_->announce(spoken);
}

void MachineBinding::showBall(const QString &ball)
{
    controls_.display->setText(ball);
    if (controls_.displayFitsText)
        controls_.display->adjustSize();
}
