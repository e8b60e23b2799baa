#include "combinationpage.h"
#include "ui_combinationpage.h"

#include <QButtonGroup>

CombinationPage::CombinationPage(engine::DrawEngine &drawEngine, QWidget *parent)
    : GamePage(drawEngine, engine::MachineId::Combination, parent)
    , ui_(std::make_unique<Ui::CombinationPage>())
{
    ui_->setupUi(this);
    bind("combinationTimer", {.games = ui_->combinationGames,
                              .machineBox = ui_->combinationMachineBox,
                              .machine = {.display = ui_->combinationDisplay,
                                          .draw = ui_->combinationTakeButton,
                                          .result = ui_->combinationResult,
                                          .name = QStringLiteral("组合彩票出球结果")},
                              .log = ui_->combinationLog,
                              .save = ui_->combinationSaveButton});

    // Only a change of selection picks: a click on the item already chosen
    // picks nothing.
    connect(gameButtons(), &QButtonGroup::idToggled, this, [this](int game, bool checked) {
        if (checked)
            pick(game);
    });
    connect(ui_->combinationStartButton, &QPushButton::clicked, this, &CombinationPage::start);
    connect(ui_->combinationTakeButton, &QPushButton::clicked, this, &CombinationPage::take);
    connect(ui_->combinationSaveButton, &QPushButton::clicked, this, &CombinationPage::save);
    connect(ui_->combinationClearButton, &QPushButton::clicked, this, &CombinationPage::clearLog);
}

CombinationPage::~CombinationPage() = default;
