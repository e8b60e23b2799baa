#include "machinebinding.h"

#include "announcer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// What an idle or halted machine shows.
const QString Placeholder = QStringLiteral("ok");

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

MachineBinding::MachineBinding(engine::DrawEngine &engine, engine::MachineId id, const char *timerName,
                               const Controls &controls, QWidget *page)
    : QObject(page)
    , engine_(engine)
    , id_(id)
    , page_(page)
    , display_(controls.display)
    , draw_(controls.draw)
    , result_(controls.result)
    , cover_(controls.cover)
    , displayFitsText_(controls.displayFitsText)
    , timer_(new QTimer(this))
    , announcer_(new Announcer(page))
{
    // Precise: the display's cadence is what makes the draw fair.
    timer_->setObjectName(QLatin1String(timerName));
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(engine::games(id).front().intervalMs);

    // Anything but a take that writes the result box is undone at once.
    connect(result_, &QLineEdit::textChanged, this, &MachineBinding::showRecord);
    settle(Placeholder);
}

bool MachineBinding::canDraw() const { return draw_->isEnabled(); }

bool MachineBinding::start(int game)
{
    if (!engine_.start(id_, game))
        return false;
    showRecord();
    if (cover_)
        cover_->hide();
    timer_->setInterval(machine().game()->intervalMs);
    timer_->start();
    draw_->setEnabled(true);
    return true;
}

void MachineBinding::tick()
{
    const std::string_view shown = engine_.tick(id_);
    if (shown.empty())
        return;
    display_->setText(fromView(shown));
    if (displayFitsText_)
        display_->adjustSize();
}

bool MachineBinding::take()
{
    if (!engine_.take(id_))
        return false;
    showRecord();
    const std::string &record = machine().record();
    const auto cell = std::size_t(engine::cellWidth(*machine().game()));
    const QString ball
        = QString::fromStdString(record.substr(record.size() - cell, cell - engine::CellGap.size()));
    settle(ball);
    announceTake(ball);
    if (!machine().complete())
        return false;
    timer_->stop();
    display_->clear();
    if (draw_->hasFocus())
        focusNextAfterDraw();
    draw_->setEnabled(false);
    return true;
}

void MachineBinding::halt()
{
    timer_->stop();
    if (cover_) {
        cover_->setText(Placeholder);
        cover_->show();
    } else {
        display_->setText(Placeholder);
    }
    draw_->setEnabled(false);
    settle(Placeholder);
}

void MachineBinding::focusDraw() { draw_->setFocus(); }

void MachineBinding::showRecord()
{
    const QString record = QString::fromStdString(machine().record());
    if (result_->text() != record)
        result_->setText(record);
}

void MachineBinding::settle(const QString &shown)
{
    display_->setAccessibleDescription(shown);
    if (cover_)
        cover_->setAccessibleDescription(shown);
}

// A screen reader says each ball as it is taken, and with the take that
// finishes the draw the whole draw, as the result box shows it. Nothing is
// said while the machine merely runs.
void MachineBinding::announceTake(const QString &ball)
{
    QString spoken = ball;
    if (machine().complete())
        spoken += QStringLiteral("，") + result_->accessibleName() + QLatin1Char(' ')
                  + QString::fromStdString(machine().record()).simplified();
    announcer_->announce(spoken);
}

// The draw button is about to be disabled: the focus moves on to the next
// control of the page's tab order, as Tab would take it, rather than leave
// the page.
void MachineBinding::focusNextAfterDraw()
{
    for (QWidget *w = draw_->nextInFocusChain(); w && w != draw_; w = w->nextInFocusChain()) {
        if (page_->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(page_)
            && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
