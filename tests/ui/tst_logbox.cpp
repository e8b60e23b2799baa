// The log box of every page as an undo history. A saved line is never taken
// away by an undo or a redo, whatever path sends it (the keys bound to undo
// and redo, the box's context menu); 清空 is undone as one step that brings
// back exactly the lines it cleared, above the lines saved since; the user's
// own edits, from the keyboard or a screen reader, keep the box's ordinary
// undo and redo.
#include "machines.h"
#include "uitest.h"

#include "announcer.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// The pages, each by its first machine.
QList<const support::Machine *> pages()
{
    QList<const support::Machine *> firsts;
    for (const support::Machine &m : support::machines) {
        if (std::ranges::none_of(firsts, [&](const support::Machine *f) { return f->tab == m.tab; }))
            firsts << &m;
    }
    return firsts;
}

const char *pageName(int tab)
{
    return tab == 0 ? "double colour" : tab == 1 ? "combination" : "permutation";
}

// The cells of a result box in ascending order, as a ball game saves them.
QString ascending(const QString &cells)
{
    QStringList balls = cells.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    balls.sort();
    return balls.join(QLatin1String("  ")) + QLatin1String("  ");
}

} // namespace

class TestLogBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void undoAndRedoKeepSavedLines_data();
    void undoAndRedoKeepSavedLines();
    void everyUndoPathRestoresEveryRedoPathKeeps_data();
    void everyUndoPathRestoresEveryRedoPathKeeps();

private:
    // Draws a whole draw on `page`, a take every `stride` ticks, saves it,
    // and returns the line the save must have appended.
    QString saveDraw(const support::Machine &page, int stride);
    // Presses a key sequence in the log, as a user would.
    static void press(QPlainTextEdit *log, const QKeySequence &keys);
    // Chooses the entry of the log's context menu (opened as the menu key
    // opens it) whose text begins with `name`; false if it is disabled. The
    // entries are Qt's own, in its translation (撤消(&U), 重做(&R)), whose
    // first character is what the test relies on.
    static bool chooseFromMenu(QPlainTextEdit *log, const QString &name);

    MainWindow *form = nullptr;
};

void TestLogBox::init()
{
    form = openHeldWindow();
    QVERIFY(form);
}

void TestLogBox::cleanup()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    delete form;
    form = nullptr;
}

QString TestLogBox::saveDraw(const support::Machine &page, int stride)
{
    child<QTabWidget>(form, "pageTabs")->setCurrentIndex(page.tab);
    QStringList drawn;
    for (const support::Machine &m : support::machines) {
        if (m.tab != page.tab)
            continue;
        if (m.games)
            child<QRadioButton>(form, support::gameItem(m, m.tab == 1 ? 2 : 0).toLatin1().constData())
                ->click();
        child<QPushButton>(form, m.start)->click();
        auto *draw = child<QPushButton>(form, m.draw);
        while (draw->isEnabled()) {
            for (int tick = 0; tick < stride; ++tick)
                support::tick(*form, m.id);
            draw->click();
        }
        drawn << child<QLineEdit>(form, m.result)->text();
    }
    child<QPushButton>(form, page.save)->click();
    if (page.tab == 0)
        return QStringLiteral("福利彩票双色球： ") + ascending(drawn[0]) + QLatin1Char('+') + drawn[1];
    const engine::Game &game = engine::games(page.id)[page.tab == 1 ? 2 : 0];
    const QString name = QString::fromUtf8(game.name.data(), qsizetype(game.name.size()));
    return page.tab == 1 ? name + QStringLiteral(" :  ") + ascending(drawn[0])
                         : name + QStringLiteral(" :   ") + drawn[0];
}

void TestLogBox::press(QPlainTextEdit *log, const QKeySequence &keys)
{
    log->setFocus();
    QTest::keyClick(log, keys[0].key(), keys[0].keyboardModifiers());
    // What an undo starts may finish once the key is handled.
    QCoreApplication::processEvents();
}

bool TestLogBox::chooseFromMenu(QPlainTextEdit *log, const QString &name)
{
    log->setFocus();
    const QPoint at = log->cursorRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, log->viewport()->mapToGlobal(at));
    QApplication::sendEvent(log, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        qFatal("the log box's context menu did not open");
    QAction *entry = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(name))
            entry = action;
    }
    if (!entry)
        qFatal("no %s in the log box's context menu", qPrintable(name));
    const bool enabled = entry->isEnabled();
    entry->trigger();
    menu->close();
    QCoreApplication::processEvents();
    return enabled;
}

void TestLogBox::undoAndRedoKeepSavedLines_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("steps");
    // The log after each step, its lines split by '|': a capital letter is
    // a saved line (A the first saved, B the second, ...), anything else
    // the user's own text.
    QTest::addColumn<QStringList>("logs");

    // Steps: "save" saves a new draw; "clear" presses 清空; "undo" and
    // "redo" press Ctrl+Z and Ctrl+Shift+Z in the log; "paste WORD" pastes
    // WORD on a new line at the end; "erase" deletes the whole text as a
    // screen reader's edit.
    struct Row {
        const char *name;
        QStringList steps;
        QStringList logs;
    };
    const Row rows[] = {
        {"saves are not undone", {"save", "save", "undo", "undo", "redo"}, {"A", "A|B", "A|B", "A|B", "A|B"}},
        {"clear, undo, redo, undo",
         {"save", "save", "clear", "undo", "redo", "undo"},
         {"A", "A|B", "", "A|B", "A|B", "A|B"}},
        {"clear, save, undo, undo, redo, redo",
         {"save", "save", "clear", "save", "undo", "undo", "redo", "redo"},
         {"A", "A|B", "", "C", "A|B|C", "A|B|C", "A|B|C", "A|B|C"}},
        {"clear, redo, undo", {"save", "clear", "redo", "undo", "redo"}, {"A", "", "", "A", "A"}},
        {"clear, save, clear, undo, undo",
         {"save", "save", "clear", "save", "clear", "undo", "undo", "undo"},
         {"A", "A|B", "", "C", "", "C", "A|B|C", "A|B|C"}},
        {"clear, undo, save, clear, undo",
         {"save", "clear", "undo", "save", "clear", "undo", "undo"},
         {"A", "", "A", "A|B", "", "A|B", "A|B"}},
        {"clear, undo, clear, undo", {"save", "clear", "undo", "clear", "undo"}, {"A", "", "A", "", "A"}},
        {"clear an empty log, then undo", {"clear", "undo", "save", "undo"}, {"", "", "A", "A"}},
        {"the user's text since a clear is undone first",
         {"save", "clear", "paste note", "undo", "undo", "redo"},
         {"A", "", "note", "", "A", "A"}},
        {"the user's text and the lines saved since a clear stay below its lines",
         {"save", "save", "clear", "paste note", "save", "undo", "redo"},
         {"A", "A|B", "", "note", "note|C", "A|B|note|C", "A|B|note|C"}},
        {"the user's text is undone and redone",
         {"save", "paste note", "undo", "redo", "save", "undo"},
         {"A", "A|note", "A", "A|note", "A|note|B", "A|note|B"}},
        {"the user's own erasing is undone and redone",
         {"save", "save", "erase", "undo", "redo", "undo"},
         {"A", "A|B", "", "A|B", "", "A|B"}},
        {"the user's erasing since a clear is undone before it",
         {"save", "clear", "save", "erase", "undo", "undo", "redo"},
         {"A", "", "B", "", "B", "A|B", "A|B"}},
    };
    for (const support::Machine *page : pages()) {
        for (const Row &row : rows)
            QTest::addRow("%s, %s", pageName(page->tab), row.name) << page->tab << row.steps << row.logs;
    }
}

// Each step, and the log's lines after it.
void TestLogBox::undoAndRedoKeepSavedLines()
{
    QFETCH(int, tab);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, logs);
    QCOMPARE(steps.size(), logs.size());
    const support::Machine &page = *pages().at(tab);
    auto *log = child<QPlainTextEdit>(form, page.log);
    QStringList saved;
    QStringList seen, wanted;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString &step = steps[i];
        if (step == QLatin1String("save")) {
            saved << saveDraw(page, int(saved.size()) + 1);
        } else if (step == QLatin1String("clear")) {
            child<QPushButton>(form, page.clear)->click();
        } else if (step == QLatin1String("undo")) {
            press(log, QKeySequence(Qt::CTRL | Qt::Key_Z));
        } else if (step == QLatin1String("redo")) {
            press(log, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        } else if (step.startsWith(QLatin1String("paste "))) {
            log->setFocus();
            QTest::keyClick(log, Qt::Key_End, Qt::ControlModifier);
            const QString word = step.section(QLatin1Char(' '), 1);
            QApplication::clipboard()->setText(log->toPlainText().isEmpty() ? word
                                                                            : QLatin1Char('\n') + word);
            QTest::keyClick(log, Qt::Key_V, Qt::ControlModifier);
        } else if (step == QLatin1String("erase")) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(log);
            QAccessibleEditableTextInterface *edit = face->editableTextInterface();
            QVERIFY(edit);
            edit->deleteText(0, face->textInterface()->characterCount());
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
        // The log as the rows write it: each saved line by its letter.
        QStringList lines;
        if (!log->toPlainText().isEmpty()) {
            for (const QString &line : log->toPlainText().split(QLatin1Char('\n'))) {
                const qsizetype k = saved.indexOf(line);
                lines << (k >= 0 ? QString(QChar(char16_t(u'A' + k))) : line);
            }
        }
        seen << QStringLiteral("%1 %2: %3").arg(i + 1).arg(step, lines.join(QLatin1Char('|')));
        wanted << QStringLiteral("%1 %2: %3").arg(i + 1).arg(step, logs[i]);
    }
    QCOMPARE(seen, wanted);
}

void TestLogBox::everyUndoPathRestoresEveryRedoPathKeeps_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("undo"); // keys, or the context menu's entry
    for (const support::Machine *page : pages()) {
        for (const QKeySequence &keys : QKeySequence::keyBindings(QKeySequence::Undo))
            QTest::addRow("%s, %s", pageName(page->tab), qPrintable(keys.toString()))
                << page->tab << keys.toString();
        QTest::addRow("%s, the context menu", pageName(page->tab)) << page->tab << QStringLiteral("撤");
    }
}

// Two lines saved and cleared, a third saved: the undo brings the two back
// above the third, once, and says so once; then no redo, by key or menu,
// takes a line away, and a second undo finds nothing more to bring back.
void TestLogBox::everyUndoPathRestoresEveryRedoPathKeeps()
{
    QFETCH(int, tab);
    QFETCH(QString, undo);
    const support::Machine &page = *pages().at(tab);
    auto *log = child<QPlainTextEdit>(form, page.log);
    const QString a = saveDraw(page, 1);
    const QString b = saveDraw(page, 2);
    child<QPushButton>(form, page.clear)->click();
    QVERIFY(log->toPlainText().isEmpty());
    const QString c = saveDraw(page, 3);
    QCoreApplication::processEvents(); // what the saves and 清空 said, said
    QStringList heard;
    QObject listener;
    for (Announcer *announcer : form->findChildren<Announcer *>())
        connect(announcer, &Announcer::announced, &listener, [&heard](const QString &m) { heard << m; });
    const QStringList restored{QStringLiteral("已恢复保存结果")};
    const QString all = QStringList{a, b, c}.join(QLatin1Char('\n'));

    const auto undoOnce = [&] {
        if (undo == QStringLiteral("撤"))
            return chooseFromMenu(log, undo);
        press(log, QKeySequence(undo));
        return true;
    };
    QVERIFY2(undoOnce(), "the menu's undo is disabled while the cleared lines can come back");
    WAIT_COMPARE(log->toPlainText(), all);
    WAIT_COMPARE(heard, restored);

    for (const QKeySequence &keys : QKeySequence::keyBindings(QKeySequence::Redo)) {
        press(log, keys);
        QCOMPARE(log->toPlainText(), all);
    }
    chooseFromMenu(log, QStringLiteral("重"));
    QCOMPARE(log->toPlainText(), all);
    undoOnce();
    QCOMPARE(log->toPlainText(), all);
    QCOMPARE(heard, restored);
}

QUORVELA_TEST_MAIN(TestLogBox)
#include "tst_logbox.moc"
