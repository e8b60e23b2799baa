#include "lotterypage.h"

#include "infomessage.h"
#include "machinebinding.h"
#include "modalbox.h"

#include <QPlainTextEdit>

LotteryPage::LotteryPage(engine::DrawEngine &drawEngine, engine::Page page, QWidget *parent)
    : QWidget(parent)
    , engine_(drawEngine)
    , page_(page)
{ }

bool LotteryPage::mayAct() const { return engine_.inView(page_) && !windowHeld(); }

void LotteryPage::save(QPlainTextEdit *log, MachineBinding &goesOn)
{
    if (!mayAct())
        return;
    if (const auto line = engine_.line(page_)) {
        log->appendPlainText(QString::fromStdString(*line));
        return;
    }
    showInformation(this, messages::Incomplete);
    if (goesOn.machine().state() == engine::MachineState::Running)
        goesOn.focusDraw();
}

void LotteryPage::clear(QPlainTextEdit *log)
{
    if (mayAct())
        log->clear();
}
