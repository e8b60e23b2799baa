#pragma once

#include "lotterypage.h"

#include <memory>

class MachineBinding;
namespace Ui {
class DoubleColourPage;
}

// The double-colour ball: a red machine (six of 33) and a blue machine (one
// of 16) side by side, and the log of saved draws.
class DoubleColourPage : public LotteryPage
{
    Q_OBJECT

public:
    explicit DoubleColourPage(engine::DrawEngine &drawEngine, QWidget *parent = nullptr);
    ~DoubleColourPage() override;

private:
    void start(MachineBinding &machine);
    QList<MachineBinding *> machines() const override { return {red_, blue_}; }

    std::unique_ptr<Ui::DoubleColourPage> ui_;
    MachineBinding *red_ = nullptr;
    MachineBinding *blue_ = nullptr;
};
