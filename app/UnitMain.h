#pragma once

#include "drawengine.h"

#include <QMainWindow>

#include <memory>

class CombinationPage;
class DoubleColourPage;
class PermutationPage;
namespace Ui { class TForm1; }

// The main window: three lottery pages in a tab control, the menu, the status
// bar, and the rule that changing tabs halts every machine.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    void N2Click();
    void N4Click();
    void N12Click();
    void PageControl1Change();

private:
    std::unique_ptr<Ui::TForm1> ui;
    engine::DrawEngine drawEngine;
    DoubleColourPage *page1;
    CombinationPage *page2;
    PermutationPage *page3;
};
