/*
 * Sets up the combination form and hands its widgets to bind(), which lists the games, connects
 * the buttons and shows the engine's state.
 */
#include "combinationpage.h"
#include "ui_combinationpage.h"

CombinationPage::CombinationPage(engine::DrawEngine &drawEngine, QWidget *parent)
    : GamePage(drawEngine, engine::MachineId::Combination, parent)
    , ui_(std::make_unique<Ui::CombinationPage>())
{
    // Must come before bind(): the widget pointers passed there are filled in here.
    ui_->setupUi(this);
    // With no cover given, an idle or halted machine shows its placeholder on the display itself.
    bind("combinationTimer", {.games = ui_->combinationGames,
                              .itemSpacing = 38,
                              .machineBox = ui_->combinationMachineBox,
                              .start = ui_->combinationStartButton,
                              .machine = {.display = ui_->combinationDisplay,
                                          .draw = ui_->combinationTakeButton,
                                          .result = ui_->combinationResult,
                                          .name = QStringLiteral("组合彩票出球结果")},
                              .log = ui_->combinationLog,
                              .save = ui_->combinationSaveButton,
                              .clear = ui_->combinationClearButton});
}

// Defined here because the unique_ptr needs the form's complete type to delete it.
CombinationPage::~CombinationPage() = default;
