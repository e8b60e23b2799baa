#include "combinationpage.h"
#include "ui_combinationpage.h"

CombinationPage::CombinationPage(engine::DrawEngine &engine, QWidget *parent)
    : GamePage(engine, engine::Machine::Ball, "TimerBall", 8, parent)
    , ui(std::make_unique<Ui::CombinationPage>())
{
    ui->setupUi(this);
    bind({ui->RadioGroup1, ui->LabBall, nullptr, ui->Button1, ui->BtnSelectBall, ui->EdtBall, ui->Memo1,
          ui->Button2, ui->Button3});
}

CombinationPage::~CombinationPage() = default;
