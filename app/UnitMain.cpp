#include "UnitMain.h"
#include "ui_UnitMain.h"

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
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);

    page1 = new DoubleColourPage(drawEngine);
    page2 = new CombinationPage(drawEngine);
    page3 = new PermutationPage(drawEngine);
    for (QWidget *page : std::initializer_list<QWidget *>{page1, page2, page3})
        ui->PageControl1->addTab(page, page->windowTitle());
    ui->PageControl1->setCurrentIndex(0);
    ui->PageControl1->setFixedSize(TabArea);
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);

    QLabel *welcome = addPanel(ui->StatusBar1,
        QStringLiteral("★★★★★ 欢迎使用本软件，祝您时时行好运，天天喜中奖！★★★★★"), 0);
    welcome->setFixedWidth(WelcomePanelWidth);
    addPanel(ui->StatusBar1, QStringLiteral("制作：Vostrane   版本：2.1"), 1);
    ui->StatusBar1->setFixedHeight(StatusBarHeight);

    connect(ui->N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(ui->N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(ui->N12, &QAction::triggered, this, &TForm1::N12Click);

    // Fixed size, no maximise button, placed where it was laid out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(WindowPlace);
}

TForm1::~TForm1() = default;

void TForm1::N2Click() { QApplication::quit(); }

void TForm1::N4Click() {}

void TForm1::N12Click() {}

// Whichever tab was left or entered, every machine stops: red and blue,
// then the combination machine, then the digit machine.
void TForm1::PageControl1Change()
{
    page1->halt();
    page2->halt();
    page3->halt();
}
