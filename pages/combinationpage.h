#pragma once

#include "gamepage.h"

#include <memory>

namespace Ui {
class CombinationPage;
}

// The combination page: 7 of 35, 7 of 29, 5 of 22 or 7 of 36 distinct balls,
// saved in ascending order.
class CombinationPage : public GamePage
{
    Q_OBJECT

public:
    explicit CombinationPage(engine::DrawEngine &drawEngine, QWidget *parent = nullptr);
    ~CombinationPage() override;

private:
    std::unique_ptr<Ui::CombinationPage> ui_;
};
