#pragma once

#include <QWidget>

#include <memory>

class QTimer;
namespace engine { class DrawEngine; }
namespace Ui { class DoubleColourPage; }

// The double-colour ball: a red machine (six of 33) and a blue machine (one
// of 16) side by side, and the log of saved draws.
class DoubleColourPage : public QWidget
{
    Q_OBJECT

public:
    DoubleColourPage(engine::DrawEngine &engine, QWidget *parent = nullptr);
    ~DoubleColourPage() override;

    // Stops both machines and shows their placeholders; keeps every result.
    void halt();

    void TimerRedTimer();
    void TimerBlueTimer();
    void BtnRedStartClick();
    void BtnBlueStartClick();
    void BtnSelectRedClick();
    void BtnSelectBlueClick();
    void BtnAddClick();
    void BtnClearClick();

private:
    std::unique_ptr<Ui::DoubleColourPage> ui;
    engine::DrawEngine &engine;
    QTimer *TimerRed;
    QTimer *TimerBlue;
};
