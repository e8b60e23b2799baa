// The seven themes: one check mark at a time, "默认" at start, the store's
// bound, legible text in every theme, and that a theme changes only the look.
#include "uitest.h"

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
QList<QAction *> themeItems(const TForm1 &form) { return child<QMenu>(&form, "N6")->actions(); }

QStringList checkedThemes(const TForm1 &form)
{
    QStringList checked;
    for (QAction *item : themeItems(form)) {
        if (item->isChecked())
            checked << item->objectName();
    }
    return checked;
}

double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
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
        worst = std::min(worst, contrast(text, c));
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
    TForm1 form;
    QCOMPARE(checkedThemes(form), QStringList{"N11"});
    const QString atStart = qApp->styleSheet();
    QVERIFY(!atStart.isEmpty());
    child<QAction>(&form, "N9")->trigger();
    child<QAction>(&form, "N11")->trigger();
    QCOMPARE(qApp->styleSheet(), atStart);

    // The menu's items, captions and order as the layout names them.
    QStringList names, captions;
    for (QAction *item : themeItems(form)) {
        names << item->objectName();
        captions << item->text();
    }
    QCOMPARE(names, (QStringList{"N7", "N8", "N9", "N10", "MSN1", "XP1", "N11"}));
    QCOMPARE(captions, (QStringList{"天蓝", "淡绿", "银白", "贵族", "MSN", "XP", "默认"}));
}

void TestThemes::oneCheckMarkAtATime()
{
    TForm1 form;
    child<QAction>(&form, "N9")->trigger();
    QCOMPARE(checkedThemes(form), QStringList{"N9"});
    child<QAction>(&form, "XP1")->trigger();
    QCOMPARE(checkedThemes(form), QStringList{"XP1"});
    const QString xp = qApp->styleSheet();
    child<QAction>(&form, "XP1")->trigger(); // again: still checked, loaded again
    QCOMPARE(checkedThemes(form), QStringList{"XP1"});
    QCOMPARE(qApp->styleSheet(), xp);
}

void TestThemes::storeIgnoresIndicesPastItsEnd()
{
    TForm1 form;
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
    TForm1 form;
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
    const QColor red = child<QLabel>(&form, "LabRed")->palette().color(QPalette::WindowText);
    const QColor blue = child<QLabel>(&form, "LabBlue")->palette().color(QPalette::WindowText);
    QCOMPARE(red, QColor(Qt::red));
    QCOMPARE(blue, QColor(Qt::blue));
}

void TestThemes::themeChangesOnlyTheLook()
{
    TForm1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    child<QPushButton>(&form, "BtnRedStart")->click();
    child<QPushButton>(&form, "BtnBlueStart")->click();
    child<QPlainTextEdit>(&form, "Memo")->setPlainText(QStringLiteral("kept"));
    QTest::qWait(50); // let both machines tick for real
    child<QPushButton>(&form, "BtnSelectRed")->click();

    auto *timerRed = child<QTimer>(&form, "TimerRed");
    auto *timerBlue = child<QTimer>(&form, "TimerBlue");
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
