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

void GamePage::bind(const char *timerName, const Controls &widgets)
{
    controls = widgets;
    binding = new MachineBinding(engine, machineId, timerName, widgets.machine, this);

    // The list shows the game table's names, in its order.
    gameButtons = new QButtonGroup(this);
    const auto items = widgets.games->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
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
    connect(binding->timer(), &QTimer::timeout, this, &GamePage::tick);
    connect(widgets.start, &QPushButton::clicked, this, &GamePage::start);
    connect(widgets.machine.draw, &QPushButton::clicked, this, &GamePage::take);
    connect(widgets.save, &QPushButton::clicked, this, &GamePage::save);
    connect(widgets.clear, &QPushButton::clicked, this, &GamePage::clearLog);
}

int GamePage::selectedGame() const { return gameButtons->checkedId(); }

// A running draw restarts for the new game, so its cells never mix two
// games. Otherwise the pick waits for the next start; a finished or halted
// draw keeps the game it was drawn for.
void GamePage::gameClicked()
{
    if (binding->machine().running())
        binding->start(selectedGame());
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
    if (!binding->start(game))
        return;
    controls.save->setEnabled(true);
    binding->focusDraw();
}

void GamePage::halt() { binding->halt(); }
