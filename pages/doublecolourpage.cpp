#include "doublecolourpage.h"
#include "ui_doublecolourpage.h"

#include "announcer.h"
#include "machinebinding.h"

using engine::MachineId;
using engine::MachineState;

DoubleColourPage::DoubleColourPage(engine::DrawEngine &drawEngine, QWidget *parent)
    : LotteryPage(drawEngine, engine::Page::DoubleColour, parent)
    , ui_(std::make_unique<Ui::DoubleColourPage>())
{
    ui_->setupUi(this);
    bindLog(ui_->doubleColourLog, ui_->doubleColourSaveButton, ui_->doubleColourClearButton);
    // After the sixth red ball, on to the blue machine (its draw button if it
    // runs); once both are drawn, to the save button.
    red_ = new MachineBinding(
        engine(), MachineId::Red, "redTimer",
        {.display = ui_->redDisplay,
         .draw = ui_->redTakeButton,
         .result = ui_->redResult,
         .label = QStringLiteral("红球"),
         .name = QStringLiteral("红球出球结果")},
        [this]() -> QWidget * {
            const engine::Machine &blue = blue_->machine();
            if (blue.state() == MachineState::Running)
                return ui_->blueTakeButton;
            return blue.complete() ? ui_->doubleColourSaveButton : ui_->blueStartButton;
        },
        announcer(), this);
    // After the blue ball, back to the red draw if it runs, to save once both
    // are drawn, or else to the blue box that shows the ball. Never to a
    // start button: a start empties a result box.
    blue_ = new MachineBinding(
        engine(), MachineId::Blue, "blueTimer",
        {.display = ui_->blueDisplay,
         .draw = ui_->blueTakeButton,
         .result = ui_->blueResult,
         .label = QStringLiteral("蓝球"),
         .name = QStringLiteral("蓝球出球结果")},
        [this]() -> QWidget * {
            const engine::Machine &red = red_->machine();
            if (red.state() == MachineState::Running)
                return ui_->redTakeButton;
            if (red.complete())
                return ui_->doubleColourSaveButton;
            return ui_->blueResult;
        },
        announcer(), this);
    showState();

    connect(ui_->redStartButton, &QPushButton::clicked, this, [this] { start(*red_); });
    connect(ui_->blueStartButton, &QPushButton::clicked, this, [this] { start(*blue_); });
    connect(ui_->redTakeButton, &QPushButton::clicked, this, [this] { act([this] { red_->take(); }); });
    connect(ui_->blueTakeButton, &QPushButton::clicked, this, [this] { act([this] { blue_->take(); }); });
}

DoubleColourPage::~DoubleColourPage() = default;

// The red start empties the blue draw too (the engine's rule), and leaves
// the blue machine as it is. A start is heard as the focus going to the draw
// button; one that throws balls away says so first.
void DoubleColourPage::start(MachineBinding &machine)
{
    act([this, &machine] {
        const QString discarded = discardNotice(&machine == red_ ? QList<const MachineBinding *>{red_, blue_}
                                                                 : QList<const MachineBinding *>{blue_});
        if (machine.start() && !discarded.isEmpty())
            announcer()->announce(discarded + machine.label() + QStringLiteral("摇奖机已启动"));
    });
}
