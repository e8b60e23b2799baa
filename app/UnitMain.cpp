#include "UnitMain.h"
#include "ui_UnitMain.h"

#include "UnitAbout.h"
#include "Unitshm.h"

#include "combinationpage.h"
#include "doublecolourpage.h"
#include "permutationpage.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>

namespace {

constexpr QSize TabArea{572, 432};
constexpr int StatusBarHeight = 22;
constexpr int WelcomePanelWidth = 400;
constexpr QPoint WindowPlace{250, 173};
// Fixed size (set by the layout), no maximise button. Given to the
// constructor: changing the flags later re-parents the window and polishes
// every control again.
constexpr Qt::WindowFlags WindowFlags = Qt::Window | Qt::CustomizeWindowHint
    | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
    | Qt::WindowCloseButtonHint;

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

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent, WindowFlags)
    , ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);

    connect(ui->N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(ui->N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(ui->N12, &QAction::triggered, this, &TForm1::N12Click);
    connect(ui->N7, &QAction::triggered, this, &TForm1::N7Click);
    connect(ui->N8, &QAction::triggered, this, &TForm1::N8Click);
    connect(ui->N9, &QAction::triggered, this, &TForm1::N9Click);
    connect(ui->N10, &QAction::triggered, this, &TForm1::N10Click);
    connect(ui->MSN1, &QAction::triggered, this, &TForm1::MSN1Click);
    connect(ui->XP1, &QAction::triggered, this, &TForm1::XP1Click);
    connect(ui->N11, &QAction::triggered, this, &TForm1::N11Click);
    // The look at start is exactly the look of choosing "默认". Applied before
    // the pages exist, so each of their controls is polished once, not twice.
    N11Click();

    // In the order of engine::Page.
    pages = {new DoubleColourPage(drawEngine), new CombinationPage(drawEngine),
             new PermutationPage(drawEngine)};
    for (LotteryPage *page : pages)
        ui->PageControl1->addTab(page, page->windowTitle());
    ui->PageControl1->setCurrentIndex(0);
    ui->PageControl1->setFixedSize(TabArea);
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);

    QLabel *welcome = addPanel(ui->StatusBar1,
        QStringLiteral("★★★★★ 欢迎使用本软件，祝您时时行好运，天天喜中奖！★★★★★"), 0);
    welcome->setFixedWidth(WelcomePanelWidth);
    addPanel(ui->StatusBar1, QStringLiteral("制作：Vostrane   版本：2.1"), 1);
    ui->StatusBar1->setFixedHeight(StatusBarHeight);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(WindowPlace);
}

TForm1::~TForm1() = default;

void TForm1::N2Click() { QApplication::quit(); }

namespace {

// A fresh dialog, owned by the application and modal to it, shown without a
// nested event loop: the command returns at once (an accessibility client
// that chose the item gets its answer), and the machines tick on behind the
// dialog. It frees itself when it closes.
void showModal(QDialog *dialog)
{
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

} // namespace

void TForm1::N4Click() { showModal(new TForm2); }

void TForm1::N12Click() { showModal(new TForm4); }

void TForm1::N7Click() { chooseTheme(ui->N7, 0); }
void TForm1::N8Click() { chooseTheme(ui->N8, 1); }
void TForm1::N9Click() { chooseTheme(ui->N9, 2); }
void TForm1::N10Click() { chooseTheme(ui->N10, 3); }
void TForm1::MSN1Click() { chooseTheme(ui->MSN1, 4); }
void TForm1::XP1Click() { chooseTheme(ui->XP1, 5); }
void TForm1::N11Click() { chooseTheme(ui->N11, 6); }

// The items are plain check items: a click toggles the one clicked, so the
// handler clears them all and checks its own, also when it was checked.
void TForm1::ChangeStyle()
{
    for (QAction *item : {ui->N7, ui->N8, ui->N9, ui->N10, ui->N11, ui->MSN1, ui->XP1})
        item->setChecked(false);
}

void TForm1::chooseTheme(QAction *item, int storeIndex)
{
    ChangeStyle();
    item->setChecked(true);
    SkinStore1.loadFromStore(storeIndex);
}

// Whichever tab was left or entered, every machine stops: red and blue,
// then the combination machine, then the digit machine.
void TForm1::PageControl1Change()
{
    drawEngine.showPage(engine::Page(ui->PageControl1->currentIndex()));
    for (LotteryPage *page : pages)
        page->halt();
}
