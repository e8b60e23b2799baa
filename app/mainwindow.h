#pragma once

#include "drawengine.h"
#include "themestore.h"

#include <QMainWindow>

#include <array>
#include <memory>

class AboutDialog;
class InstructionsDialog;
class LotteryPage;
class QActionGroup;
namespace Ui {
class MainWindow;
}

// The main window: three lottery pages in a tab control, the menu, the status
// bar, and the rule that changing tabs halts every machine.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

private:
    void quit();
    void showAbout();
    void showInstructions();
    void pageChanged();
    void themeChosen(QAction *item);
    // The tab sheet that shows `page`, and the page a sheet shows.
    QWidget *sheet(engine::Page page) const;
    engine::Page pageOn(const QWidget *sheet) const;
    void buildPage(engine::Page page);

    std::unique_ptr<Ui::MainWindow> ui_;
    QActionGroup *themeItems_ = nullptr;
    ThemeStore themeStore_;
    int theme_ = ThemeStore::DefaultIndex; // the store index of the look in use
    engine::DrawEngine drawEngine_;
    std::array<LotteryPage *, 3> pages_{}; // by engine::Page, built when first shown
    // Made when first opened, then kept: see showAbout.
    std::unique_ptr<AboutDialog> about_;
    std::unique_ptr<InstructionsDialog> instructions_;
};
