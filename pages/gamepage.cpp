#include "gamepage.h"

#include "infomessage.h"
#include "machinetimer.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using engine::Machine;

GamePage::GamePage(engine::DrawEngine &engine, Machine machine, const char *timerName,
                   int intervalMs, QWidget *parent)
    : QWidget(parent)
    , timer(makeMachineTimer(this, timerName, intervalMs))
    , engine(engine)
    , machine(machine)
{
}

void GamePage::bind(const Controls &controls)
{
    c = controls;
    gameButtons = new QButtonGroup(this);
    int id = 0;
    for (QRadioButton *item : c.games->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        gameButtons->addButton(item, id++);

    // Only a change of selection counts: a click on the item already chosen
    // picks nothing.
    connect(gameButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            gameClicked();
    });
    connect(timer, &QTimer::timeout, this, &GamePage::tick);
    connect(c.start, &QPushButton::clicked, this, &GamePage::start);
    connect(c.draw, &QPushButton::clicked, this, &GamePage::take);
    connect(c.save, &QPushButton::clicked, this, &GamePage::save);
    connect(c.clear, &QPushButton::clicked, this, &GamePage::clearLog);
}

int GamePage::selectedGame() const { return gameButtons->checkedId(); }

void GamePage::startEngine(int game)
{
    if (machine == Machine::Ball)
        engine.startBall(game);
    else
        engine.startArray(game);
}

void GamePage::gameClicked()
{
    const int game = selectedGame();
    if (game < 0)
        return;
    // A running draw restarts for the new game, so its cells never mix two
    // games. A finished or halted draw keeps the game it was drawn for.
    if (timer->isActive()) {
        startEngine(game);
        c.result->clear();
    } else if (machine == Machine::Ball) {
        engine.applyCombinationGame(game);
    } else {
        engine.applyPermutationGame(game);
    }
}

void GamePage::start()
{
    const int game = selectedGame();
    if (game < 0) {
        showInformation(this, messages::NoGame);
        return;
    }
    startEngine(game);
    c.result->clear();
    if (c.placeholder)
        c.placeholder->hide();
    timer->start();
    c.save->setEnabled(true);
    c.draw->setEnabled(true);
    c.draw->setFocus();
}

void GamePage::tick()
{
    c.display->setText(QString::fromStdString(std::string(engine.tick(machine))));
    if (c.placeholder)
        c.display->adjustSize();  // the digit display sizes itself to its digit
}

void GamePage::take()
{
    std::string result = c.result->text().toStdString();
    if (!engine.take(machine, result))
        return;
    c.result->setText(QString::fromStdString(result));
    if (engine.complete(machine, result)) {
        timer->stop();
        c.display->clear();
        c.draw->setEnabled(false);
    }
}

void GamePage::save()
{
    const std::string result = c.result->text().toStdString();
    const int game = machine == Machine::Ball ? engine.ballGame() : engine.arrayGame();
    QAbstractButton *item = gameButtons->button(game);
    const std::string name = item ? item->text().toStdString() : std::string();
    const auto line = machine == Machine::Ball ? engine.combinationLine(name, result)
                                               : engine.permutationLine(name, result);
    if (line) {
        c.log->appendPlainText(QString::fromStdString(*line));
        return;
    }
    showInformation(this, messages::Incomplete);
    if (c.draw->isEnabled())
        c.draw->setFocus();
}

void GamePage::clearLog() { c.log->clear(); }

void GamePage::halt()
{
    timer->stop();
    engine.halt(machine);
    if (c.placeholder) {
        c.placeholder->setText(QStringLiteral("ok"));
        c.placeholder->show();
    } else {
        c.display->setText(QStringLiteral("ok"));
    }
    c.draw->setEnabled(false);
}
