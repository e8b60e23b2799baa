#include "permutationpage.h"
#include "ui_permutationpage.h"

PermutationPage::PermutationPage(engine::DrawEngine &engine, QWidget *parent)
    : GamePage(engine, engine::Machine::Array, "TimerArray", 10, parent)
    , ui(std::make_unique<Ui::PermutationPage>())
{
    ui->setupUi(this);
    bind({ui->RadioGroup2, ui->LabArray, ui->Label4, ui->Button4, ui->BtnSelectArray,
          ui->EdtArray, ui->Memo2, ui->Button5, ui->Button6});
}

PermutationPage::~PermutationPage() = default;
