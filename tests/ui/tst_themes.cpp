// The seven themes: one check mark at a time, "默认" at start, the store's
// bound, legible text in every theme, and that a theme changes only the look.
#include "uitest.h"

#include "contrast.h"

#include "themestore.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>

#include <cmath>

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

QUORVELA_TEST_MAIN(TestThemes)
#include "tst_themes.moc"
