#include "doublecolourpage.h"
#include "ui_doublecolourpage.h"

#include "machinebinding.h"

#include <QTimer>

using engine::MachineId;
using engine::MachineState;

DoubleColourPage::DoubleColourPage(engine::DrawEngine &drawEngine, QWidget *parent)
    : LotteryPage(drawEngine, engine::Page::DoubleColour, parent)
    , ui_(std::make_unique<Ui::DoubleColourPage>())
{
    ui_->setupUi(this);
    // After the sixth red ball, on to the blue machine (its draw button if it
    // runs); once both are drawn, to the save button.
    red_ = new MachineBinding(
        engine_, MachineId::Red, "TimerRed",
        {.display = ui_->LabRed, .draw = ui_->BtnSelectRed, .result = ui_->EdtRed},
        [this]() -> QWidget * {
            const engine::Machine &blue = blue_->machine();
            if (blue.state() == MachineState::Running)
                return ui_->BtnSelectBlue;
            return blue.complete() ? ui_->BtnAdd : ui_->BtnBlueStart;
        },
        this);
    // After the blue ball, back to the red draw if it runs, to save once both
    // are drawn, or else to the blue box that shows the ball. Never to a
    // start button: a start empties a result box.
    blue_ = new MachineBinding(
        engine_, MachineId::Blue, "TimerBlue",
        {.display = ui_->LabBlue, .draw = ui_->BtnSelectBlue, .result = ui_->EdtBlue},
        [this]() -> QWidget * {
            const engine::Machine &red = red_->machine();
            if (red.state() == MachineState::Running)
                return ui_->BtnSelectRed;
            if (red.complete())
                return ui_->BtnAdd;
            return ui_->EdtBlue;
        },
        this);

    connect(red_->timer(), &QTimer::timeout, this, &DoubleColourPage::TimerRedTimer);
    connect(blue_->timer(), &QTimer::timeout, this, &DoubleColourPage::TimerBlueTimer);
    connect(ui_->BtnRedStart, &QPushButton::clicked, this, &DoubleColourPage::BtnRedStartClick);
    connect(ui_->BtnBlueStart, &QPushButton::clicked, this, &DoubleColourPage::BtnBlueStartClick);
    connect(ui_->BtnSelectRed, &QPushButton::clicked, this, &DoubleColourPage::BtnSelectRedClick);
    connect(ui_->BtnSelectBlue, &QPushButton::clicked, this, &DoubleColourPage::BtnSelectBlueClick);
    connect(ui_->BtnAdd, &QPushButton::clicked, this, &DoubleColourPage::BtnAddClick);
    connect(ui_->BtnClear, &QPushButton::clicked, this, &DoubleColourPage::BtnClearClick);
}

DoubleColourPage::~DoubleColourPage() = default;

void DoubleColourPage::TimerRedTimer() { red_->tick(); }

void DoubleColourPage::TimerBlueTimer() { blue_->tick(); }

// The red start empties the blue draw too, and leaves the blue machine as it is.
void DoubleColourPage::BtnRedStartClick()
{
    if (!mayAct() || !red_->start())
        return;
    blue_->show();
    ui_->BtnAdd->setEnabled(true);
}

void DoubleColourPage::BtnBlueStartClick()
{
    if (mayAct())
        blue_->start();
}

void DoubleColourPage::BtnSelectRedClick()
{
    if (mayAct())
        red_->take();
}

void DoubleColourPage::BtnSelectBlueClick()
{
    if (mayAct())
        blue_->take();
}

void DoubleColourPage::BtnAddClick() { save(ui_->Memo, *red_); }

void DoubleColourPage::BtnClearClick() { clear(ui_->Memo); }

void DoubleColourPage::showMachines()
{
    red_->show();
    blue_->show();
}
