#include "permutationpage.h"
#include "ui_permutationpage.h"

PermutationPage::PermutationPage(engine::DrawEngine &drawEngine, QWidget *parent)
    : GamePage(drawEngine, engine::MachineId::Array, parent)
    , ui(std::make_unique<Ui::PermutationPage>())
{
    ui->setupUi(this);
    bind("TimerArray", {.games = ui->RadioGroup2,
                        .start = ui->Button4,
                        .machine = {.display = ui->LabArray,
                                    .draw = ui->BtnSelectArray,
                                    .result = ui->EdtArray,
                                    .cover = ui->Label4,
                                    .displayFitsText = true},
                        .log = ui->Memo2,
                        .save = ui->Button5,
                        .clear = ui->Button6});
}

PermutationPage::~PermutationPage() = default;
