#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "aboutdialog.h"
#include "enterpresses.h"
#include "fixedframe.h"
#include "instructionsdialog.h"
#include "modalbox.h"
#include "pagetabs.h"
#include "quitting.h"
#include "screenplace.h"
#include "version.h"

#include "doublecolourpage.h"
#include "gamepage.h"

#include <QActionGroup>
#include <QLabel>
#include <QLayout>
#include <QMenu>

namespace {

constexpr QSize TabArea{572, 432};
constexpr int StatusBarHeight = 22;
constexpr int WelcomePanelWidth = 400;
constexpr QPoint WindowPlace{250, 173};

// Two sunken panels, as a classic status bar draws them.
QLabel *addPanel(QStatusBar *bar, const QString &text, int stretch)
{
    auto *panel = new QLabel(text, bar);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    bar->addWidget(panel, stretch);
    return panel;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent, fixedWindowFlags(Qt::Window))
    , ui_(std::make_unique<Ui::MainWindow>())
{
    ui_->setupUi(this);
    // Screen readers spell the caption's stars out one by one; the name they
    // read is the caption without them.
    setAccessibleName(QStringLiteral("中华人民共和国Quorvela"));
    presentPageTabs(ui_->pageTabs);

    // A command does nothing while a message or dialog holds the window: a
    // screen reader can choose a menu item behind a modal box.
    const auto command = [this](QAction *item, void (MainWindow::*run)()) {
        connect(item, &QAction::triggered, this, [this, run] {
            if (!windowHeld())
                (this->*run)();
        });
    };
    command(ui_->quitAction, &MainWindow::quit);
    command(ui_->aboutAction, &MainWindow::showAbout);
    command(ui_->instructionsAction, &MainWindow::showInstructions);

    // The theme items, one per stored look, in store order; each carries its
    // store index. One checked at a time.
    themeItems_ = new QActionGroup(this);
    for (int index = 0; index < ThemeStore::count(); ++index) {
        const Theme &theme = ThemeStore::themes.at(std::size_t(index));
        QAction *item = ui_->themeMenu->addAction(QString::fromUtf8(theme.caption));
        item->setObjectName(QLatin1String(theme.item));
        item->setCheckable(true);
        item->setData(index);
        themeItems_->addAction(item);
    }
    connect(themeItems_, &QActionGroup::triggered, this, &MainWindow::themeChosen);
    keepMenusShutWhileHeld(this);
    // The look at start is exactly the look of choosing "默认". Applied before
    // the pages exist, so each of their controls is polished once, not twice.
    themeItems_->actions().at(ThemeStore::DefaultIndex)->trigger();

    // The first page now; the others when first shown, so the window opens
    // sooner and a page never visited costs nothing.
    buildPage(engine::Page::DoubleColour);
    ui_->pageTabs->setFixedSize(TabArea);
    connect(ui_->pageTabs, &QTabWidget::currentChanged, this, &MainWindow::pageChanged);

    QLabel *welcome = addPanel(ui_->statusBar,
                               QStringLiteral("★★★★★ 欢迎使用本软件，祝您时时行好运，天天喜中奖！★★★★★"), 0);
    welcome->setFixedWidth(WelcomePanelWidth);
    addPanel(ui_->statusBar, QStringLiteral("制作：Vostrane   版本：") + QLatin1String(QUORVELA_VERSION), 1);
    ui_->statusBar->setFixedHeight(StatusBarHeight);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    keepFixedFrame(this);
    quitOnClose(this);
    adjustSize();
    keepOnScreen(this, WindowPlace);
}

// The pages hold the engine: they go first, while it still exists, and no
// change of tab reaches the window as they go.
MainWindow::~MainWindow()
{
    disconnect(ui_->pageTabs, nullptr, this, nullptr);
    delete takeCentralWidget();
}

void MainWindow::quit() { quitSoon(); }

// Each dialog is made when first opened and kept once closed: a screen
// reader asks after the window it left for a while, and a freed one would
// leave its questions unanswered. The machines tick on behind it.
void MainWindow::showAbout()
{
    if (!about_)
        about_ = std::make_unique<AboutDialog>();
    openModal(about_.get(), this);
}

void MainWindow::showInstructions()
{
    if (!instructions_)
        instructions_ = std::make_unique<InstructionsDialog>();
    openModal(instructions_.get(), this);
}

// Choosing a theme, even the one already chosen, marks its item alone and
// loads its look; behind a modal box the mark stays on the look in use.
void MainWindow::themeChosen(QAction *item)
{
    const bool chosen = !windowHeld();
    if (chosen)
        theme_ = item->data().toInt();
    themeItems_->actions().at(theme_)->setChecked(true);
    if (chosen)
        themeStore_.loadFromStore(theme_);
}

// Whichever tab was left or entered, the engine stops every machine: red
// and blue, then the combination machine, then the permutation machine. The pages
// then show it. Behind a modal box the tab stays where it was.
void MainWindow::pageChanged()
{
    if (windowHeld()) {
        ui_->pageTabs->setCurrentWidget(sheet(drawEngine_.pageInView()));
        return;
    }
    const engine::Page left = drawEngine_.pageInView();
    const engine::Page shown = pageOn(ui_->pageTabs->currentWidget());
    buildPage(shown);
    drawEngine_.showPage(shown);
    for (LotteryPage *page : pages_) {
        if (page && page != pages_.at(std::size_t(shown)))
            page->showState();
    }
    pages_.at(std::size_t(shown))->shownAfter(pages_.at(std::size_t(left)));
    tellPageShown(sheet(shown));
}

QWidget *MainWindow::sheet(engine::Page page) const
{
    switch (page) {
    case engine::Page::DoubleColour: return ui_->doubleColourTab;
    case engine::Page::Combination: return ui_->combinationTab;
    case engine::Page::Permutation: break;
    }
    return ui_->permutationTab;
}

engine::Page MainWindow::pageOn(const QWidget *tabSheet) const
{
    for (engine::Page page :
         {engine::Page::DoubleColour, engine::Page::Combination, engine::Page::Permutation}) {
        if (sheet(page) == tabSheet)
            return page;
    }
    return engine::Page::DoubleColour; // not reached: every tab is one of the three sheets
}

// `page` in its tab sheet, built once.
void MainWindow::buildPage(engine::Page page)
{
    LotteryPage *&built = pages_.at(std::size_t(page));
    if (built)
        return;
    QWidget *onSheet = sheet(page);
    switch (page) {
    case engine::Page::DoubleColour: built = new DoubleColourPage(drawEngine_, onSheet); break;
    case engine::Page::Combination: built = GamePage::combination(drawEngine_, onSheet); break;
    case engine::Page::Permutation: built = GamePage::permutation(drawEngine_, onSheet); break;
    }
    // Named as its tab: a screen reader names the page as the focus enters
    // it from another.
    built->setAccessibleName(ui_->pageTabs->tabText(ui_->pageTabs->indexOf(onSheet)));
    built->show();
    pressWithEnter(built);
}
