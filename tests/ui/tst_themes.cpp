// The seven themes: one check mark at a time, "默认" at start, the store's
// bound, legible text in every theme, that a theme changes only the look,
// and that the desktop's palette and fonts, applied after the program's own,
// change nothing of it.
#include "uitest.h"

#include "contrast.h"
#include "render.h"

#include "themestore.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionSlider>
#include <QTabWidget>

#include <cmath>
#include <memory>

namespace {

// The theme items as the menu lists them.
QList<QAction *> themeItems(const MainWindow &form) { return child<QMenu>(&form, "themeMenu")->actions(); }

QStringList checkedThemes(const MainWindow &form)
{
    QStringList checked;
    for (QAction *item : themeItems(form)) {
        if (item->isChecked())
            checked << item->objectName();
    }
    return checked;
}

// Every colour a brush paints with: the stops of a gradient, or its colour.
QList<QColor> brushColours(const QBrush &brush)
{
    QList<QColor> colours;
    if (const QGradient *g = brush.gradient()) {
        for (const auto &stop : g->stops())
            colours << stop.second;
    } else {
        colours << brush.color();
    }
    return colours;
}

// Labels and radio buttons paint no background of their own: their text
// lies on the nearest group box, status bar or window.
QWidget *surfaceUnder(QWidget *w)
{
    if (!qobject_cast<QLabel *>(w) && !qobject_cast<QRadioButton *>(w))
        return w;
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<QGroupBox *>(p) || qobject_cast<QStatusBar *>(p) || p->isWindow())
            return p;
    }
    return w;
}

// What the user reads: the text colour against every colour of the
// background it is drawn on.
double worstContrast(QWidget *w)
{
    w->ensurePolished();
    QWidget *surface = surfaceUnder(w);
    QPalette::ColorRole fg = w->foregroundRole();
    QPalette::ColorRole bg = surface->backgroundRole();
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) {
        fg = QPalette::Text;
        bg = QPalette::Base;
    }
    const QColor text = w->palette().color(QPalette::Active, fg);
    double worst = 100;
    for (const QColor &c : brushColours(surface->palette().brush(QPalette::Active, bg)))
        worst = std::min(worst, support::contrast(text, c));
    return worst;
}

// What a desktop applies after the program has set itself up, as a platform
// theme does (GTK's or the portal's dark style, qt6ct, KDE's): the
// application palette, and the palettes of single widget classes that Qt
// asks the theme for; or the application font and the fonts of single
// classes.
enum class Desktop { Dark, Light, HighContrast, LargeFont };

QPalette desktopPalette(const QColor &window, const QColor &text, const QColor &base, const QColor &button,
                        const QColor &highlight, const QColor &disabled)
{
    QPalette p(text, button, button.lighter(130), button.darker(130), button.darker(115), text, Qt::red, base,
               window);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, base);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

// The widget classes whose palettes and fonts Qt takes from a platform theme.
const char *const themedClasses[] = {
    "QAbstractButton", "QRadioButton", "QCheckBox", "QPushButton", "QLabel",     "QGroupBox", "QTabBar",
    "QMenu",           "QMenuBar",     "QLineEdit", "QTextEdit",   "QStatusBar", "QTipLabel", "QMessageBox"};

void applyDesktop(Desktop desktop)
{
    QPalette palette;
    switch (desktop) {
    case Desktop::Dark:
        palette
            = desktopPalette(QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec), QColor(0x2d, 0x2d, 0x2d),
                             QColor(0x39, 0x39, 0x39), QColor(0x15, 0x53, 0x9e), QColor(0x91, 0x91, 0x90));
        break;
    case Desktop::Light:
        palette
            = desktopPalette(QColor(0xef, 0xf0, 0xf1), QColor(0x23, 0x26, 0x27), QColor(0xfc, 0xfc, 0xfc),
                             QColor(0xe3, 0xe5, 0xe7), QColor(0x3d, 0xae, 0xe9), QColor(0xa0, 0xa2, 0xa2));
        break;
    case Desktop::HighContrast:
        palette = desktopPalette(Qt::black, Qt::white, Qt::black, Qt::black, QColor(0xff, 0xff, 0x00),
                                 QColor(0x3f, 0xf2, 0x3f));
        break;
    case Desktop::LargeFont: {
        QFont large(QStringLiteral("DejaVu Sans"));
        large.setPointSize(16);
        QApplication::setFont(large);
        for (const char *name : themedClasses)
            QApplication::setFont(large, name);
        return;
    }
    }
    QApplication::setPalette(palette);
    if (desktop != Desktop::Light) {
        for (const char *name : themedClasses)
            QApplication::setPalette(palette, name);
    }
}

// Every widget's font below `root` (and its own), one line a widget, in
// order: raising a page reorders the children it finds them among.
QStringList fontsOf(QWidget *root)
{
    QStringList fonts;
    QList<QWidget *> all = root->findChildren<QWidget *>();
    all.prepend(root);
    for (QWidget *w : all) {
        w->ensurePolished();
        fonts << QStringLiteral("%1 %2: %3")
                     .arg(QLatin1String(w->metaObject()->className()), w->objectName(), w->font().toString());
    }
    fonts.sort();
    return fonts;
}

// A checked game on each game page, and the first page's log box long
// enough for its scroll bar: what the readings below look at.
void prepare(MainWindow &form)
{
    form.show();
    form.activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(&form));
    showEveryPage(form);
    for (const char *item : {"combinationGame1", "permutationGame1"})
        child<QAbstractButton>(&form, item)->click();
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines << QStringLiteral("%1  01 05 12 17 23 31 + 09").arg(i, 2, 10, QLatin1Char('0'));
    child<QPlainTextEdit>(&form, "doubleColourLog")->setPlainText(lines.join(QLatin1Char('\n')));
}

// What the user reads where a sheet that leaves colours to the palette shows
// the desktop's: the dot of the checked game against the disc it sits on,
// the scroll bar's handle against its groove and its arrows against their
// buttons, an unavailable menu item against an available one and against
// the menu.
QList<std::pair<QString, double>> readings(MainWindow &form)
{
    QList<std::pair<QString, double>> read;
    auto *tabs = child<QTabWidget>(&form, "pageTabs");

    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    auto *checked = child<QRadioButton>(&form, "combinationGame1");
    auto *unchecked = child<QRadioButton>(&form, "combinationGame0");
    QStyleOptionButton option;
    option.initFrom(checked);
    const QRect indicator
        = checked->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, checked);
    const QRect centre(indicator.center(), QSize(1, 1));
    read.append({QStringLiteral("checked dot on its disc"),
                 support::contrast(support::commonest(checked->grab().toImage(), centre),
                                   support::commonest(unchecked->grab().toImage(), centre))});

    tabs->setCurrentIndex(0);
    QApplication::processEvents();
    auto *log = child<QPlainTextEdit>(&form, "doubleColourLog");
    QScrollBar *bar = log->verticalScrollBar();
    bar->setValue(0);
    QStyleOptionSlider slider;
    slider.initFrom(bar);
    slider.subControls = QStyle::SC_All;
    slider.orientation = bar->orientation();
    slider.minimum = bar->minimum();
    slider.maximum = bar->maximum();
    slider.sliderPosition = slider.sliderValue = bar->value();
    slider.singleStep = bar->singleStep();
    slider.pageStep = bar->pageStep();
    auto part = [&](QStyle::SubControl sc) {
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &slider, sc, bar);
    };
    const QImage barImage = bar->grab().toImage();
    read.append({QStringLiteral("scroll-bar handle on its groove"),
                 support::contrast(support::commonest(barImage, part(QStyle::SC_ScrollBarSlider)),
                                   support::commonest(barImage, part(QStyle::SC_ScrollBarAddPage)))});
    for (QStyle::SubControl arrow : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        // Inside the button's edges: the arrow.
        const QRect inside = part(arrow).adjusted(3, 3, -3, -3);
        const QColor ground = support::commonest(barImage, inside);
        read.append({QStringLiteral("scroll-bar arrow on its button"),
                     support::contrast(support::inkOn(barImage, inside, ground), ground)});
    }

    // With lines and no selection, "select all" is available and "copy" is
    // not.
    std::unique_ptr<QMenu> menu(log->createStandardContextMenu());
    menu->popup(log->mapToGlobal(QPoint(20, 20)));
    static_cast<void>(QTest::qWaitForWindowExposed(menu.get()));
    const QImage menuImage = menu->grab().toImage();
    auto item = [&](const char *name) {
        const auto *action = menu->findChild<QAction *>(QLatin1String(name));
        const QRect area = action ? menu->actionGeometry(const_cast<QAction *>(action)) : QRect();
        const QColor ground = support::commonest(menuImage, area);
        return std::pair(support::inkOn(menuImage, area, ground), ground);
    };
    const auto [available, availableGround] = item("select-all");
    const auto [unavailable, unavailableGround] = item("edit-copy");
    read.append({QStringLiteral("unavailable menu item against an available one"),
                 support::contrast(unavailable, available)});
    read.append({QStringLiteral("unavailable menu item on the menu"),
                 support::contrast(unavailable, unavailableGround)});
    menu->close();
    return read;
}

// What a person sees: the window's size, every widget's font, each page
// (a control of it focused), the log box's context menu, and the About
// dialog with its fonts.
struct Look {
    QSize size;
    QStringList fonts;
    QList<QImage> images;
};

Look lookOf(MainWindow &form)
{
    form.activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(&form));
    Look look{form.size(), fontsOf(&form), {}};
    auto *tabs = child<QTabWidget>(&form, "pageTabs");
    const char *focused[] = {"redStartButton", "combinationGame1", "permutationGame1"};
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        child<QWidget>(&form, focused[page])->setFocus();
        QApplication::processEvents();
        look.images << form.grab().toImage();
    }
    tabs->setCurrentIndex(0);
    std::unique_ptr<QMenu> menu(child<QPlainTextEdit>(&form, "doubleColourLog")->createStandardContextMenu());
    menu->popup(form.mapToGlobal(QPoint(300, 300)));
    static_cast<void>(QTest::qWaitForWindowExposed(menu.get()));
    look.fonts << fontsOf(menu.get());
    look.images << menu->grab().toImage();
    menu->close();
    child<QAction>(&form, "aboutAction")->trigger();
    if (QWidget *about = QApplication::activeModalWidget()) {
        static_cast<void>(QTest::qWaitForWindowExposed(about));
        look.fonts << fontsOf(about);
        look.images << about->grab().toImage();
        about->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return look;
}

// Where `now` differs from `before`, in words; empty if nowhere.
QStringList changes(const Look &before, const Look &now)
{
    QStringList found;
    if (now.size != before.size)
        found << QStringLiteral("window %1x%2, was %3x%4")
                     .arg(now.size.width())
                     .arg(now.size.height())
                     .arg(before.size.width())
                     .arg(before.size.height());
    if (now.fonts.size() != before.fonts.size() || now.images.size() != before.images.size())
        return found << QStringLiteral("not the same windows");
    for (qsizetype i = 0; i < now.fonts.size(); ++i) {
        if (now.fonts.at(i) != before.fonts.at(i)) {
            found << QStringLiteral("font %1, was %2").arg(now.fonts.at(i), before.fonts.at(i));
            break;
        }
    }
    const char *names[] = {"page 1", "page 2", "page 3", "context menu", "About"};
    for (qsizetype i = 0; i < now.images.size(); ++i) {
        if (const int n = render::differingPixels(now.images.at(i), before.images.at(i), 0); n > 0)
            found << QStringLiteral("%1: %2 pixels differ").arg(QLatin1String(names[i])).arg(n);
    }
    return found;
}

} // namespace

class TestThemes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithDefaultAlone();
    void oneCheckMarkAtATime();
    void storeIgnoresIndicesPastItsEnd();
    void everyThemeDefinesEveryColour();
    void textStaysLegible_data();
    void textStaysLegible();
    void themeChangesOnlyTheLook();
    void desktopLeavesTheLookAlone_data();
    void desktopLeavesTheLookAlone();
    void cleanup();

private:
    QPalette plainPalette_ = QApplication::palette();
    QFont plainFont_ = QApplication::font();
};

void TestThemes::startsWithDefaultAlone()
{
    MainWindow form;
    QCOMPARE(checkedThemes(form), QStringList{"defaultTheme"});
    const QString atStart = qApp->styleSheet();
    QVERIFY(!atStart.isEmpty());
    child<QAction>(&form, "silverTheme")->trigger();
    child<QAction>(&form, "defaultTheme")->trigger();
    QCOMPARE(qApp->styleSheet(), atStart);

    // The menu's items, captions and order as the layout names them.
    QStringList names, captions;
    for (QAction *item : themeItems(form)) {
        names << item->objectName();
        captions << item->text();
    }
    QCOMPARE(names, (QStringList{"skyTheme", "greenTheme", "silverTheme", "nobleTheme", "msnTheme", "xpTheme",
                                 "defaultTheme"}));
    QCOMPARE(captions, (QStringList{"天蓝", "淡绿", "银白", "贵族", "MSN", "XP", "默认"}));
}

void TestThemes::oneCheckMarkAtATime()
{
    MainWindow form;
    child<QAction>(&form, "silverTheme")->trigger();
    QCOMPARE(checkedThemes(form), QStringList{"silverTheme"});
    child<QAction>(&form, "xpTheme")->trigger();
    QCOMPARE(checkedThemes(form), QStringList{"xpTheme"});
    const QString xp = qApp->styleSheet();
    child<QAction>(&form, "xpTheme")->trigger(); // again: still checked, loaded again
    QCOMPARE(checkedThemes(form), QStringList{"xpTheme"});
    QCOMPARE(qApp->styleSheet(), xp);
}

void TestThemes::storeIgnoresIndicesPastItsEnd()
{
    MainWindow form;
    ThemeStore store;
    QCOMPARE(store.count(), 7);
    const QString before = qApp->styleSheet();
    QVERIFY(!store.loadFromStore(7));
    QVERIFY(!store.loadFromStore(-1));
    QCOMPARE(qApp->styleSheet(), before);
    QVERIFY(store.loadFromStore(0));
    QVERIFY(qApp->styleSheet() != before);
}

void TestThemes::everyThemeDefinesEveryColour()
{
    ThemeStore store;
    QSet<QString> sheets;
    for (int i = 0; i < store.count(); ++i) {
        QVERIFY2(!store.sheet(i).contains('@'), qPrintable(QString::number(i)));
        sheets.insert(store.sheet(i));
    }
    QCOMPARE(sheets.size(), store.count());
    QCOMPARE(composeSheet("a { color: @fg; x: @missing }", "# c\nfg: #123\n"),
             QStringLiteral("a { color: #123; x: @missing }"));
}

void TestThemes::textStaysLegible_data()
{
    QTest::addColumn<QString>("item");
    for (const Theme &theme : ThemeStore::themes)
        QTest::newRow(theme.item) << QString::fromLatin1(theme.item);
}

void TestThemes::textStaysLegible()
{
    QFETCH(QString, item);
    MainWindow form;
    form.show();
    showEveryPage(form);
    child<QAction>(&form, item.toLatin1().constData())->trigger();

    QList<QWidget *> texts;
    for (QWidget *w : form.findChildren<QWidget *>()) {
        if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QGroupBox *>(w)
            || qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
            || qobject_cast<QStatusBar *>(w) || qobject_cast<QMenuBar *>(w) || qobject_cast<QMenu *>(w))
            texts << w;
    }
    QVERIFY(texts.size() > 40);
    for (QWidget *w : texts) {
        if (!w->isEnabled())
            continue; // disabled controls are exempt
        // Colours fixed by the layout itself (the red and blue texts) are
        // held to the large-text ratio; everything the theme colours to 4.5.
        const bool fixedColour = w->styleSheet().contains(QLatin1String("color:"));
        const double needed = fixedColour ? 3.0 : 4.5;
        const double ratio = worstContrast(w);
        QVERIFY2(ratio >= needed,
                 qPrintable(QStringLiteral("%1 %2 %3: %4")
                                .arg(item, QLatin1String(w->metaObject()->className()), w->objectName())
                                .arg(ratio, 0, 'f', 2)));
    }
    const QColor red = child<QLabel>(&form, "redDisplay")->palette().color(QPalette::WindowText);
    const QColor blue = child<QLabel>(&form, "blueDisplay")->palette().color(QPalette::WindowText);
    QCOMPARE(red, QColor(Qt::red));
    QCOMPARE(blue, QColor(Qt::blue));
}

void TestThemes::themeChangesOnlyTheLook()
{
    MainWindow form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    child<QPushButton>(&form, "redStartButton")->click();
    child<QPushButton>(&form, "blueStartButton")->click();
    child<QPlainTextEdit>(&form, "doubleColourLog")->setPlainText(QStringLiteral("kept"));
    QTest::qWait(50); // let both machines tick for real
    child<QPushButton>(&form, "redTakeButton")->click();

    auto *timerRed = child<QTimer>(&form, "redTimer");
    auto *timerBlue = child<QTimer>(&form, "blueTimer");
    for (const Theme &theme : ThemeStore::themes) {
        const char *name = theme.item;
        // Stop the clock for the snapshot: the machines must still run after.
        timerRed->blockSignals(true);
        timerBlue->blockSignals(true);
        const QStringList before = snapshot(form);
        child<QAction>(&form, name)->trigger();
        QCOMPARE(snapshot(form), before);
        timerRed->blockSignals(false);
        timerBlue->blockSignals(false);
        QVERIFY(timerRed->isActive());
        QVERIFY(timerBlue->isActive());
    }
}

void TestThemes::desktopLeavesTheLookAlone_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("desktop");
    const std::pair<const char *, Desktop> desktops[] = {{"dark", Desktop::Dark},
                                                         {"light", Desktop::Light},
                                                         {"high contrast", Desktop::HighContrast},
                                                         {"large font", Desktop::LargeFont}};
    for (int t = 0; t < ThemeStore::count(); ++t) {
        for (const auto &[name, desktop] : desktops)
            QTest::addRow("%s, %s", ThemeStore::themes.at(std::size_t(t)).file, name) << t << int(desktop);
    }
}

// A window on a plain desktop, then the desktop's palette or font applied to
// it, a window opened under that desktop, and a theme changed: each reads as
// well as it must, and each looks as the plain one did, to the pixel.
void TestThemes::desktopLeavesTheLookAlone()
{
    QFETCH(int, theme);
    QFETCH(int, desktop);
    MainWindow form;
    chooseTheme(form, theme);
    prepare(form);
    const Look plain = lookOf(form);

    applyDesktop(Desktop(desktop));
    QApplication::processEvents();
    MainWindow opened;
    chooseTheme(opened, theme);
    prepare(opened);
    const std::pair<const char *, MainWindow *> windows[]
        = {{"the window open before", &form}, {"a window opened after", &opened}};
    QStringList low, read;
    for (const auto &[name, window] : windows) {
        for (const auto &[what, ratio] : readings(*window)) {
            read << QStringLiteral("%1 %2").arg(what).arg(ratio, 0, 'f', 2);
            if (ratio < 3.0)
                low << QStringLiteral("%1: %2").arg(QLatin1String(name), read.last());
        }
    }
    QVERIFY2(low.isEmpty(),
             qPrintable(QStringLiteral("below 3:1: %1\nall: %2").arg(low.join(", "), read.join(", "))));
    for (const auto &[name, window] : windows) {
        const QStringList clipped = render::clippedTexts(window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        const QStringList changed = changes(plain, lookOf(*window));
        QVERIFY2(changed.isEmpty(),
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), changed.join(", "))));
    }

    chooseTheme(form, (theme + 1) % ThemeStore::count());
    chooseTheme(form, theme);
    const QStringList clipped = render::clippedTexts(&form);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    const QStringList changed = changes(plain, lookOf(form));
    QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("after a theme change: ") + changed.join(", ")));
}

// Each row starts on the plain desktop again.
void TestThemes::cleanup()
{
    QApplication::setFont(plainFont_);
    QApplication::setPalette(plainPalette_);
    for (const char *name : themedClasses)
        QApplication::setPalette(plainPalette_, name);
}

QUORVELA_TEST_MAIN(TestThemes)
#include "tst_themes.moc"
