#include "doublecolourpage.h"
#include "ui_doublecolourpage.h"

#include "drawengine.h"
#include "infomessage.h"
#include "machinetimer.h"

using engine::Machine;

DoubleColourPage::DoubleColourPage(engine::DrawEngine &engine, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::DoubleColourPage>())
    , engine(engine)
    , TimerRed(makeMachineTimer(this, "TimerRed", 10))
    , TimerBlue(makeMachineTimer(this, "TimerBlue", 10))
{
    ui->setupUi(this);

    connect(TimerRed, &QTimer::timeout, this, &DoubleColourPage::TimerRedTimer);
    connect(TimerBlue, &QTimer::timeout, this, &DoubleColourPage::TimerBlueTimer);
    connect(ui->BtnRedStart, &QPushButton::clicked, this, &DoubleColourPage::BtnRedStartClick);
    connect(ui->BtnBlueStart, &QPushButton::clicked, this, &DoubleColourPage::BtnBlueStartClick);
    connect(ui->BtnSelectRed, &QPushButton::clicked, this, &DoubleColourPage::BtnSelectRedClick);
    connect(ui->BtnSelectBlue, &QPushButton::clicked, this, &DoubleColourPage::BtnSelectBlueClick);
    connect(ui->BtnAdd, &QPushButton::clicked, this, &DoubleColourPage::BtnAddClick);
    connect(ui->BtnClear, &QPushButton::clicked, this, &DoubleColourPage::BtnClearClick);
}

DoubleColourPage::~DoubleColourPage() = default;

void DoubleColourPage::TimerRedTimer()
{
    ui->LabRed->setText(QString::fromStdString(std::string(engine.tick(Machine::Red))));
}

void DoubleColourPage::TimerBlueTimer()
{
    ui->LabBlue->setText(QString::fromStdString(std::string(engine.tick(Machine::Blue))));
}

void DoubleColourPage::BtnRedStartClick()
{
    engine.startRed();
    TimerRed->start();
    ui->EdtRed->clear();
    ui->EdtBlue->clear();
    ui->BtnSelectRed->setEnabled(true);
    ui->BtnAdd->setEnabled(true);
    ui->BtnSelectRed->setFocus();
}

void DoubleColourPage::BtnBlueStartClick()
{
    engine.startBlue();
    TimerBlue->start();
    ui->EdtBlue->clear();
    ui->BtnSelectBlue->setEnabled(true);
    ui->BtnSelectBlue->setFocus();
}

void DoubleColourPage::BtnSelectRedClick()
{
    std::string red = ui->EdtRed->text().toStdString();
    if (!engine.take(Machine::Red, red))
        return;
    ui->EdtRed->setText(QString::fromStdString(red));
    if (engine.complete(Machine::Red, red)) {
        TimerRed->stop();
        ui->LabRed->clear();
        ui->BtnSelectRed->setEnabled(false);
        ui->BtnBlueStart->setFocus();
    }
}

void DoubleColourPage::BtnSelectBlueClick()
{
    std::string blue = ui->EdtBlue->text().toStdString();
    if (!engine.take(Machine::Blue, blue))
        return;
    ui->EdtBlue->setText(QString::fromStdString(blue));
    TimerBlue->stop();
    ui->LabBlue->clear();
    ui->BtnSelectBlue->setEnabled(false);
}

void DoubleColourPage::BtnAddClick()
{
    const auto line = engine.doubleColourLine(ui->EdtRed->text().toStdString(),
                                              ui->EdtBlue->text().toStdString());
    if (line) {
        ui->Memo->appendPlainText(QString::fromStdString(*line));
        return;
    }
    showInformation(this, messages::Incomplete);
    if (ui->BtnSelectRed->isEnabled())
        ui->BtnSelectRed->setFocus();
}

void DoubleColourPage::BtnClearClick() { ui->Memo->clear(); }

void DoubleColourPage::halt()
{
    TimerRed->stop();
    engine.halt(Machine::Red);
    ui->LabRed->setText(QStringLiteral("ok"));
    ui->BtnSelectRed->setEnabled(false);

    TimerBlue->stop();
    engine.halt(Machine::Blue);
    ui->LabBlue->setText(QStringLiteral("ok"));
    ui->BtnSelectBlue->setEnabled(false);
}
