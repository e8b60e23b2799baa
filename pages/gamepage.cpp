#include "gamepage.h"
#include "ui_combinationpage.h"
#include "ui_permutationpage.h"

#include "announcer.h"
#include "gameitem.h"
#include "infomessage.h"
#include "logbox.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>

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

// The forms' widgets belong to the page once set up; the forms themselves
// are needed only to bind them.
GamePage *GamePage::combination(engine::DrawEngine &drawEngine, QWidget *parent)
{
    auto *page = new GamePage(drawEngine, engine::MachineId::Combination, parent);
    Ui::CombinationPage form;
    form.setupUi(page);
    page->bind("combinationTimer", {.games = form.combinationGames,
                                    .itemSpacing = 38,
                                    .machineBox = form.combinationMachineBox,
                                    .start = form.combinationStartButton,
                                    .machine = {.display = form.combinationDisplay,
                                                .draw = form.combinationTakeButton,
                                                .result = form.combinationResult,
                                                .name = QStringLiteral("组合彩票出球结果")},
                                    .log = form.combinationLog,
                                    .save = form.combinationSaveButton,
                                    .clear = form.combinationClearButton});
    return page;
}

GamePage *GamePage::permutation(engine::DrawEngine &drawEngine, QWidget *parent)
{
    auto *page = new GamePage(drawEngine, engine::MachineId::Permutation, parent);
    Ui::PermutationPage form;
    form.setupUi(page);
    page->bind("permutationTimer", {.games = form.permutationGames,
                                    .itemSpacing = 40,
                                    .machineBox = form.permutationMachineBox,
                                    .start = form.permutationStartButton,
                                    .machine = {.display = form.permutationDisplay,
                                                .draw = form.permutationTakeButton,
                                                .result = form.permutationResult,
                                                .cover = form.permutationCover,
                                                .displayFitsText = true,
                                                .name = QStringLiteral("排列彩票出球结果")},
                                    .log = form.permutationLog,
                                    .save = form.permutationSaveButton,
                                    .clear = form.permutationClearButton});
    return page;
}

void GamePage::bind(const char *timerName, const Controls &controls)
{
    controls_ = controls;
    bindLog(controls.log, controls.save, controls.clear);
    // After the last ball, the save button: the next thing wanted, and one
    // whose press loses nothing.
    binding_ = new MachineBinding(
        engine(), machineId_, timerName, controls.machine, [save = controls.save] { return save; },
        announcer(), this);

    listGames();

    connect(controls.start, &QPushButton::clicked, this, &GamePage::start);
    connect(controls.machine.draw, &QPushButton::clicked, this,
            [this] { act([this] { binding_->take(); }); });
    showState();
}

// One item per game of the table, in its order, below the list's title.
// Made after the form, they would come last in the focus chain: the page's
// later controls are chained after them again, so that Tab goes through
// the page as it lies. Only a change of selection picks: a click on the
// item already chosen picks nothing.
void GamePage::listGames()
{
    QGroupBox *list = controls_.games;
    QWidgetList chain;
    for (QWidget *w = list->nextInFocusChain(); isAncestorOf(w); w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus)
            chain << w;
    }
    const QString itemName = list->objectName().chopped(1);
    auto *buttons = new QButtonGroup(this);
    const auto games = engine::games(machineId_);
    QWidgetList items;
    for (std::size_t i = 0; i < games.size(); ++i) {
        auto *item = new GameItem(list);
        item->setObjectName(itemName + QString::number(i));
        item->setText(nameOf(games[i]));
        item->setGeometry(12, 30 + int(i) * controls_.itemSpacing, list->width() - 20, 22);
        buttons->addButton(item, int(i));
        items << item;
    }
    chain = items + chain;
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    connect(buttons, &QButtonGroup::idToggled, this, [this](int game, bool checked) {
        if (checked)
            pick(game);
    });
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
    act([this] {
        if (picked_ < 0) {
            showInformation(this, messages::NoGame);
            return;
        }
        const QString discarded = discardNotice({binding_});
        if (binding_->start(picked_))
            announcer()->announce(discarded + nameOf(*binding_->machine().game())
                                  + QStringLiteral("，摇奖机已启动"));
    });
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
