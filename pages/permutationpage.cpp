#include "permutationpage.h"
#include "ui_permutationpage.h"

#include <QButtonGroup>
#include <QTimer>

PermutationPage::PermutationPage(engine::DrawEngine &drawEngine, QWidget *parent)
    : GamePage(drawEngine, engine::MachineId::Array, parent)
    , ui_(std::make_unique<Ui::PermutationPage>())
{
    ui_->setupUi(this);
    bind("TimerArray", {.games = ui_->RadioGroup2,
                        .machineBox = ui_->GroupBox12,
                        .machine = {.display = ui_->LabArray,
                                    .draw = ui_->BtnSelectArray,
                                    .result = ui_->EdtArray,
                                    .cover = ui_->Label4,
                                    .displayFitsText = true,
                                    .name = QStringLiteral("排列彩票出球结果")},
                        .log = ui_->Memo2,
                        .save = ui_->Button5});

    // Only a change of selection picks: a click on the item already chosen
    // picks nothing.
    connect(gameButtons(), &QButtonGroup::idToggled, this, [this](int game, bool checked) {
        if (checked)
            RadioGroup2Click(game);
    });
    connect(timer(), &QTimer::timeout, this, &PermutationPage::TimerArrayTimer);
    connect(ui_->Button4, &QPushButton::clicked, this, &PermutationPage::Button4Click);
    connect(ui_->BtnSelectArray, &QPushButton::clicked, this, &PermutationPage::BtnSelectArrayClick);
    connect(ui_->Button5, &QPushButton::clicked, this, &PermutationPage::Button5Click);
    connect(ui_->Button6, &QPushButton::clicked, this, &PermutationPage::Button6Click);
}

PermutationPage::~PermutationPage() = default;
