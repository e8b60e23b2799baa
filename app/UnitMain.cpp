#include "UnitMain.h"
#include "ui_UnitMain.h"

#include "UnitAbout.h"
#include "Unitshm.h"
#include "version.h"

#include "combinationpage.h"
#include "doublecolourpage.h"
#include "permutationpage.h"

#include <QAccessible>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

constexpr QSize TabArea{572, 432};
constexpr int StatusBarHeight = 22;
constexpr int WelcomePanelWidth = 400;
constexpr QPoint WindowPlace{250, 173};
// Fixed size (set by the layout), no maximise button. Given to the
// constructor: changing the flags later re-parents the window and polishes
// every control again.
constexpr Qt::WindowFlags WindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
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

// The window keeps its place where it fits; otherwise (a small screen, or a
// large scale factor) it moves just enough to lie wholly on the screen.
QPoint placeOnScreen(QPoint place, QSize size, const QRect &available)
{
    const int x = std::max(available.left(), std::min(place.x(), available.right() + 1 - size.width()));
    const int y = std::max(available.top(), std::min(place.y(), available.bottom() + 1 - size.height()));
    return {x, y};
}

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent, WindowFlags)
    , ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    // Screen readers spell the caption's stars out one by one; the name they
    // read is the caption without them.
    setAccessibleName(QStringLiteral("中华人民共和国Quorvela"));

    connect(ui->N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(ui->N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(ui->N12, &QAction::triggered, this, &TForm1::N12Click);

    // The theme items, one per stored look, in store order; each carries its
    // store index. One checked at a time.
    themeItems = new QActionGroup(this);
    for (int index = 0; index < ThemeStore::count(); ++index) {
        const Theme &theme = ThemeStore::themes.at(std::size_t(index));
        QAction *item = ui->N6->addAction(QString::fromUtf8(theme.caption));
        item->setObjectName(QLatin1String(theme.item));
        item->setCheckable(true);
        item->setData(index);
        themeItems->addAction(item);
    }
    connect(themeItems, &QActionGroup::triggered, this, &TForm1::themeChosen);
    // The look at start is exactly the look of choosing "默认". Applied before
    // the pages exist, so each of their controls is polished once, not twice.
    themeItems->actions().at(ThemeStore::DefaultIndex)->trigger();

    // The first page now; the others when first shown, so the window opens
    // sooner and a page never visited costs nothing.
    buildPage(0);
    ui->PageControl1->setFixedSize(TabArea);
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);

    QLabel *welcome = addPanel(ui->StatusBar1,
                               QStringLiteral("★★★★★ 欢迎使用本软件，祝您时时行好运，天天喜中奖！★★★★★"), 0);
    welcome->setFixedWidth(WelcomePanelWidth);
    addPanel(ui->StatusBar1, QStringLiteral("制作：Vostrane   版本：") + QLatin1String(QUORVELA_VERSION), 1);
    ui->StatusBar1->setFixedHeight(StatusBarHeight);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    move(WindowPlace);
    keepOnScreen();
}

// The frame is known only once the window is shown; fit it again then.
void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    QTimer::singleShot(0, this, &TForm1::keepOnScreen);
}

void TForm1::keepOnScreen()
{
    const QRect frame = frameGeometry();
    const QScreen *shownOn = QGuiApplication::screenAt(frame.center());
    const QRect available = (shownOn ? shownOn : QGuiApplication::primaryScreen())->availableGeometry();
    const QPoint place = placeOnScreen(frame.topLeft(), frame.size(), available);
    if (place != frame.topLeft())
        move(place); // a window's place is its frame's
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

// Clears every theme item's check mark.
void TForm1::ChangeStyle()
{
    for (QAction *item : themeItems->actions())
        item->setChecked(false);
}

// Choosing a theme, even the one already chosen, marks its item alone and
// loads its look.
void TForm1::themeChosen(QAction *item)
{
    ChangeStyle();
    item->setChecked(true);
    SkinStore1.loadFromStore(item->data().toInt());
}

// Whichever tab was left or entered, every machine stops: red and blue,
// then the combination machine, then the digit machine.
void TForm1::PageControl1Change()
{
    const int shown = ui->PageControl1->currentIndex();
    buildPage(shown);
    drawEngine.showPage(engine::Page(shown));
    for (LotteryPage *page : pages) {
        if (page)
            page->halt();
    }
    refreshForScreenReaders(shown);
}

// A screen reader keeps what it learnt of each control. Qt tells it that the
// controls of a page coming into view are showing again, but not that they
// are visible, so it would leave them out of its review of the window from
// then on (it learnt "not visible" while the page was hidden). A change of
// selection on the page makes it learn the page and its controls afresh.
void TForm1::refreshForScreenReaders(int index)
{
    QAccessibleEvent selected(ui->PageControl1->widget(index), QAccessible::Selection);
    QAccessible::updateAccessibility(&selected);
}

// Page `index` (in the order of engine::Page) in its tab sheet, built once.
void TForm1::buildPage(int index)
{
    LotteryPage *&page = pages.at(std::size_t(index));
    if (page)
        return;
    QWidget *sheet = ui->PageControl1->widget(index);
    switch (engine::Page(index)) {
    case engine::Page::DoubleColour: page = new DoubleColourPage(drawEngine, sheet); break;
    case engine::Page::Combination: page = new CombinationPage(drawEngine, sheet); break;
    case engine::Page::Permutation: page = new PermutationPage(drawEngine, sheet); break;
    }
    page->show();
    // Coming into view from another page, the focus went to the bare sheet,
    // this page not being there yet, and a screen reader said nothing; it
    // goes to the page's first control, as on any later visit.
    if (sheet->hasFocus())
        focusFirstControl(page);
}

void TForm1::focusFirstControl(QWidget *page)
{
    for (QWidget *w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(page)
            && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
