#include "lotterypage.h"

#include "infomessage.h"
#include "machinebinding.h"

#include <QPlainTextEdit>

LotteryPage::LotteryPage(engine::DrawEngine &drawEngine, engine::Page shownOn, QWidget *parent)
    : QWidget(parent)
    , engine(drawEngine)
    , page(shownOn)
{ }

void LotteryPage::save(QPlainTextEdit *log, MachineBinding &draw)
{
    if (!inView())
        return;
    if (const auto line = engine.line(page)) {
        log->appendPlainText(QString::fromStdString(*line));
        return;
    }
    showInformation(this, messages::Incomplete);
    if (draw.canDraw())
        draw.focusDraw();
}

void LotteryPage::clear(QPlainTextEdit *log)
{
    if (inView())
        log->clear();
}
