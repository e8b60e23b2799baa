#include "gamepage.h"

#include "infomessage.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

GamePage::GamePage(engine::DrawEngine &drawEngine, engine::MachineId id, QWidget *parent)
    : LotteryPage(drawEngine, engine::pageOf(id), parent)
    , machineId_(id)
{ }

void GamePage::bind(const char *timerName, const Controls &controls)
{
    controls_ = controls;
    // After the last ball, the save button: the next thing wanted, and one
    // whose press loses nothing.
    binding_ = new MachineBinding(
        engine_, machineId_, timerName, controls.machine, [save = controls.save] { return save; }, this);

    // The list shows the game table's names, in its order.
    gameButtons_ = new QButtonGroup(this);
    const auto items = controls.games->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    const auto games = engine::games(machineId_);
    for (std::size_t i = 0; i < games.size() && i < std::size_t(items.size()); ++i) {
        items[qsizetype(i)]->setText(
            QString::fromUtf8(games[i].name.data(), qsizetype(games[i].name.size())));
        gameButtons_->addButton(items[qsizetype(i)], int(i));
    }
}

void GamePage::start()
{
    if (!mayAct())
        return;
    if (picked_ < 0) {
        showInformation(this, messages::NoGame);
        return;
    }
    if (binding_->start(picked_))
        controls_.save->setEnabled(true);
}

void GamePage::take()
{
    if (mayAct())
        binding_->take();
}

void GamePage::showMachines() { binding_->show(); }
