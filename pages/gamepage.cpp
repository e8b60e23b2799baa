#include "gamepage.h"

#include "announcer.h"
#include "infomessage.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <utility>

namespace {

QString nameOf(const engine::Game &game)
{
    return QString::fromUtf8(game.name.data(), qsizetype(game.name.size()));
}

const QString MachineTitle = QStringLiteral("摇奖机");

} // namespace

GamePage::GamePage(engine::DrawEngine &drawEngine, engine::MachineId id, QWidget *parent)
    : LotteryPage(drawEngine, engine::pageOf(id), parent)
    , machineId_(id)
{ }

void GamePage::bind(const char *timerName, const Controls &controls)
{
    controls_ = controls;
    bindLog(controls.log, controls.save);
    // After the last ball, the save button: the next thing wanted, and one
    // whose press loses nothing.
    binding_ = new MachineBinding(
        engine(), machineId_, timerName, controls.machine, [save = controls.save] { return save; },
        announcer(), this);

    // The list shows the game table's names, in its order.
    gameButtons_ = new QButtonGroup(this);
    const auto items = controls.games->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    const auto games = engine::games(machineId_);
    for (std::size_t i = 0; i < games.size() && std::cmp_less(i, items.size()); ++i) {
        items[qsizetype(i)]->setText(nameOf(games[i]));
        gameButtons_->addButton(items[qsizetype(i)], int(i));
    }
    showState();
}

// Only remembered: the draw under way, if any, stays its own game. A screen
// reader hears that, as a sighted user sees the machine's title.
void GamePage::pick(int game)
{
    picked_ = game;
    showState();
    if (const engine::Game *drawn = otherGameDrawn())
        announcer()->announce(QStringLiteral("出球中的仍是%1，%2在下次启动摇奖机时生效")
                                  .arg(nameOf(*drawn), nameOf(engine::games(machineId_)[std::size_t(game)])));
}

void GamePage::start()
{
    if (mayAct() && picked_ < 0) {
        showInformation(this, messages::NoGame);
    } else if (mayAct() && binding_->start(picked_)) {
        drawStarted();
        announcer()->announce(nameOf(*binding_->machine().game()) + QStringLiteral("，摇奖机已启动"));
    }
    showState();
}

void GamePage::take()
{
    if (mayAct())
        binding_->take();
    showState();
}

void GamePage::save()
{
    LotteryPage::save(*binding_);
    showState();
}

const engine::Game *GamePage::otherGameDrawn() const
{
    const engine::Machine &m = binding_->machine();
    const engine::Game *drawn = m.game();
    const bool underWay = m.state() == engine::MachineState::Running || m.complete();
    if (!drawn || !underWay || picked_ < 0 || drawn == &engine::games(machineId_)[std::size_t(picked_)])
        return nullptr;
    return drawn;
}

// The machine's title names the draw's game while it is not the one picked.
void GamePage::showPageControls()
{
    const engine::Game *drawn = otherGameDrawn();
    controls_.machineBox->setTitle(
        drawn ? MachineTitle + QStringLiteral("（") + nameOf(*drawn) + QStringLiteral("）") : MachineTitle);
}
