#pragma once

#include "drawengine.h"
#include "themestore.h"

#include <QMainWindow>

#include <array>
#include <memory>

class LotteryPage;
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

    // Theme items, in menu order; each checks itself alone and loads its look.
    void N7Click();
    void N8Click();
    void N9Click();
    void N10Click();
    void MSN1Click();
    void XP1Click();
    void N11Click();
    void ChangeStyle();

private:
    void chooseTheme(QAction *item, int storeIndex);

    std::unique_ptr<Ui::TForm1> ui;
    ThemeStore SkinStore1;
    engine::DrawEngine drawEngine;
    std::array<LotteryPage *, 3> pages{};
};
