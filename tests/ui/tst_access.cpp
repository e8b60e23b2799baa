// What assistive technology can do to the window, through the interfaces a
// screen reader or a test robot uses: read the result boxes but never edit
// them (a draw and its saved line come from the engine, whatever a box was
// made to show), and press controls of pages not in view, or anything of the
// window behind a message or dialog, which does nothing.
// And what a screen reader is told: the names it says, each take as it
// happens (and nothing while a machine runs), a page coming into view.
#include "uitest.h"

#include "aboutdialog.h"
#include "announcer.h"
#include "instructionsdialog.h"
#include "lotterypage.h"
#include "machines.h"

#include <QAccessible>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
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
void finishEveryDraw(MainWindow &form)
{
    auto *tabs = child<QTabWidget>(&form, "pageTabs");
    for (const support::Machine &m : support::machines) {
        tabs->setCurrentIndex(m.tab);
        if (m.games)
            child<QRadioButton>(&form, support::gameItem(m, 3).toLatin1().constData())->click();
        child<QPushButton>(&form, m.start)->click();
        auto *draw = child<QPushButton>(&form, m.draw);
        for (int i = 0; i < 20 && draw->isEnabled(); ++i) {
            for (int tick = 0; tick < 3; ++tick)
                support::tick(form, m.id);
            draw->click();
        }
    }
}

// Everything the announcers of the pages built so far say, in order.
class Heard : public QObject
{
public:
    explicit Heard(const MainWindow &form)
    {
        for (Announcer *announcer : form.findChildren<Announcer *>())
            connect(announcer, &Announcer::announced, this, [this](const QString &m) { said << m; });
    }
    QStringList said;
};

// Balls of a saved line's cells, after its prefix.
QList<int> ballsAfter(const QString &line, const QString &prefix)
{
    QList<int> balls;
    static const QRegularExpression cell(QStringLiteral("(\\d\\d)  "));
    for (auto it = cell.globalMatch(line.mid(prefix.size())); it.hasNext();)
        balls << it.next().captured(1).toInt();
    return balls;
}

// Does `action` through the control's accessibility interface, as a screen
// reader does; false if the control does not offer it (a disabled control
// offers none).
bool act(QObject *control, const QString &action)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    QAccessibleActionInterface *actions = face ? face->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    return true;
}

// Menu items are pressed as the menus' accessible children: the menu bar's
// open menus, the menus' leaves choose items; `only` picks one item.
int pressMenuItems(const QWidget *root, bool leaves, const QAction *only = nullptr)
{
    int pressed = 0;
    QList<QWidget *> menus;
    for (QMenu *menu : root->findChildren<QMenu *>())
        menus << menu;
    if (!leaves)
        menus = {root->findChild<QMenuBar *>()};
    for (QWidget *menu : menus) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface *item = face->child(i);
            if (item->role() != QAccessible::MenuItem || (leaves && item->childCount() > 0)
                || (only && item->object() != only))
                continue;
            // A menu bar's item opens its menu by "ShowMenu".
            QAccessibleActionInterface *actions = item->actionInterface();
            actions->doAction(leaves ? QAccessibleActionInterface::pressAction()
                                     : actions->actionNames().value(0));
            ++pressed;
        }
    }
    return pressed;
}

QStringList modalBoxes()
{
    QStringList open;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isModal())
            open << w->windowTitle();
    }
    return open;
}

QStringList openMenus(const QWidget &form)
{
    QStringList open;
    for (QMenu *menu : form.findChildren<QMenu *>()) {
        if (menu->isVisible())
            open << menu->title();
    }
    return open;
}

// Presses, behind a modal box, everything of one kind (`path`) that a
// screen reader can reach: the buttons of the page in view, every game item,
// the log boxes' texts, the menu items, the menus, the tabs; counts them.
void pressBehind(MainWindow *form, int tab, const QString &path, int &pressed)
{
    auto *tabs = child<QTabWidget>(form, "pageTabs");
    if (path == QLatin1String("buttons")) {
        const auto controls = tabs->widget(tab)->findChildren<QPushButton *>();
        for (QPushButton *control : controls)
            pressed += act(control, QAccessibleActionInterface::pressAction()) ? 1 : 0;
        // A press is an animated click: it lands a moment later.
        WAIT_VERIFY(std::ranges::none_of(controls, [](const QAbstractButton *b) { return b->isDown(); }));
    } else if (path == QLatin1String("game items")) {
        // An animated click would show its item down at once.
        for (QRadioButton *item : form->findChildren<QRadioButton *>()) {
            QAccessibleActionInterface *actions
                = QAccessible::queryAccessibleInterface(item)->actionInterface();
            for (const QString &action :
                 {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()})
                actions->doAction(action);
            QVERIFY(!item->isDown());
            ++pressed;
        }
    } else if (path == QLatin1String("log boxes")) {
        for (QPlainTextEdit *log : form->findChildren<QPlainTextEdit *>()) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(log);
            face->setText(QAccessible::Value, QStringLiteral("set"));
            QAccessibleEditableTextInterface *edit = face->editableTextInterface();
            QVERIFY(edit);
            edit->insertText(0, QStringLiteral("inserted"));
            edit->replaceText(0, 2, QStringLiteral("replaced"));
            edit->deleteText(0, 2);
            ++pressed;
        }
    } else if (path == QLatin1String("menu items")) {
        pressed += pressMenuItems(form, true);
    } else if (path == QLatin1String("menus")) {
        pressed += pressMenuItems(form, false);
        QCoreApplication::processEvents();
        QCOMPARE(openMenus(*form), QStringList());
    } else {
        // A page's sheet is raised even while it is put back.
        QAccessibleInterface *tabBar = QAccessible::queryAccessibleInterface(tabs->tabBar());
        for (int i = 0; i < tabBar->childCount(); ++i, ++pressed)
            tabBar->child(i)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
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
    void screenReadersHearWhatHappens_data();
    void screenReadersHearWhatHappens();
    void pagesComingIntoViewTakeTheFocus_data();
    void pagesComingIntoViewTakeTheFocus();
    void pageAreaCountsNoItems();
    void gameListsAreNamedLists();
    void pagesAreHeardByTheirNames();
    void menuItemsAreNamedWithoutDots();
    void aClosedMessageSaysNothing();
    void resultBoxesTakeTheFocusBeforeSelecting();

private:
    MainWindow *form = nullptr;
};

void TestAccess::init()
{
    form = new MainWindow;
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
    QTest::newRow("red") << 0 << "redResult"
                         << "doubleColourSaveButton"
                         << "doubleColourLog"
                         << "福利彩票双色球： " << 7 << 33;
    QTest::newRow("blue") << 0 << "blueResult"
                          << "doubleColourSaveButton"
                          << "doubleColourLog"
                          << "福利彩票双色球： " << 7 << 33;
    QTest::newRow("combination") << 1 << "combinationResult"
                                 << "combinationSaveButton"
                                 << "combinationLog"
                                 << "体育彩票36选7 :  " << 7 << 36;
    QTest::newRow("permutation") << 2 << "permutationResult"
                                 << "permutationSaveButton"
                                 << "permutationLog"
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
    child<QTabWidget>(form, "pageTabs")->setCurrentIndex(tab);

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
    for (const char *log : {"doubleColourLog", "combinationLog", "permutationLog"})
        child<QPlainTextEdit>(form, log)->setPlainText(QStringLiteral("kept"));
    auto *tabs = child<QTabWidget>(form, "pageTabs");
    tabs->setCurrentIndex((shown + 1) % 3); // every draw button is disabled again by the halt
    tabs->setCurrentIndex(shown);
    // A machine in view keeps running (its ticks held back, so the snapshot
    // stands still), and must still be running after the presses.
    if (shown == 0) {
        child<QTimer>(form, "redTimer")->blockSignals(true);
        child<QPushButton>(form, "redStartButton")->click();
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
    QTest::addColumn<QString>("path");
    const std::tuple<const char *, int, const char *, const char *> boxes[] = {
        {"关于", 0, "aboutAction", "关于"},
        {"说明", 1, "instructionsAction", "Form4"},
        {"unfinished draw", 0, "doubleColourSaveButton", "重要提示..."},
        {"no game", 2, "permutationStartButton", "重要提示..."},
    };
    for (const auto &[box, tab, opener, title] : boxes) {
        for (const char *path : {"buttons", "game items", "log boxes", "menu items", "menus", "tabs"})
            QTest::addRow("%s, %s", box, path) << tab << opener << title << path;
    }
}

// With a message or dialog open, what a screen reader or a test robot can
// do to the window through its accessibility interface (a path at a row):
// press every button of the page in view, pick any game of any page, edit
// the log boxes, choose every menu item (the one that opened the box, 退出
// and the themes too), open the menus, press the tabs. Nothing of the window
// changes, no menu stays open, and the one box stays the only one. Once it
// is closed, the window answers again.
void TestAccess::nothingActsBehindAModalBox()
{
    QFETCH(int, tab);
    QFETCH(QString, opener);
    QFETCH(QString, title);
    QFETCH(QString, path);
    showEveryPage(*form);
    auto *tabs = child<QTabWidget>(form, "pageTabs");
    tabs->setCurrentIndex(tab);
    // A red draw under way, its ticks held back so that the snapshot stands
    // still; the machine must still run after the presses.
    for (QTimer *timer : form->findChildren<QTimer *>())
        timer->blockSignals(true);
    if (tab == 0) {
        child<QPushButton>(form, "redStartButton")->click();
        support::tick(*form, engine::MachineId::Red);
        child<QPushButton>(form, "redTakeButton")->click();
    }
    for (const char *log : {"doubleColourLog", "combinationLog", "permutationLog"})
        child<QPlainTextEdit>(form, log)->setPlainText(QStringLiteral("kept"));

    if (opener.endsWith(QLatin1String("Action")))
        QCOMPARE(pressMenuItems(form, true, child<QAction>(form, opener.toLatin1().constData())), 1);
    else
        QVERIFY(act(child<QPushButton>(form, opener.toLatin1().constData()),
                    QAccessibleActionInterface::pressAction()));
    WAIT_COMPARE(modalBoxes(), QStringList{title});
    QPointer<QWidget> box = QApplication::activeModalWidget();

    const QStringList before = snapshot(*form);
    const QString sheet = qApp->styleSheet();
    int pressed = 0;
    pressBehind(form, tab, path, pressed);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(pressed > 0);
    QTest::qWait(50);
    QCOMPARE(openMenus(*form), QStringList());
    QCOMPARE(modalBoxes(), QStringList{title});
    QCOMPARE(QApplication::activeModalWidget(), box.data());
    QCOMPARE(qApp->styleSheet(), sheet);
    QVERIFY(child<QAction>(form, ThemeStore::themes.at(ThemeStore::DefaultIndex).item)->isChecked());
    QCOMPARE(snapshot(*form), before);
    if (tab == 0)
        QVERIFY(child<QPushButton>(form, "redTakeButton")->isEnabled()); // the red machine was not halted

    box->close();
    WAIT_VERIFY(modalBoxes().isEmpty());
    // 关于... opens; 说明 then waits for it to close.
    QCOMPARE(pressMenuItems(form, true, child<QAction>(form, "aboutAction"))
                 + pressMenuItems(form, true, child<QAction>(form, "instructionsAction")),
             2);
    WAIT_COMPARE(modalBoxes(), QStringList{QStringLiteral("关于")});
}

// The names a screen reader says for the windows: the caption unless it
// would read badly (stars spelt out, a layout tool's default name); and the
// dialogs' text, in whole words.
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
        shown = (dialog = std::make_unique<InstructionsDialog>()).get();
    else if (window == QLatin1String("about"))
        shown = (dialog = std::make_unique<AboutDialog>()).get();
    // As a screen reader meets it: Qt 6.11 names a window by its title only
    // once it is shown.
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(shown->windowTitle(), caption);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(shown);
    QCOMPARE(face->text(QAccessible::Name), name);
    if (window == QLatin1String("main"))
        return;
    // A dialog's text is read from its one line that labels nothing: the
    // whole text, without a line break inside a word, and the three words a
    // screen reader asks of a line before it reads it. No description,
    // which Orca 48 would say twice.
    QCOMPARE(face->text(QAccessible::Description), QString());
    QStringList read;
    for (QLabel *label : shown->findChildren<QLabel *>()) {
        QAccessibleInterface *line = QAccessible::queryAccessibleInterface(label);
        if (!label->text().isEmpty() && line->role() != QAccessible::Link && line->relations().isEmpty())
            read << line->text(QAccessible::Name);
    }
    QCOMPARE(read.size(), 1);
    // Nothing labels the dialog: Orca 51 says a dialog's labels before its
    // name.
    QVERIFY(face->relations(QAccessible::Label).isEmpty());
    const QString text = read.front();
    QVERIFY2(!text.contains(QLatin1Char('\n'))
                 && text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 3,
             qPrintable(text));
    for (const QLabel *label : shown->findChildren<QLabel *>()) {
        if (label->textFormat() != Qt::RichText)
            QVERIFY2(text.contains(label->text()), qPrintable(label->objectName()));
    }
    // A label whose text goes through a text control of Qt's (a focusable
    // or a rich-text one) has Qt send text events, which a screen reader
    // follows only through a text interface: there it reads the words shown.
    for (QLabel *label : shown->findChildren<QLabel *>()) {
        if (label->focusPolicy() == Qt::NoFocus && label->textFormat() != Qt::RichText)
            continue;
        QAccessibleTextInterface *labelText = QAccessible::queryAccessibleInterface(label)->textInterface();
        QVERIFY2(labelText, qPrintable(label->objectName()));
        const QString words = labelText->text(0, labelText->characterCount());
        QVERIFY2(!words.isEmpty() && !words.contains(QLatin1Char('<')), qPrintable(label->objectName()));
        if (label->textFormat() != Qt::RichText)
            QCOMPARE(words, label->text());
    }
    if (window == QLatin1String("instructions")) {
        for (const char *words : {"间隔最好", "若您", "交流，请", "好运！"})
            QVERIFY2(text.contains(QString::fromUtf8(words)), words);
    }
}

void TestAccess::screenReadersHearWhatHappens_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("heard");
    // Steps: a control's name clicks it; "tick N" ticks the machines N
    // times; "take NAME" ticks once and clicks NAME; "tab N" shows page N;
    // "undo NAME" presses Ctrl+Z in the log NAME; "type NAME WORD" types
    // WORD at its end, "newline NAME" a line break. Machines start at their
    // first ball and each tick shows the next one still inside.
    const QStringList redDraw{"redStartButton",     "tick 50",
                              "take redTakeButton", "take redTakeButton",
                              "take redTakeButton", "take redTakeButton",
                              "take redTakeButton", "take redTakeButton"};
    const QStringList doubleColour{"redStartButton",     "take redTakeButton", "take redTakeButton",
                                   "take redTakeButton", "take redTakeButton", "take redTakeButton",
                                   "take redTakeButton", "blueStartButton",    "take blueTakeButton"};
    const QStringList draws{
        "01", "02", "03", "04", "05", "06，红球出球结果 01 02 03 04 05 06", "09，蓝球出球结果 09"};
    const QString line = QStringLiteral("福利彩票双色球： 01 02 03 04 05 06 +09");

    QTest::newRow("red, a running machine says nothing")
        << 0 << redDraw << QStringList{"18", "19", "20", "21", "22", "23，红球出球结果 18 19 20 21 22 23"};
    QTest::newRow("blue") << 0 << QStringList{"blueStartButton", "tick 50", "take blueTakeButton"}
                          << QStringList{"11，蓝球出球结果 11"};
    QTest::newRow("combination, 22选5")
        << 1 << QStringList{"combinationGame2",
                            "combinationStartButton",
                            "tick 50",
                            "take combinationTakeButton",
                            "take combinationTakeButton",
                            "take combinationTakeButton",
                            "take combinationTakeButton",
                            "take combinationTakeButton"}
        << QStringList{"体/福彩票22选5，摇奖机已启动",       "07", "08", "09", "10",
                       "11，组合彩票出球结果 07 08 09 10 11"};
    QTest::newRow("permutation, 排列3")
        << 2 << QStringList{"permutationGame0",
                            "permutationStartButton",
                            "tick 50",
                            "take permutationTakeButton",
                            "take permutationTakeButton",
                            "take permutationTakeButton"}
        << QStringList{"体育彩票排列3，摇奖机已启动", "0", "1", "2，排列彩票出球结果 0 1 2"};
    QTest::newRow("save, and the same draw again")
        << 0 << (doubleColour + QStringList{"doubleColourSaveButton", "doubleColourSaveButton"})
        << (draws + QStringList{"已保存：" + line, "再次保存：" + line});
    QTest::newRow("the same balls saved after a new start")
        << 0
        << (doubleColour
            + QStringList{"doubleColourSaveButton", "blueStartButton", "take blueTakeButton",
                          "doubleColourSaveButton"})
        << (draws + QStringList{"已保存：" + line, "09，蓝球出球结果 09", "已保存：" + line});
    QTest::newRow("a game picked in the middle of a draw")
        << 1
        << QStringList{"combinationGame3", "combinationStartButton", "take combinationTakeButton",
                       "combinationGame1", "combinationGame3"}
        << QStringList{"体育彩票36选7，摇奖机已启动", "01",
                       "出球中的仍是体育彩票36选7，体育彩票29选7在下次启动摇奖机时生效"};
    // A start that throws balls away says which, before its own words; one
    // over a draw saved as it stands, or over nothing, says nothing more.
    QTest::newRow("a restart over a half-drawn draw")
        << 1
        << QStringList{"combinationGame2", "combinationStartButton", "take combinationTakeButton",
                       "take combinationTakeButton", "combinationStartButton"}
        << QStringList{"体/福彩票22选5，摇奖机已启动", "01", "02",
                       "已放弃未保存的出球 01 02；体/福彩票22选5，摇奖机已启动"};
    QTest::newRow("a red restart empties the blue draw too")
        << 0
        << QStringList{"redStartButton", "take redTakeButton", "blueStartButton", "take blueTakeButton",
                       "redStartButton"}
        << QStringList{"01", "09，蓝球出球结果 09", "已放弃未保存的出球 红球 01 蓝球 09；红球摇奖机已启动"};
    QTest::newRow("a finished draw restarted unsaved")
        << 0 << (doubleColour + QStringList{"blueStartButton"})
        << (draws + QStringList{"已放弃未保存的出球 蓝球 09；蓝球摇奖机已启动"});
    QTest::newRow("a saved draw restarted, part by part")
        << 0
        << (doubleColour
            + QStringList{"doubleColourSaveButton", "blueStartButton", "redStartButton", "blueStartButton"})
        << (draws + QStringList{"已保存：" + line});
    QTest::newRow("a restart over a draw halted by a change of page")
        << 2 << QStringList{"permutationGame0",
                            "permutationStartButton",
                            "take permutationTakeButton",
                            "tab 0",
                            "tab 2",
                            "permutationStartButton"}
        << QStringList{"体育彩票排列3，摇奖机已启动", "0", "排列彩票出球结果 0，已停止，出球未完成",
                       "已放弃未保存的出球 0；体育彩票排列3，摇奖机已启动"};
    // Told once, on the first return; a draw halted after a new start is
    // told again.
    QTest::newRow("a draw halted by a change of page")
        << 0 << QStringList{"redStartButton",
                            "take redTakeButton",
                            "take redTakeButton",
                            "tab 2",
                            "tab 0",
                            "tab 1",
                            "tab 0"}
        << QStringList{"01", "02", "红球出球结果 01 02，已停止，出球未完成"};
    QTest::newRow("a new draw halted again")
        << 1
        << QStringList{"combinationGame2",
                       "combinationStartButton",
                       "take combinationTakeButton",
                       "tab 2",
                       "tab 1",
                       "combinationStartButton",
                       "take combinationTakeButton",
                       "tab 0",
                       "tab 1",
                       "tab 2",
                       "tab 1"}
        << QStringList{"体/福彩票22选5，摇奖机已启动",
                       "01",
                       "组合彩票出球结果 01，已停止，出球未完成",
                       "已放弃未保存的出球 01；体/福彩票22选5，摇奖机已启动",
                       "01",
                       "组合彩票出球结果 01，已停止，出球未完成"};
    QTest::newRow("clear, and undo in the log")
        << 0
        << (doubleColour
            + QStringList{"doubleColourSaveButton", "doubleColourClearButton", "undo doubleColourLog"})
        << (draws
            + QStringList{"已保存：" + line, "已清空 1 行保存结果，在保存结果框中按 Ctrl+Z 可恢复",
                          "已恢复保存结果"});
    QTest::newRow("clear an empty log")
        << 2 << QStringList{"permutationClearButton"} << QStringList{"保存结果已是空的"};
    QTest::newRow("clear counts the saved lines, not the blank ones typed")
        << 0
        << (doubleColour
            + QStringList{"doubleColourSaveButton", "newline doubleColourLog", "newline doubleColourLog",
                          "doubleColourClearButton"})
        << (draws + QStringList{"已保存：" + line, "已清空 1 行保存结果，在保存结果框中按 Ctrl+Z 可恢复"});
    QTest::newRow("clear a log of the user's own text")
        << 2 << QStringList{"type permutationLog note", "permutationClearButton", "undo permutationLog"}
        << QStringList{"已清空保存结果框中的文字，在保存结果框中按 Ctrl+Z 可恢复", "已恢复保存结果"};
    QTest::newRow("every restore is said")
        << 0
        << (doubleColour
            + QStringList{"doubleColourSaveButton", "doubleColourClearButton", "doubleColourSaveButton",
                          "doubleColourClearButton", "undo doubleColourLog", "undo doubleColourLog"})
        << (draws
            + QStringList{"已保存：" + line, "已清空 1 行保存结果，在保存结果框中按 Ctrl+Z 可恢复",
                          "再次保存：" + line, "已清空 1 行保存结果，在保存结果框中按 Ctrl+Z 可恢复",
                          "已恢复保存结果", "已恢复保存结果"});
}

// What a screen reader is told beyond the focus, word for word: each ball
// as it is taken, and with the last the whole draw; nothing while a machine
// runs; the game a start runs, and that a game picked during a draw waits
// for the next start; what a save saved, and when it saved the same draw
// again; a draw that a change of page left unfinished; what 清空 did, and
// its undoing.
void TestAccess::screenReadersHearWhatHappens()
{
    QFETCH(int, tab);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, heard);
    for (QTimer *timer : form->findChildren<QTimer *>())
        timer->blockSignals(true);
    showEveryPage(*form);
    auto *tabs = child<QTabWidget>(form, "pageTabs");
    tabs->setCurrentIndex(tab);
    Heard listener(*form);
    for (const QString &step : steps) {
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString what = step.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("tick")) {
            for (int i = 0; i < what.toInt(); ++i)
                support::tickAll(*form);
        } else if (verb == QLatin1String("take")) {
            support::tickAll(*form);
            child<QAbstractButton>(form, what.toLatin1().constData())->click();
        } else if (verb == QLatin1String("tab")) {
            tabs->setCurrentIndex(what.toInt());
        } else if (verb == QLatin1String("undo")) {
            auto *log = child<QPlainTextEdit>(form, what.toLatin1().constData());
            log->setFocus();
            QTest::keyClick(log, Qt::Key_Z, Qt::ControlModifier);
            QCoreApplication::processEvents();
        } else if (verb == QLatin1String("type") || verb == QLatin1String("newline")) {
            auto *log
                = child<QPlainTextEdit>(form, what.section(QLatin1Char(' '), 0, 0).toLatin1().constData());
            log->setFocus();
            QTest::keyClick(log, Qt::Key_End, Qt::ControlModifier);
            if (verb == QLatin1String("type"))
                QTest::keyClicks(log, what.section(QLatin1Char(' '), 1));
            else
                QTest::keyClick(log, Qt::Key_Return);
        } else {
            child<QAbstractButton>(form, verb.toLatin1().constData())->click();
        }
    }
    WAIT_COMPARE(listener.said, heard);
}

void TestAccess::pagesComingIntoViewTakeTheFocus_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("firstControl");
    QTest::newRow("combination, first visit") << "doubleColourClearButton" << 1 << "combinationGame0";
    QTest::newRow("permutation, first visit") << "combinationClearButton" << 2 << "permutationGame0";
    QTest::newRow("double colour, again") << "permutationClearButton" << 0 << "";
}

// Ctrl+Tab from a control of one page to the next page takes the focus to a
// control of that page, built on this visit or not: never to the bare tab
// sheet, which a screen reader cannot name.
void TestAccess::pagesComingIntoViewTakeTheFocus()
{
    QFETCH(QString, from);
    QFETCH(int, tab);
    QFETCH(QString, firstControl);
    auto *tabs = child<QTabWidget>(form, "pageTabs");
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

// Between a page's controls and the window, no container that a screen
// reader presents, as the focus enters it, as a set of items it counts: the
// tab widget's page area is a plain container.
void TestAccess::pageAreaCountsNoItems()
{
    showEveryPage(*form);
    for (const char *control : {"redStartButton", "combinationGames", "permutationLog"}) {
        for (QAccessibleInterface *face
             = QAccessible::queryAccessibleInterface(child<QWidget>(form, control));
             face; face = face->parent())
            QVERIFY2(face->role() != QAccessible::LayeredPane, control);
    }
}

// Each game list is a list named by its title, holding its games: a
// screen reader names a list once as the focus enters it, where it would
// name a panel around radio buttons before every item.
void TestAccess::gameListsAreNamedLists()
{
    showEveryPage(*form);
    for (const auto &[box, title] : {std::pair{"combinationGames", "请选择彩票种类"},
                                     std::pair{"permutationGames", "请选择排列球种类"}}) {
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(child<QGroupBox>(form, box));
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), QString::fromUtf8(title));
        QCOMPARE(list->childCount(), 4);
        for (int i = 0; i < list->childCount(); ++i)
            QCOMPARE(list->child(i)->role(), QAccessible::RadioButton);
    }
}

// A change of page is heard as the focus landing on the new page, named as
// its tab: the pages are panels so named, and the tab list offers no
// selection of its own, whose change Orca 48 would present over the focus.
// Its tabs are named, selected as shown, and pressed to show their page.
void TestAccess::pagesAreHeardByTheirNames()
{
    showEveryPage(*form);
    auto *pages = child<QTabWidget>(form, "pageTabs");
    pages->setCurrentIndex(0);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(pages->tabBar());
    QCOMPARE(list->role(), QAccessible::PageTabList);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    QVERIFY(!list->selectionInterface());
#endif
    QCOMPARE(list->childCount(), pages->count());
    for (int i = 0; i < pages->count(); ++i) {
        QAccessibleInterface *tab = list->child(i);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(tab->text(QAccessible::Name), pages->tabText(i));
        QCOMPARE(bool(tab->state().selected), i == 0);
        QCOMPARE(list->indexOfChild(tab), i);
        QAccessibleInterface *page
            = QAccessible::queryAccessibleInterface(pages->widget(i)->findChild<LotteryPage *>());
        QCOMPARE(page->role(), QAccessible::Grouping);
        QCOMPARE(page->text(QAccessible::Name), pages->tabText(i));
    }
    list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(pages->currentIndex(), 2);
    QVERIFY(list->child(2)->state().selected);
}

// A screen reader names the Help menu's items as they read without their
// dots, and pressing one through it does what a click does.
void TestAccess::menuItemsAreNamedWithoutDots()
{
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(child<QMenu>(form, "helpMenu"));
    QStringList names;
    for (int i = 0; i < menu->childCount(); ++i) {
        QCOMPARE(menu->child(i)->role(), QAccessible::MenuItem);
        names << menu->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(names, (QStringList{QStringLiteral("关于"), QStringLiteral("说明")}));
    QCOMPARE(child<QAction>(form, "aboutAction")->text(), QStringLiteral("关于..."));
    QCOMPARE(menu->child(0)->parent()->object(), menu->object());
    menu->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    WAIT_COMPARE(modalBoxes(), QStringList{QStringLiteral("关于")});
}

// A message is an alert named by its caption without the dots, as menu
// items are. Its text labels its button, which takes the focus: a screen
// reader says it, and shows it on a braille display, with the button. Once
// closed it says nothing: a screen reader's say-all (Orca 51's) walks on
// from the window to the program's other windows, the kept message among
// them.
void TestAccess::aClosedMessageSaysNothing()
{
    child<QPushButton>(form, "redStartButton")->click();
    QVERIFY(
        act(child<QPushButton>(form, "doubleColourSaveButton"), QAccessibleActionInterface::pressAction()));
    WAIT_COMPARE(modalBoxes(), QStringList{QStringLiteral("重要提示...")});
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(alert->role(), QAccessible::AlertMessage);
    QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("重要提示"));
    QAbstractButton *ok = box->defaultButton();
    QCOMPARE(QApplication::focusWidget(), ok);
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(ok);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("确定"));
    QCOMPARE(accessibleLabels(ok), QStringLiteral("出球结果不完整，请继续出球！"));
    box->close();
    WAIT_VERIFY(modalBoxes().isEmpty());
    QCOMPARE(accessibleLabels(ok), QString());
    for (QLabel *label : box->findChildren<QLabel *>())
        QVERIFY(!label->text().contains(QStringLiteral("出球")));
}

// A screen reader takes the first event from a box for the focus arriving,
// and says nothing more of it; a box reached by Tab selects its text only
// once the focus is known, so that the focus is what comes first, and does
// not report that selection as the user's.
void TestAccess::resultBoxesTakeTheFocusBeforeSelecting()
{
    child<QPushButton>(form, "redStartButton")->click();
    support::tick(*form, engine::MachineId::Red);
    child<QPushButton>(form, "redTakeButton")->click();
    auto *box = child<QLineEdit>(form, "redResult");
    QVERIFY(!box->text().isEmpty());
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    child<QPushButton>(form, "doubleColourClearButton")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box);
    QVERIFY(!box->hasSelectedText());
    WAIT_COMPARE(box->selectedText(), box->text());

    // That selection, made by the box and dropped as the focus leaves, is
    // not reported: a screen reader would say "selected" and "unselected"
    // on every visit. A selection the user makes is.
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(box)->textInterface();
    QCOMPARE(text->selectionCount(), 0);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(text->selectionCount(), 1);
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(box->selectedText(), box->text());
    QCOMPARE(text->selectionCount(), 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(end - start, box->text().size());
}

QUORVELA_TEST_MAIN(TestAccess)
#include "tst_access.moc"
