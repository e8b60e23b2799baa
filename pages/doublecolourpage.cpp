#include "doublecolourpage.h"
#include "ui_doublecolourpage.h"

#include "machinebinding.h"

#include <QTimer>

using engine::MachineId;

DoubleColourPage::DoubleColourPage(engine::DrawEngine &drawEngine, QWidget *parent)
    : LotteryPage(drawEngine, engine::Page::DoubleColour, parent)
    , ui(std::make_unique<Ui::DoubleColourPage>())
{
    ui->setupUi(this);
    red = new MachineBinding(engine, MachineId::Red, "TimerRed",
                             {.display = ui->LabRed, .draw = ui->BtnSelectRed, .result = ui->EdtRed}, this);
    blue = new MachineBinding(engine, MachineId::Blue, "TimerBlue",
                              {.display = ui->LabBlue, .draw = ui->BtnSelectBlue, .result = ui->EdtBlue},
                              this);

    connect(red->timer(), &QTimer::timeout, this, &DoubleColourPage::TimerRedTimer);
    connect(blue->timer(), &QTimer::timeout, this, &DoubleColourPage::TimerBlueTimer);
    connect(ui->BtnRedStart, &QPushButton::clicked, this, &DoubleColourPage::BtnRedStartClick);
    connect(ui->BtnBlueStart, &QPushButton::clicked, this, &DoubleColourPage::BtnBlueStartClick);
    connect(ui->BtnSelectRed, &QPushButton::clicked, this, &DoubleColourPage::BtnSelectRedClick);
    connect(ui->BtnSelectBlue, &QPushButton::clicked, this, &DoubleColourPage::BtnSelectBlueClick);
    connect(ui->BtnAdd, &QPushButton::clicked, this, &DoubleColourPage::BtnAddClick);
    connect(ui->BtnClear, &QPushButton::clicked, this, &DoubleColourPage::BtnClearClick);
}

DoubleColourPage::~DoubleColourPage() = default;

void DoubleColourPage::TimerRedTimer() { red->tick(); }

void DoubleColourPage::TimerBlueTimer() { blue->tick(); }

// The red start empties the blue draw too, and leaves the blue machine as it is.
void DoubleColourPage::BtnRedStartClick()
{
    if (!red->start())
        return;
    blue->showRecord();
    ui->BtnAdd->setEnabled(true);
    red->focusDraw();
}

void DoubleColourPage::BtnBlueStartClick()
{
    if (blue->start())
        blue->focusDraw();
}

void DoubleColourPage::BtnSelectRedClick()
{
    if (red->take())
        ui->BtnBlueStart->setFocus();
}

void DoubleColourPage::BtnSelectBlueClick() { blue->take(); }

void DoubleColourPage::BtnAddClick() { save(ui->Memo, *red); }

void DoubleColourPage::BtnClearClick() { clear(ui->Memo); }

void DoubleColourPage::halt()
{
    red->halt();
    blue->halt();
}
