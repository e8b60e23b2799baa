#include "combinationpage.h"
#include "ui_combinationpage.h"

#include <QButtonGroup>
#include <QTimer>

CombinationPage::CombinationPage(engine::DrawEngine &drawEngine, QWidget *parent)
    : GamePage(drawEngine, engine::MachineId::Ball, parent)
    , ui(std::make_unique<Ui::CombinationPage>())
{
    ui->setupUi(this);
    bind("TimerBall", {.games = ui->RadioGroup1,
                       .machine = {.display = ui->LabBall, .draw = ui->BtnSelectBall, .result = ui->EdtBall},
                       .log = ui->Memo1,
                       .save = ui->Button2});

    // Only a change of selection picks: a click on the item already chosen
    // picks nothing.
    connect(gameButtons(), &QButtonGroup::idToggled, this, [this](int game, bool checked) {
        if (checked)
            RadioGroup1Click(game);
    });
    connect(timer(), &QTimer::timeout, this, &CombinationPage::TimerBallTimer);
    connect(ui->Button1, &QPushButton::clicked, this, &CombinationPage::Button1Click);
    connect(ui->BtnSelectBall, &QPushButton::clicked, this, &CombinationPage::BtnSelectBallClick);
    connect(ui->Button2, &QPushButton::clicked, this, &CombinationPage::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &CombinationPage::Button3Click);
}

CombinationPage::~CombinationPage() = default;
