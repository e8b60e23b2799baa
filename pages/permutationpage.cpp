#include "permutationpage.h"
#include "ui_permutationpage.h"

#include <QButtonGroup>

PermutationPage::PermutationPage(engine::DrawEngine &drawEngine, QWidget *parent)
    : GamePage(drawEngine, engine::MachineId::Digit, parent)
    , ui_(std::make_unique<Ui::PermutationPage>())
{
    ui_->setupUi(this);
    bind("permutationTimer", {.games = ui_->permutationGames,
                              .machineBox = ui_->permutationMachineBox,
                              .machine = {.display = ui_->permutationDisplay,
                                          .draw = ui_->permutationTakeButton,
                                          .result = ui_->permutationResult,
                                          .cover = ui_->permutationCover,
                                          .displayFitsText = true,
                                          .name = QStringLiteral("排列彩票出球结果")},
                              .log = ui_->permutationLog,
                              .save = ui_->permutationSaveButton});

    // Only a change of selection picks: a click on the item already chosen
    // picks nothing.
    connect(gameButtons(), &QButtonGroup::idToggled, this, [this](int game, bool checked) {
        if (checked)
            pick(game);
    });
    connect(ui_->permutationStartButton, &QPushButton::clicked, this, &PermutationPage::start);
    connect(ui_->permutationTakeButton, &QPushButton::clicked, this, &PermutationPage::take);
    connect(ui_->permutationSaveButton, &QPushButton::clicked, this, &PermutationPage::save);
    connect(ui_->permutationClearButton, &QPushButton::clicked, this, &PermutationPage::clearLog);
}

PermutationPage::~PermutationPage() = default;
