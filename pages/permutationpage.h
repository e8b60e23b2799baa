#pragma once

#include "gamepage.h"

#include <memory>

namespace Ui {
class PermutationPage;
}

// The permutation page: a row of 3, 5 or 7 digits, repeats allowed, saved in
// the order drawn.
class PermutationPage : public GamePage
{
    Q_OBJECT

public:
    explicit PermutationPage(engine::DrawEngine &drawEngine, QWidget *parent = nullptr);
    ~PermutationPage() override;

private:
    std::unique_ptr<Ui::PermutationPage> ui_;
};
