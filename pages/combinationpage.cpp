#include "combinationpage.h"
#include "ui_combinationpage.h"

#include <QButtonGroup>
#include <QTimer>

CombinationPage::CombinationPage(engine::DrawEngine &drawEngine, QWidget *parent)
    : GamePage(drawEngine, engine::MachineId::Ball, parent)
    , ui_(std::make_unique<Ui::CombinationPage>())
{
    ui_->setupUi(this);
    bind("TimerBall", {.games = ui_->RadioGroup1,
                       .machineBox = ui_->GroupBox7,
                       .machine = {.display = ui_->LabBall,
                                   .draw = ui_->BtnSelectBall,
                                   .result = ui_->EdtBall,
                                   .name = QStringLiteral("组合彩票出球结果")},
                       .log = ui_->Memo1,
                       .save = ui_->Button2});

    // Only a change of selection picks: a click on the item already chosen
    // picks nothing.
    connect(gameButtons(), &QButtonGroup::idToggled, this, [this](int game, bool checked) {
        if (checked)
            RadioGroup1Click(game);
    });
    connect(timer(), &QTimer::timeout, this, &CombinationPage::TimerBallTimer);
    connect(ui_->Button1, &QPushButton::clicked, this, &CombinationPage::Button1Click);
    connect(ui_->BtnSelectBall, &QPushButton::clicked, this, &CombinationPage::BtnSelectBallClick);
    connect(ui_->Button2, &QPushButton::clicked, this, &CombinationPage::Button2Click);
    connect(ui_->Button3, &QPushButton::clicked, this, &CombinationPage::Button3Click);
}

CombinationPage::~CombinationPage() = default;
