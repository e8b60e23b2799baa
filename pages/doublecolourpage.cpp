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
    bindLog(ui_->Memo, ui_->BtnAdd);
    // After the sixth red ball, on to the blue machine (its draw button if it
    // runs); once both are drawn, to the save button.
    red_ = new MachineBinding(
        engine(), MachineId::Red, "TimerRed",
        {.display = ui_->LabRed,
         .draw = ui_->BtnSelectRed,
         .result = ui_->EdtRed,
         .name = QStringLiteral("红球出球结果")},
        [this]() -> QWidget * {
            const engine::Machine &blue = blue_->machine();
            if (blue.state() == MachineState::Running)
                return ui_->BtnSelectBlue;
            return blue.complete() ? ui_->BtnAdd : ui_->BtnBlueStart;
        },
        announcer(), this);
    // After the blue ball, back to the red draw if it runs, to save once both
    // are drawn, or else to the blue box that shows the ball. Never to a
    // start button: a start empties a result box.
    blue_ = new MachineBinding(
        engine(), MachineId::Blue, "TimerBlue",
        {.display = ui_->LabBlue,
         .draw = ui_->BtnSelectBlue,
         .result = ui_->EdtBlue,
         .name = QStringLiteral("蓝球出球结果")},
        [this]() -> QWidget * {
            const engine::Machine &red = red_->machine();
            if (red.state() == MachineState::Running)
                return ui_->BtnSelectRed;
            if (red.complete())
                return ui_->BtnAdd;
            return ui_->EdtBlue;
        },
        announcer(), this);
    showState();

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

// The red start empties the blue draw too (the engine's rule), and leaves
// the blue machine as it is.
void DoubleColourPage::BtnRedStartClick()
{
    if (mayAct() && red_->start())
        drawStarted();
    showState();
}

void DoubleColourPage::BtnBlueStartClick()
{
    if (mayAct() && blue_->start())
        drawStarted();
    showState();
}

void DoubleColourPage::BtnSelectRedClick()
{
    if (mayAct())
        red_->take();
    showState();
}

void DoubleColourPage::BtnSelectBlueClick()
{
    if (mayAct())
        blue_->take();
    showState();
}

void DoubleColourPage::BtnAddClick()
{
    save(*red_);
    showState();
}

void DoubleColourPage::BtnClearClick() { clearLog(); }
