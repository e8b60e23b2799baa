#include "combinationpage.h"
#include "ui_combinationpage.h"

CombinationPage::CombinationPage(engine::DrawEngine &drawEngine, QWidget *parent)
    : GamePage(drawEngine, engine::MachineId::Ball, parent)
    , ui(std::make_unique<Ui::CombinationPage>())
{
    ui->setupUi(this);
    bind("TimerBall", {.games = ui->RadioGroup1,
                       .start = ui->Button1,
                       .machine = {.display = ui->LabBall, .draw = ui->BtnSelectBall, .result = ui->EdtBall},
                       .log = ui->Memo1,
                       .save = ui->Button2,
                       .clear = ui->Button3});
}

CombinationPage::~CombinationPage() = default;
