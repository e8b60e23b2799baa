/*
 * Runs what the lottery pages have in common: pressing their buttons, saving and clearing the log,
 * and handing over focus when the page changes. A press goes through act(), which checks mayAct(),
 * runs the handler and then has showState() redraw the controls from the engine, even after a
 * refused press. A derived page must call bindLog() before showState() first runs, since that uses
 * the save button without a null check.
 */
#include "lotterypage.h"

#include "accessiblefactory.h"
#include "announcer.h"
#include "infomessage.h"
#include "logbox.h"
#include "machinebinding.h"
#include "modalbox.h"

#include <QApplication>
#include <QHideEvent>
#include <QPushButton>
#include <QTextDocument>

using engine::MachineState;

namespace {

// A page is a panel to a screen reader, named as its tab.
class PageAccessible : public WidgetAccessible
{
public:
    explicit PageAccessible(LotteryPage *page)
        : WidgetAccessible(page, QAccessible::Grouping)
    { }
};

} // namespace

LotteryPage::LotteryPage(engine::DrawEngine &drawEngine, engine::Page page, QWidget *parent)
    : QWidget(parent)
    , engine_(drawEngine)
    , page_(page)
    , announcer_(new Announcer(this))
{
    useAccessibleInterface<LotteryPage, PageAccessible>();
}

void LotteryPage::bindLog(LogBox *log, QPushButton *save, QPushButton *clear)
{
    log_ = log;
    save_ = save;
    connect(save, &QPushButton::clicked, this, [this] { act([this] { this->save(); }); });
    connect(clear, &QPushButton::clicked, this, [this] { act([this] { clearLog(); }); });
    connect(log_, &LogBox::restored, this,
            [this] { announcer_->announce(QStringLiteral("已恢复保存结果")); });
}

bool LotteryPage::mayAct() const { return engine_.inView(page_) && !windowHeld(); }

void LotteryPage::showState()
{
    for (MachineBinding *machine : machines())
        machine->show();
    // Begun, not finished, is enough to enable it, so save() has to handle an unfinished draw.
    save_->setEnabled(engine_.begun(page_));
    showPageControls();
}

void LotteryPage::shownAfter(const LotteryPage *left)
{
    // State comes first: it disables a halted machine's draw button, so takeFocus() passes over
    // it.
    showState();
    if (left && left->focusLeftWithPage_ && !isAncestorOf(QApplication::focusWidget()))
        takeFocus();
    for (MachineBinding *binding : machines()) {
        const QString halted = binding->haltNotice();
        if (!halted.isEmpty())
            announcer_->announce(halted);
    }
}

// Sent before Qt moves the focus off the hidden page.
void LotteryPage::hideEvent(QHideEvent *event)
{
    // A spontaneous hide comes from the window system, such as minimising, and says nothing about
    // a change of page.
    if (!event->spontaneous())
        focusLeftWithPage_ = isAncestorOf(QApplication::focusWidget());
    QWidget::hideEvent(event);
}

void LotteryPage::takeFocus()
{
    for (MachineBinding *binding : machines()) {
        if (binding->focusResultInsteadOf(focusWidget()))
            return;
    }
    // The focus chain is a ring through the whole window, so widgets outside this page are skipped
    // and coming back to the page ends the search.
    for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void LotteryPage::save()
{
    if (const auto saved = engine_.save(page_)) {
        const QString line = QString::fromStdString(saved->line);
        log_->appendSavedLine(line);
        announcer_->announce((saved->again ? QStringLiteral("再次保存：") : QStringLiteral("已保存："))
                             + line.simplified());
        return;
    }
    showInformation(this, messages::Incomplete);
    // The message box is still open here, as showInformation() does not wait; the focus set now
    // takes effect once this window is active again.
    for (MachineBinding *binding : machines()) {
        if (binding->machine().state() == MachineState::Running) {
            binding->focusDraw();
            return;
        }
    }
}

QString LotteryPage::discardNotice(const QList<const MachineBinding *> &emptied) const
{
    QStringList lost;
    for (const MachineBinding *binding : emptied) {
        const QString balls = binding->unsavedBalls();
        if (!balls.isEmpty())
            lost << (binding->label().isEmpty() ? balls : binding->label() + QLatin1Char(' ') + balls);
    }
    // With 红球 holding an unsaved 01 02 and the other machine empty, this gives "已放弃未保存的出球 红球 01
    // 02；".
    return lost.isEmpty()
               ? QString()
               : QStringLiteral("已放弃未保存的出球 ") + lost.join(QLatin1Char(' ')) + QStringLiteral("；");
}

void LotteryPage::clearLog()
{
    if (log_->document()->isEmpty()) {
        announcer_->announce(QStringLiteral("保存结果已是空的"));
        return;
    }
    const int lines = log_->clearRestorably();
    announcer_->announce(
        lines > 0 ? QStringLiteral("已清空 %1 行保存结果，在保存结果框中按 Ctrl+Z 可恢复").arg(lines)
                  : QStringLiteral("已清空保存结果框中的文字，在保存结果框中按 Ctrl+Z 可恢复"));
}
