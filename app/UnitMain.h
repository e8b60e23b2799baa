#pragma once

#include "drawengine.h"
#include "themestore.h"

#include <QMainWindow>

#include <array>
#include <memory>

class LotteryPage;
class QActionGroup;
namespace Ui {
class TForm1;
}

// Where a window of `size` goes: at `place` if it fits within `available`,
// else moved just enough to fit.
QPoint placeOnScreen(QPoint place, QSize size, const QRect &available);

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

    void ChangeStyle();
    void themeChosen(QAction *item);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void keepOnScreen();
    void buildPage(int index);
    void focusFirstControl(QWidget *page);
    void refreshForScreenReaders(int index);

    std::unique_ptr<Ui::TForm1> ui;
    QActionGroup *themeItems = nullptr;
    ThemeStore SkinStore1;
    engine::DrawEngine drawEngine;
    std::array<LotteryPage *, 3> pages{};
};
