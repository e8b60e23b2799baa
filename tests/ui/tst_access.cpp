// What assistive technology can do to the window, through the interfaces a
// screen reader or a test robot uses: read the result boxes but never edit
// them (a draw and its saved line come from the engine, whatever a box was
// made to show), and press controls of pages not in view, or anything of the
// window behind a message or dialog, which does nothing.
// And what a screen reader is told: the names it says, each take as it
// happens (and nothing while a machine runs), a page coming into view.
#include "uitest.h"

#include "announcer.h"
#include "combinationpage.h"
#include "doublecolourpage.h"
#include "permutationpage.h"
#include "UnitAbout.h"
#include "Unitshm.h"

#include <QAccessible>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <set>

namespace {

// A draw finished on one page, and the boxes that show it.
struct Finished {
    int tab;
    QStringList boxes;
    const char *save;
    const char *log;
};

// Draws a complete draw on every page by pressing on every third tick.
void finishEveryDraw(TForm1 &form)
{
    auto *tabs = child<QTabWidget>(&form, "PageControl1");
    auto drawUntilDone = [](QPushButton *draw, const std::function<void()> &tick) {
        for (int i = 0; i < 20 && draw->isEnabled(); ++i) {
            tick();
            tick();
            tick();
            draw->click();
        }
    };
    auto *p1 = form.findChild<DoubleColourPage *>();
    child<QPushButton>(&form, "BtnRedStart")->click();
    drawUntilDone(child<QPushButton>(&form, "BtnSelectRed"), [p1] { p1->TimerRedTimer(); });
    child<QPushButton>(&form, "BtnBlueStart")->click();
    drawUntilDone(child<QPushButton>(&form, "BtnSelectBlue"), [p1] { p1->TimerBlueTimer(); });

    tabs->setCurrentIndex(1);
    auto *p2 = form.findChild<CombinationPage *>();
    child<QRadioButton>(&form, "RadioGroup1_3")->click();
    child<QPushButton>(&form, "Button1")->click();
    drawUntilDone(child<QPushButton>(&form, "BtnSelectBall"), [p2] { p2->TimerBallTimer(); });

    tabs->setCurrentIndex(2);
    auto *p3 = form.findChild<PermutationPage *>();
    child<QRadioButton>(&form, "RadioGroup2_3")->click();
    child<QPushButton>(&form, "Button4")->click();
    drawUntilDone(child<QPushButton>(&form, "BtnSelectArray"), [p3] { p3->TimerArrayTimer(); });
}

// Balls of a saved line's cells, after its prefix.
QList<int> ballsAfter(const QString &line, const QString &prefix)
{
    QList<int> balls;
    static const QRegularExpression cell(QStringLiteral("(\\d\\d)  "));
    for (auto it = cell.globalMatch(line.mid(prefix.size())); it.hasNext();)
        balls << it.next().captured(1).toInt();
    return balls;
}

} // namespace

class TestAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void resultBoxesCanBeReadButNotEdited_data();
    void resultBoxesCanBeReadButNotEdited();
    void hiddenPagesIgnorePresses_data();
    void hiddenPagesIgnorePresses();
    void nothingActsBehindAModalBox_data();
    void nothingActsBehindAModalBox();
    void screenReadersSayNames_data();
    void screenReadersSayNames();
    void takesAreAnnounced_data();
    void takesAreAnnounced();
    void pagesComingIntoViewTakeTheFocus_data();
    void pagesComingIntoViewTakeTheFocus();
    void resultBoxesTakeTheFocusBeforeSelecting();

private:
    TForm1 *form = nullptr;
};

void TestAccess::init()
{
    form = new TForm1;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

void TestAccess::cleanup()
{
    // A failed row may leave its box open: it would hold the next row.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != form && w->isVisible())
            w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete form;
    form = nullptr;
}

void TestAccess::resultBoxesCanBeReadButNotEdited_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("highest");
    QTest::newRow("red") << 0 << "EdtRed"
                         << "BtnAdd"
                         << "Memo"
                         << "福利彩票双色球： " << 7 << 33;
    QTest::newRow("blue") << 0 << "EdtBlue"
                          << "BtnAdd"
                          << "Memo"
                          << "福利彩票双色球： " << 7 << 33;
    QTest::newRow("combination") << 1 << "EdtBall"
                                 << "Button2"
                                 << "Memo1"
                                 << "体育彩票36选7 :  " << 7 << 36;
    QTest::newRow("permutation") << 2 << "EdtArray"
                                 << "Button5"
                                 << "Memo2"
                                 << "体育彩票七星彩 :   " << 7 << 9;
}

void TestAccess::resultBoxesCanBeReadButNotEdited()
{
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(QString, save);
    QFETCH(QString, log);
    QFETCH(QString, prefix);
    QFETCH(int, count);
    QFETCH(int, highest);
    finishEveryDraw(*form);
    child<QTabWidget>(form, "PageControl1")->setCurrentIndex(tab);

    auto *edit = child<QLineEdit>(form, box.toLatin1().constData());
    const QString drawn = edit->text();
    QVERIFY(!drawn.isEmpty());

    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(face);
    QVERIFY(face->state().readOnly);
    QVERIFY(!face->state().editable);
    QVERIFY(!face->editableTextInterface());
    QCOMPARE(face->text(QAccessible::Value), drawn);
    QAccessibleTextInterface *text = face->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), drawn);
    text->setSelection(0, 0, 2); // reading and selecting stay possible
    QCOMPARE(edit->selectedText(), drawn.left(2));

    // The value cannot be set, and a write by anything else is undone.
    face->setText(QAccessible::Value, QStringLiteral("33  33  33  99  00  ab  "));
    QCOMPARE(edit->text(), drawn);
    edit->setText(QStringLiteral("99  "));
    QCOMPARE(edit->text(), drawn);
    edit->insert(QStringLiteral("00  "));
    QCOMPARE(edit->text(), drawn);

    child<QPushButton>(form, save.toLatin1().constData())->click();
    const QString line = child<QPlainTextEdit>(form, log.toLatin1().constData())->toPlainText();
    QVERIFY2(line.startsWith(prefix), qPrintable(line));
    const QList<int> balls = ballsAfter(line.section(QLatin1Char('+'), 0, 0), prefix);
    if (tab == 2) {
        static const QRegularExpression row(QStringLiteral("^(\\d  ){7}$"));
        QVERIFY2(row.match(line.mid(prefix.size())).hasMatch(), qPrintable(line));
        return;
    }
    const QList<int> reds = tab == 0 ? balls.mid(0, 6) : balls;
    QCOMPARE(reds.size() + (tab == 0 ? 1 : 0), count);
    QVERIFY(std::ranges::is_sorted(reds));
    QCOMPARE(std::set<int>(reds.begin(), reds.end()).size(), std::size_t(reds.size()));
    for (int b : reds)
        QVERIFY(b >= 1 && b <= highest);
    if (tab == 0) {
        const QList<int> blue = ballsAfter(line.section(QLatin1Char('+'), 1), QString());
        QCOMPARE(blue.size(), 1);
        QVERIFY(blue[0] >= 1 && blue[0] <= 16);
    }
}

void TestAccess::hiddenPagesIgnorePresses_data()
{
    QTest::addColumn<int>("shown");
    QTest::newRow("double colour in view") << 0;
    QTest::newRow("combination in view") << 1;
    QTest::newRow("permutation in view") << 2;
}

// Every button and game item of the two pages not in view, pressed the way a
// screen reader presses: nothing changes, no machine runs, no message shows.
void TestAccess::hiddenPagesIgnorePresses()
{
    QFETCH(int, shown);
    finishEveryDraw(*form);
    for (const char *log : {"Memo", "Memo1", "Memo2"})
        child<QPlainTextEdit>(form, log)->setPlainText(QStringLiteral("kept"));
    auto *tabs = child<QTabWidget>(form, "PageControl1");
    tabs->setCurrentIndex((shown + 1) % 3); // every draw button is disabled again by the halt
    tabs->setCurrentIndex(shown);
    // A machine in view keeps running (its ticks held back, so the snapshot
    // stands still), and must still be running after the presses.
    if (shown == 0) {
        child<QTimer>(form, "TimerRed")->blockSignals(true);
        child<QPushButton>(form, "BtnRedStart")->click();
    }
    const QStringList before = snapshot(*form, Selection::Left);

    int pressed = 0;
    for (int hidden : {(shown + 1) % 3, (shown + 2) % 3}) {
        QWidget *page = tabs->widget(hidden);
        for (QAbstractButton *control : page->findChildren<QAbstractButton *>()) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            QAccessibleActionInterface *actions = face ? face->actionInterface() : nullptr;
            if (!actions || actions->actionNames().isEmpty())
                continue; // a disabled control offers no action
            actions->doAction(actions->actionNames().first());
            // A press is an animated click: it lands a moment later.
            WAIT_VERIFY(!control->isDown());
            ++pressed;
            QVERIFY2(!QApplication::activeModalWidget(), qPrintable(control->objectName()));
        }
    }
    QVERIFY(pressed >= 10);
    QCOMPARE(snapshot(*form, Selection::Left), before);
}

void TestAccess::nothingActsBehindAModalBox_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("title");
    QTest::newRow("关于") << 0 << "N4"
                          << "关于";
    QTest::newRow("说明") << 1 << "N12"
                          << "Form4";
    QTest::newRow("unfinished draw") << 0 << "BtnAdd"
                                     << "重要提示...";
    QTest::newRow("no game") << 2 << "Button4"
                             << "重要提示...";
}

// With a message or dialog open, every button of the page in view, every
// menu item (the one that opened it, 退出 and the themes too) and every tab,
// pressed the way a screen reader presses: nothing changes, and the one box
// stays the only one. Once it is closed, the window answers again.
void TestAccess::nothingActsBehindAModalBox()
{
    QFETCH(int, tab);
    QFETCH(QString, opener);
    QFETCH(QString, title);
    auto *tabs = child<QTabWidget>(form, "PageControl1");
    tabs->setCurrentIndex(tab);
    // A red draw under way, its ticks held back so that the snapshot stands
    // still; the machine must still run after the presses.
    for (QTimer *timer : form->findChildren<QTimer *>())
        timer->blockSignals(true);
    if (tab == 0) {
        child<QPushButton>(form, "BtnRedStart")->click();
        form->findChild<DoubleColourPage *>()->TimerRedTimer();
        child<QPushButton>(form, "BtnSelectRed")->click();
    }

    auto press = [](QObject *control) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        QAccessibleActionInterface *actions = face ? face->actionInterface() : nullptr;
        if (!actions || actions->actionNames().isEmpty())
            return false; // a disabled control offers no action
        actions->doAction(QAccessibleActionInterface::pressAction());
        return true;
    };
    // Menu items are pressed as the menus' accessible children; `only` picks
    // one by its text.
    auto pressMenuItems = [](const QWidget *root, const QString &only = {}) {
        int pressed = 0;
        for (QMenu *menu : root->findChildren<QMenu *>()) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(menu);
            for (int i = 0; i < face->childCount(); ++i) {
                QAccessibleInterface *item = face->child(i);
                if (item->role() != QAccessible::MenuItem || item->childCount() > 0
                    || (!only.isEmpty() && item->text(QAccessible::Name) != only))
                    continue;
                item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                ++pressed;
            }
        }
        return pressed;
    };
    auto modalBoxes = [] {
        QStringList open;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->isModal())
                open << w->windowTitle();
        }
        return open;
    };

    if (opener.startsWith(QLatin1Char('N')))
        QCOMPARE(pressMenuItems(form, child<QAction>(form, opener.toLatin1().constData())->text()), 1);
    else
        QVERIFY(press(child<QPushButton>(form, opener.toLatin1().constData())));
    WAIT_COMPARE(modalBoxes(), QStringList{title});
    QPointer<QWidget> box = QApplication::activeModalWidget();

    // A game item pressed behind the box still takes its pick (a selection,
    // not an action) and, as Qt presses a checkable button, the focus.
    auto state = [this] {
        QStringList s = snapshot(*form, Selection::Left);
        s.removeIf([](const QString &line) { return line.startsWith(QLatin1String("focus:")); });
        return s;
    };
    const QStringList before = state();
    const QString sheet = qApp->styleSheet();
    int pressed = 0;
    const auto controls = tabs->widget(tab)->findChildren<QAbstractButton *>();
    for (QAbstractButton *control : controls)
        pressed += press(control) ? 1 : 0;
    // A press is an animated click: it lands a moment later.
    WAIT_VERIFY(std::ranges::none_of(controls, [](const QAbstractButton *b) { return b->isDown(); }));
    pressed += pressMenuItems(form);
    QVERIFY(pressed >= 12);
    QTest::qWait(50);
    QCOMPARE(modalBoxes(), QStringList{title});
    QCOMPARE(QApplication::activeModalWidget(), box.data());
    QCOMPARE(qApp->styleSheet(), sheet);
    QVERIFY(child<QAction>(form, ThemeStore::themes.at(ThemeStore::DefaultIndex).item)->isChecked());
    QCOMPARE(state(), before);

    // The tabs last: a page's sheet is raised even while it is put back.
    QAccessibleInterface *tabBar = QAccessible::queryAccessibleInterface(tabs->tabBar());
    for (int i = 0; i < tabBar->childCount(); ++i)
        tabBar->child(i)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(tabs->currentIndex(), tab);
    if (tab == 0)
        QVERIFY(child<QPushButton>(form, "BtnSelectRed")->isEnabled()); // the red machine was not halted

    box->close();
    WAIT_VERIFY(modalBoxes().isEmpty());
    // 关于... opens; 说明 then waits for it to close.
    QCOMPARE(pressMenuItems(form, child<QAction>(form, "N4")->text())
                 + pressMenuItems(form, child<QAction>(form, "N12")->text()),
             2);

    WAIT_COMPARE(modalBoxes().size(), 1);
}

// The names a screen reader says for the windows: the caption unless it
// would read badly (stars spelt out, a layout tool's default name), and the
// About dialog with its whole text, which it reads from the description once
// its lines say they are the dialog's labels.
void TestAccess::screenReadersSayNames_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("main window") << "main"
                                 << "★★★中华人民共和国Quorvela★★★"
                                 << "中华人民共和国Quorvela";
    QTest::newRow("instructions") << "instructions"
                                  << "Form4"
                                  << "说明";
    QTest::newRow("about") << "about"
                           << "关于"
                           << "关于";
}

void TestAccess::screenReadersSayNames()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, name);
    std::unique_ptr<QWidget> dialog;
    QWidget *shown = form;
    if (window == QLatin1String("instructions"))
        shown = (dialog = std::make_unique<TForm4>()).get();
    else if (window == QLatin1String("about"))
        shown = (dialog = std::make_unique<TForm2>()).get();
    QCOMPARE(shown->windowTitle(), caption);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(shown);
    QCOMPARE(face->text(QAccessible::Name), name);
    if (window != QLatin1String("about"))
        return;
    const QString description = face->text(QAccessible::Description);
    for (QLabel *label : shown->findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        QVERIFY2(description.contains(label->text()), qPrintable(label->objectName()));
        QAccessibleInterface *line = QAccessible::queryAccessibleInterface(label);
        if (line->role() != QAccessible::Link)
            QVERIFY2(!line->relations(QAccessible::Labelled).isEmpty(), qPrintable(label->objectName()));
    }
}

void TestAccess::takesAreAnnounced_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("draw");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("takes");
    QTest::newRow("red") << 0 << ""
                         << "BtnRedStart"
                         << "BtnSelectRed"
                         << "EdtRed" << 6;
    QTest::newRow("blue") << 0 << ""
                          << "BtnBlueStart"
                          << "BtnSelectBlue"
                          << "EdtBlue" << 1;
    QTest::newRow("combination, 22选5") << 1 << "RadioGroup1_2"
                                        << "Button1"
                                        << "BtnSelectBall"
                                        << "EdtBall" << 5;
    QTest::newRow("permutation, 排列3") << 2 << "RadioGroup2_0"
                                        << "Button4"
                                        << "BtnSelectArray"
                                        << "EdtArray" << 3;
}

// Each take says the ball taken, the take that finishes the draw the whole
// draw as its result box shows it; a start, and a machine running, say
// nothing through the announcer (the focus on the draw button says the
// start).
void TestAccess::takesAreAnnounced()
{
    QFETCH(int, tab);
    QFETCH(QString, game);
    QFETCH(QString, start);
    QFETCH(QString, draw);
    QFETCH(QString, box);
    QFETCH(int, takes);
    child<QTabWidget>(form, "PageControl1")->setCurrentIndex(tab);
    if (!game.isEmpty())
        child<QRadioButton>(form, game.toLatin1().constData())->click();
    const std::function<void()> tick = [this, draw] {
        if (draw == QLatin1String("BtnSelectRed"))
            form->findChild<DoubleColourPage *>()->TimerRedTimer();
        else if (draw == QLatin1String("BtnSelectBlue"))
            form->findChild<DoubleColourPage *>()->TimerBlueTimer();
        else if (draw == QLatin1String("BtnSelectBall"))
            form->findChild<CombinationPage *>()->TimerBallTimer();
        else
            form->findChild<PermutationPage *>()->TimerArrayTimer();
    };
    auto *result = child<QLineEdit>(form, box.toLatin1().constData());
    auto *button = child<QPushButton>(form, draw.toLatin1().constData());
    QStringList announced;
    for (Announcer *announcer : form->findChildren<Announcer *>())
        connect(announcer, &Announcer::announced, this, [&announced](const QString &m) { announced << m; });

    child<QPushButton>(form, start.toLatin1().constData())->click();
    for (int i = 0; i < 50; ++i)
        tick();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(announced, QStringList());

    QStringList expected;
    for (int take = 1; take <= takes; ++take) {
        tick();
        button->click();
        const QString ball = result->text().simplified().section(QLatin1Char(' '), -1);
        expected << (take < takes ? ball
                                  : ball + QStringLiteral("，") + result->accessibleName() + QLatin1Char(' ')
                                        + result->text().simplified());
        WAIT_COMPARE(announced, expected);
    }
    QVERIFY(!button->isEnabled());
}

void TestAccess::pagesComingIntoViewTakeTheFocus_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("firstControl");
    QTest::newRow("combination, first visit") << "BtnClear" << 1 << "RadioGroup1_0";
    QTest::newRow("permutation, first visit") << "Button3" << 2 << "RadioGroup2_0";
    QTest::newRow("double colour, again") << "Button6" << 0 << "";
}

// Ctrl+Tab from a control of one page to the next page takes the focus to a
// control of that page, built on this visit or not: never to the bare tab
// sheet, which a screen reader cannot name.
void TestAccess::pagesComingIntoViewTakeTheFocus()
{
    QFETCH(QString, from);
    QFETCH(int, tab);
    QFETCH(QString, firstControl);
    auto *tabs = child<QTabWidget>(form, "PageControl1");
    tabs->setCurrentIndex((tab + 2) % 3);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    child<QPushButton>(form, from.toLatin1().constData())->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), tab);

    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && focus != tabs->widget(tab) && tabs->widget(tab)->isAncestorOf(focus));
    if (!firstControl.isEmpty())
        QCOMPARE(focus->objectName(), firstControl);
}

// A screen reader takes the first event from a box for the focus arriving,
// and says nothing more of it; a box reached by Tab selects its text only
// once the focus is known, so that the focus is what comes first.
void TestAccess::resultBoxesTakeTheFocusBeforeSelecting()
{
    child<QPushButton>(form, "BtnRedStart")->click();
    form->findChild<DoubleColourPage *>()->TimerRedTimer();
    child<QPushButton>(form, "BtnSelectRed")->click();
    auto *box = child<QLineEdit>(form, "EdtRed");
    QVERIFY(!box->text().isEmpty());
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    child<QPushButton>(form, "BtnClear")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box);
    QVERIFY(!box->hasSelectedText());
    WAIT_COMPARE(box->selectedText(), box->text());
}

QUORVELA_TEST_MAIN(TestAccess)
#include "tst_access.moc"
