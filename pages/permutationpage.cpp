#include "permutationpage.h"
#include "ui_permutationpage.h"

#include <QButtonGroup>
#include <QTimer>

PermutationPage::PermutationPage(engine::DrawEngine &drawEngine, QWidget *parent)
    : GamePage(drawEngine, engine::MachineId::Array, parent)
    , ui(std::make_unique<Ui::PermutationPage>())
{
    ui->setupUi(this);
    bind("TimerArray", {.games = ui->RadioGroup2,
                        .machine = {.display = ui->LabArray,
                                    .draw = ui->BtnSelectArray,
                                    .result = ui->EdtArray,
                                    .cover = ui->Label4,
                                    .displayFitsText = true},
                        .log = ui->Memo2,
                        .save = ui->Button5});

    // Only a change of selection picks: a click on the item already chosen
    // picks nothing.
    connect(gameButtons(), &QButtonGroup::idToggled, this, [this](int game, bool checked) {
        if (checked)
            RadioGroup2Click(game);
    });
    connect(timer(), &QTimer::timeout, this, &PermutationPage::TimerArrayTimer);
    connect(ui->Button4, &QPushButton::clicked, this, &PermutationPage::Button4Click);
    connect(ui->BtnSelectArray, &QPushButton::clicked, this, &PermutationPage::BtnSelectArrayClick);
    connect(ui->Button5, &QPushButton::clicked, this, &PermutationPage::Button5Click);
    connect(ui->Button6, &QPushButton::clicked, this, &PermutationPage::Button6Click);
}

PermutationPage::~PermutationPage() = default;
