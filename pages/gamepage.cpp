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
    , machineId(id)
{ }

void GamePage::bind(const char *timerName, const Controls &c)
{
    controls = c;
    machine = new MachineBinding(engine, machineId, timerName, c.machine, this);

    // The list shows the game table's names, in its order.
    gameButtons = new QButtonGroup(this);
    const auto items = c.games->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    const auto games = engine::games(machineId);
    for (std::size_t i = 0; i < games.size() && i < std::size_t(items.size()); ++i) {
        items[qsizetype(i)]->setText(
            QString::fromUtf8(games[i].name.data(), qsizetype(games[i].name.size())));
        gameButtons->addButton(items[qsizetype(i)], int(i));
    }

    // Only a change of selection counts: a click on the item already chosen
    // picks nothing.
    connect(gameButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            gameClicked();
    });
    connect(machine->timer(), &QTimer::timeout, this, &GamePage::tick);
    connect(c.start, &QPushButton::clicked, this, &GamePage::start);
    connect(c.machine.draw, &QPushButton::clicked, this, &GamePage::take);
    connect(c.save, &QPushButton::clicked, this, &GamePage::save);
    connect(c.clear, &QPushButton::clicked, this, &GamePage::clearLog);
}

int GamePage::selectedGame() const { return gameButtons->checkedId(); }

// A running draw restarts for the new game, so its cells never mix two
// games. Otherwise the pick waits for the next start; a finished or halted
// draw keeps the game it was drawn for.
void GamePage::gameClicked()
{
    if (machine->machine().running())
        machine->start(selectedGame());
}

void GamePage::start()
{
    if (!inView())
        return;
    const int game = selectedGame();
    if (game < 0) {
        showInformation(this, messages::NoGame);
        return;
    }
    if (!machine->start(game))
        return;
    controls.save->setEnabled(true);
    machine->focusDraw();
}

void GamePage::halt() { machine->halt(); }
