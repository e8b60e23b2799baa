/*
 * Builds the permutation page from its generated form, then hands the form's widgets to
 * GamePage::bind, which receives the game choices, the machine's display and buttons, and the log
 * with its buttons in one go.
 */
#include "permutationpage.h"
#include "ui_permutationpage.h"

PermutationPage::PermutationPage(engine::DrawEngine &drawEngine, QWidget *parent)
    : GamePage(drawEngine, engine::MachineId::Digit, parent)
    , ui_(std::make_unique<Ui::PermutationPage>())
{
    // setupUi creates the widgets, so it has to run before bind reads their pointers out of ui_.
    ui_->setupUi(this);
    bind("permutationTimer", {.games = ui_->permutationGames,
                              .itemSpacing = 40,
                              .machineBox = ui_->permutationMachineBox,
                              .start = ui_->permutationStartButton,
                              .machine = {.display = ui_->permutationDisplay,
                                          .draw = ui_->permutationTakeButton,
                                          .result = ui_->permutationResult,
                                          .cover = ui_->permutationCover,
                                          .displayFitsText = true,
                                          .name = QStringLiteral("排列彩票出球结果")},
                              .log = ui_->permutationLog,
                              .save = ui_->permutationSaveButton,
                              .clear = ui_->permutationClearButton});
}

// Defined here, where the generated header makes Ui::PermutationPage complete, as unique_ptr needs
// the full type to delete it.
PermutationPage::~PermutationPage() = default;
