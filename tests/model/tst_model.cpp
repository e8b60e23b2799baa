// The real main window and a reference model, driven side by side by seeded
// random sequences of user events. After every event the window must show
// what the model says, and the invariants of a draw must hold. A failure
// prints its seed and the shortest sequence of events that still fails.
#include "lotterymodel.h"

#include "application.h"
#include "machines.h"
#include "mainwindow.h"
#include "uitest.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <utility>

namespace {

// One step of a run. Its numbers are raw and get their meaning only when applied, reduced to
// whatever page, button or game is there at that moment. So an event stays playable after others
// before it are dropped, which is what shrinking a failing run relies on.
struct Event {
    enum Kind {
        Tick,
        Draw,
        Click,
        Pick,
        Tab,
        Theme,
        Dialog,
        EditResult,
        EditLog,
        AccessEdit,
        HiddenPress,
        Key,
        HeldPress,
        UndoLog
    };
    // The kind decides how a and b are read. In general a chooses the target and b the variant:
    // EditResult takes the box from a and the edit from b, while Tick reads a alone.
    Kind kind;
    int a = 0;
    int b = 0;

    std::string describe() const
    {
        // Indexed by kind, so the names must stand in the same order as the enumerators. A new
        // kind needs its name at the same place here, and a weight in generate, or it is never
        // drawn.
        static const char *names[]
            = {"tick",        "draw",     "click",       "pick",         "tab", "theme",      "dialog",
               "edit-result", "edit-log", "access-edit", "hidden-press", "key", "held-press", "undo-log"};
        std::ostringstream s;
        s << names[kind] << '(' << a << ',' << b << ')';
        return s.str();
    }
};

// Weights favour ticks and draws, so that draws finish and get saved.
std::vector<Event> generate(std::uint64_t seed, int count)
{
    // The standard fixes what this engine yields for a seed, and plain remainders are used below
    // instead of a distribution, whose results may differ between libraries. A printed seed
    // therefore gives the same events again.
    std::mt19937_64 rng(seed);
    const std::vector<std::pair<Event::Kind, int>> weights{
        {Event::Tick, 350},    {Event::Draw, 330},      {Event::Click, 90},       {Event::Pick, 30},
        {Event::Tab, 12},      {Event::Theme, 2},       {Event::Dialog, 3},       {Event::EditResult, 40},
        {Event::EditLog, 15},  {Event::AccessEdit, 25}, {Event::HiddenPress, 25}, {Event::Key, 300},
        {Event::HeldPress, 6}, {Event::UndoLog, 25}};
    // The weights need no fixed sum, since the roll is taken below their total, here 1253. A
    // weight can be changed without touching the others, though it changes what each seed
    // produces.
    int total = 0;
    for (const auto &w : weights)
        total += w.second;
    std::vector<Event> events;
    for (int i = 0; i < count; ++i) {
        // The roll walks down the weights. With a roll of 700, Tick takes off 350 and Draw 330,
        // which leaves 20; that is below the 90 of Click, so the event is a Click.
        int roll = int(rng() % unsigned(total));
        auto kind = weights.front().first;
        for (const auto &[k, w] : weights) {
            if (roll < w) {
                kind = k;
                break;
            }
            roll -= w;
        }
        // Braces evaluate from left to right, so a gets the earlier random number and b the later
        // one. With parentheses the order would be open, and a seed could mean different events. A
        // longer run also begins with the same events as a shorter one of the same seed.
        events.push_back({kind, int(rng() % 1000), int(rng() % 1000)});
    }
    return events;
}

// Closes every dialog and message box as soon as it shows, and remembers
// what the message boxes said.
class ModalCloser : public QObject
{
public:
    // Runner clears this before each run. The model keeps a list of its own, and the two are
    // compared by their size and last text.
    std::vector<std::string> messages;

protected:
    // Installed on the application, so events of other objects pass through here before they are
    // delivered. It only watches: returning false lets the event go on to its receiver.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<QDialog *>(watched)) {
                if (auto *box = qobject_cast<QMessageBox *>(dialog))
                    messages.push_back(box->text().toStdString());
                // Closing waits for the event loop, since the dialog is still in the middle of
                // being shown here. The dialog is also the timer's context, so if it is destroyed
                // first the call is dropped. Until events are processed the dialog stays open,
                // which heldPress makes use of.
                QTimer::singleShot(0, dialog, [dialog] { dialog->close(); });
            }
        }
        return false;
    }
};

// The window's controls, found by name.
struct Window {
    // The pointers below are looked up under this window and owned by none of these lists, so they
    // are good only while this struct lives. It is declared first because the constructor needs it
    // for the lookups.
    MainWindow form;
    QTabWidget *tabs;
    // The outer index is the page. Order within a page matters to Runner::press: in draw, red
    // comes before blue on the first page; in others, the start buttons come first, then save,
    // then clear.
    std::vector<std::vector<QPushButton *>> draw, others;
    std::vector<std::vector<std::pair<QTimer *, engine::MachineId>>> machines; // by page
    std::vector<std::vector<QLineEdit *>> results;
    std::vector<std::vector<QAbstractButton *>> controls; // every button and game item of a page
    std::vector<QPlainTextEdit *> logs;
    std::vector<QList<QRadioButton *>> games; // pages 2 and 3
    std::vector<QAction *> themes;

    template <typename T>
    T *get(const char *name)
    {
        return child<T>(&form, name);
    }
    QPushButton *button(const char *name) { return get<QPushButton>(name); }

    Window()
        : draw(3)
        , others(3)
        , machines(3)
        , results(3)
    {
        // Key events later go to the focus widget, and there is one only in an active window.
        // Going on without activation would make the key events do nothing, so the program aborts
        // instead.
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            qFatal("the window did not become active");
        tabs = get<QTabWidget>("pageTabs");
        // Pages are built when first shown; the model starts on the first.
        showEveryPage(form);
        // Each page's controls from the machines' table: its draw buttons,
        // its start buttons, then its save and clear buttons, its log and
        // its games.
        for (const support::Machine &m : support::machines) {
            const auto page = std::size_t(m.tab);
            draw[page].push_back(button(m.draw));
            others[page].push_back(button(m.start));
            machines[page].emplace_back(get<QTimer>(m.timer), m.id);
            results[page].push_back(get<QLineEdit>(m.result));
            // True only for the first machine of a page. On the first page red adds the log and
            // the size becomes 1, so blue, also on page 0, adds no second one. Only pages with a
            // game list add to games, which is why it is indexed by page minus one.
            if (logs.size() == page) {
                logs.push_back(get<QPlainTextEdit>(m.log));
                if (m.games)
                    games.push_back(get<QWidget>(m.games)->findChildren<QRadioButton *>());
            }
        }
        // A second pass, so that save and clear come after both start buttons of the first page.
        // Red and blue share one save button there, and the search keeps the pair from being added
        // twice.
        for (const support::Machine &m : support::machines) {
            auto &page = others[std::size_t(m.tab)];
            if (std::ranges::find(page, button(m.save)) == page.end())
                page.insert(page.end(), {button(m.save), button(m.clear)});
        }
        // Only the driver ticks: a real tick during a modal loop would move
        // the window on behind the model's back.
        for (auto &page : machines)
            for (auto &m : page)
                m.first->blockSignals(true);
        for (int page = 0; page < 3; ++page) {
            // Draw buttons, then the others, then the game items. The first page adds no game
            // items, so a radio button found in this list belongs to page 1 or 2.
            std::vector<QAbstractButton *> all(draw[std::size_t(page)].begin(),
                                               draw[std::size_t(page)].end());
            all.insert(all.end(), others[std::size_t(page)].begin(), others[std::size_t(page)].end());
            if (page > 0)
                all.insert(all.end(), games[std::size_t(page - 1)].begin(),
                           games[std::size_t(page - 1)].end());
            controls.push_back(all);
        }
        // A theme is known by its position in this menu; the model's theme number is the same
        // position.
        const QList<QAction *> items = get<QMenu>("themeMenu")->actions();
        themes.assign(items.begin(), items.end());
    }
};

using Observed = std::vector<std::pair<std::string, std::string>>;

std::string str(const QString &s) { return s.toStdString(); }
std::string flag(bool b) { return b ? "1" : "0"; }

// Gives the position of the chosen game, or -1 when none is chosen, the value that the model's
// `selected` starts with.
int checkedGame(const QList<QRadioButton *> &items)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return i;
    return -1;
}

// Flattens what the user can see into named strings. compare matches these with the entries of
// expect by position and does not look at the names of the second list, so an entry added here
// must be added there at the same place.
Observed observe(Window &w, const ModalCloser &closer)
{
    std::string themes;
    // One digit for each theme, so 0000001 means that only the last is checked. Two themes checked
    // at once, or none, would show as a difference too.
    for (QAction *a : w.themes)
        themes += flag(a->isChecked());
    auto label = [&](const char *n) { return str(w.get<QLabel>(n)->text()); };
    auto edit = [&](const char *n) { return str(w.get<QLineEdit>(n)->text()); };
    auto on = [&](const char *n) { return flag(w.button(n)->isEnabled()); };
    // The timers' signals are blocked, but they still start and stop, so isActive tells whether
    // the program has the machine running.
    auto running = [&](const char *n) { return flag(w.get<QTimer>(n)->isActive()); };
    // The cover is read with isHidden, which speaks of the label itself and not of its page, so
    // the answer holds while another page is in view. Messages are told by count and last text,
    // since the same text shown twice would otherwise look like once.
    return {
        {"tab", std::to_string(w.tabs->currentIndex())},
        {"themes", themes},
        {"redDisplay", label("redDisplay")},
        {"blueDisplay", label("blueDisplay")},
        {"combinationDisplay", label("combinationDisplay")},
        {"permutationDisplay", label("permutationDisplay")},
        {"permutationCover",
         label("permutationCover") + (w.get<QLabel>("permutationCover")->isHidden() ? " hidden" : " shown")},
        {"redResult", edit("redResult")},
        {"blueResult", edit("blueResult")},
        {"combinationResult", edit("combinationResult")},
        {"permutationResult", edit("permutationResult")},
        {"doubleColourLog", str(w.logs[0]->toPlainText())},
        {"combinationLog", str(w.logs[1]->toPlainText())},
        {"permutationLog", str(w.logs[2]->toPlainText())},
        {"redTakeButton", on("redTakeButton")},
        {"blueTakeButton", on("blueTakeButton")},
        {"doubleColourSaveButton", on("doubleColourSaveButton")},
        {"combinationTakeButton", on("combinationTakeButton")},
        {"combinationSaveButton", on("combinationSaveButton")},
        {"permutationTakeButton", on("permutationTakeButton")},
        {"permutationSaveButton", on("permutationSaveButton")},
        {"starts", on("redStartButton") + on("blueStartButton") + on("combinationStartButton")
                       + on("permutationStartButton")},
        {"clears",
         on("doubleColourClearButton") + on("combinationClearButton") + on("permutationClearButton")},
        {"redTimer", running("redTimer")},
        {"blueTimer", running("blueTimer")},
        {"combinationTimer", running("combinationTimer")},
        {"permutationTimer", running("permutationTimer")},
        {"game1", std::to_string(checkedGame(w.games[0]))},
        {"game2", std::to_string(checkedGame(w.games[1]))},
        {"messages", std::to_string(closer.messages.size()) + ":"
                         + (closer.messages.empty() ? "" : closer.messages.back())},
    };
}

// Built from the model alone, in the order of observe. The start and clear buttons have constant
// values, as no event may ever disable them.
Observed expect(const model::Lottery &m)
{
    std::string themes(7, '0');
    themes[std::size_t(m.theme)] = '1';
    return {
        {"tab", std::to_string(m.tab)},
        {"themes", themes},
        {"redDisplay", m.red.display},
        {"blueDisplay", m.blue.display},
        {"combinationDisplay", m.combination.machine.display},
        {"permutationDisplay", m.permutation.machine.display},
        {"permutationCover", std::string("ok") + (m.permutation.placeholderShown ? " shown" : " hidden")},
        {"redResult", m.redResult},
        {"blueResult", m.blueResult},
        {"combinationResult", m.combination.result},
        {"permutationResult", m.permutation.result},
        {"doubleColourLog", m.doubleColourLog.text()},
        {"combinationLog", m.combination.log.text()},
        {"permutationLog", m.permutation.log.text()},
        {"redTakeButton", flag(m.red.drawEnabled)},
        {"blueTakeButton", flag(m.blue.drawEnabled)},
        {"doubleColourSaveButton", flag(m.saveEnabled)},
        {"combinationTakeButton", flag(m.combination.machine.drawEnabled)},
        {"combinationSaveButton", flag(m.combination.saveEnabled)},
        {"permutationTakeButton", flag(m.permutation.machine.drawEnabled)},
        {"permutationSaveButton", flag(m.permutation.saveEnabled)},
        {"starts", "1111"},
        {"clears", "111"},
        {"redTimer", flag(m.red.running)},
        {"blueTimer", flag(m.blue.running)},
        {"combinationTimer", flag(m.combination.machine.running)},
        {"permutationTimer", flag(m.permutation.machine.running)},
        {"game1", std::to_string(m.combination.selected)},
        {"game2", std::to_string(m.permutation.selected)},
        {"messages", std::to_string(m.messages.size()) + ":" + (m.messages.empty() ? "" : m.messages.back())},
    };
}

// Balls of a result text if it holds whole cells only, else nothing.
std::optional<std::vector<int>> cells(const std::string &text, bool digits)
{
    // The whole text must be made of cells, so a half-deleted one is refused. The empty text
    // passes and gives an empty list, which is different from nothing.
    static const QRegularExpression ballCells(QStringLiteral("^(\\d\\d  )*$"));
    static const QRegularExpression digitCells(QStringLiteral("^(\\d  )*$"));
    if (!(digits ? digitCells : ballCells).match(QString::fromStdString(text)).hasMatch())
        return std::nullopt;
    std::vector<int> values;
    // A cell is its digits and two spaces: 4 characters for a ball, 3 for a digit. The text 07 and
    // two spaces, 12 and two spaces is thus cut at 0 and 4 and gives 7 and 12. The pattern has
    // already matched, so stoi meets digits only.
    const std::size_t width = digits ? 3 : 4;
    for (std::size_t i = 0; i < text.size(); i += width)
        values.push_back(std::stoi(text.substr(i, width - 2)));
    return values;
}

// Gives an empty text when the balls are in order, otherwise the reason, which callers put after
// the name of the box or line. An empty list passes, since a draw may not have begun; how many
// there must be is for the caller to check.
std::string distinctInRange(const std::optional<std::vector<int>> &balls, int highest)
{
    if (!balls)
        return "not whole cells";
    std::set<int> seen;
    for (int b : *balls) {
        if (b < 1 || b > highest)
            return "ball " + std::to_string(b) + " out of range";
        // The insert reports false when the ball was there already.
        if (!seen.insert(b).second)
            return "ball " + std::to_string(b) + " twice";
    }
    return {};
}

// A saved line: its game's prefix, separator and count of cells, ascending
// and distinct for ball games.
std::string wellFormed(const std::string &line)
{
    const std::string dcb = "福利彩票双色球： ";
    if (line.starts_with(dcb)) {
        const std::string rest = line.substr(dcb.size());
        // The plus sign parts the six reds from the blue ball. Each side must consist of whole
        // cells by itself, so the two spaces after the last red come before the plus.
        const auto plus = rest.find('+');
        if (plus == std::string::npos)
            return "no +";
        auto red = cells(rest.substr(0, plus), false);
        auto blue = cells(rest.substr(plus + 1), false);
        if (!red || red->size() != 6 || !blue || blue->size() != 1)
            return "wrong count";
        // is_sorted lets equal neighbours pass, so 05 05 counts as ascending; the check for
        // distinct balls after it is what refuses the pair.
        if (!std::is_sorted(red->begin(), red->end()))
            return "reds not ascending";
        if (auto e = distinctInRange(red, 33); !e.empty())
            return e;
        return distinctInRange(blue, 16);
    }
    // The two kinds of game differ in their separators as well as their names: two spaces follow
    // the colon here, three for the permutation games below.
    for (const auto &g : model::combinationGames) {
        const std::string prefix = std::string(g.name) + " :  ";
        if (line.starts_with(prefix)) {
            auto balls = cells(line.substr(prefix.size()), false);
            // The size is unsigned and picks is an int; cmp_not_equal compares them by value,
            // without turning a negative number into a huge one.
            if (!balls || std::cmp_not_equal(balls->size(), g.picks))
                return "wrong count";
            if (!std::is_sorted(balls->begin(), balls->end()))
                return "not ascending";
            return distinctInRange(balls, g.highest);
        }
    }
    for (const auto &g : model::permutationGames) {
        const std::string prefix = std::string(g.name) + " :   ";
        if (line.starts_with(prefix)) {
            // Digits may repeat and keep the order they were taken in, so only whole cells and
            // their count are checked.
            auto digits = cells(line.substr(prefix.size()), true);
            return digits && std::cmp_equal(digits->size(), g.picks) ? "" : "wrong count";
        }
    }
    return "unknown prefix";
}

// The index of the event after which a rule was broken, with the reason; -1 means the run went
// through.
struct Outcome {
    int failedAt = -1;
    std::string why;
};

class Runner
{
public:
    explicit Runner(ModalCloser &modals)
        : closer(modals)
    { }

    // These grow only when a run reaches its end without a failure. The test reads them at the end
    // to see that the runs did meet saves, messages and restored logs.
    int saves = 0;    // lines saved across all runs
    int messages = 0; // messages shown across all runs
    int restores = 0; // logs brought back by an undo across all runs

    // Each run starts from a new window, a new model and cleared leftovers of the last one, so its
    // outcome depends on its events. shrink needs this to replay parts of a run.
    Outcome run(const std::vector<Event> &events)
    {
        closer.messages.clear();
        fault.clear();
        repeatKey = Qt::Key_unknown;
        Window w;
        model::Lottery m;
        for (std::size_t i = 0; i < events.size(); ++i) {
            // Kept so that a saved line is examined only after the event that saved it.
            const int savesBefore = m.saves;
            apply(w, m, events[i]);
            // Modal windows show without a nested loop: let them come and go.
            QCoreApplication::processEvents();
            // processEvents leaves deferred deletions alone, so they are sent by hand. A closed
            // dialog waiting to be deleted would otherwise linger into the following events.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // A fault noted while the event was applied comes first, being the more exact reason.
            // The invariants are looked at only once window and model agree.
            std::string why = fault.empty() ? compare(observe(w, closer), expect(m)) : fault;
            if (why.empty())
                why = invariants(w, m, m.saves > savesBefore);
            if (!why.empty())
                return {int(i), why};
        }
        saves += m.saves;
        messages += int(m.messages.size());
        for (int page = 0; page < 3; ++page)
            restores += m.log(page).restores();
        return {};
    }

private:
    void apply(Window &w, model::Lottery &m, const Event &e)
    {
        // A key counts as pressed on only while nothing but ticks and further keys come between. A
        // click or an edit may rightly change a result box, so it ends that watch.
        if (e.kind != Event::Tick && e.kind != Event::Key)
            repeatKey = Qt::Key_unknown;
        // Read from the window, before the event. It is the model's page too, as the comparison
        // after the previous event made sure.
        const int page = w.tabs->currentIndex();
        const bool permutationPage = page == 2;
        switch (e.kind) {
        case Event::Tick: {
            auto &list = w.machines[std::size_t(page)];
            const auto &[timer, id] = list[std::size_t(e.a) % list.size()];
            // A stopped machine gets no tick in either world, just as its timer would send none.
            if (!timer->isActive())
                break;
            support::tick(w.form, id);
            // On the first page a chooses between two machines, even for red and odd for blue,
            // which must match the place in the list that chose the window's timer above.
            model::Machine &mm = page == 0
                                     ? (e.a % 2 == 0 ? m.red : m.blue)
                                     : (permutationPage ? m.permutation.machine : m.combination.machine);
            mm.tick();
            break;
        }
        case Event::Draw: {
            auto &list = w.draw[std::size_t(page)];
            QPushButton *button = list[std::size_t(e.a) % list.size()];
            // The button may be disabled, in which case Qt ignores the click. The model is told of
            // it all the same and has to decide by its own rules whether it counts.
            QTest::mouseClick(button, Qt::LeftButton);
            press(w, m, page, button);
            break;
        }
        case Event::Click: {
            auto &list = w.others[std::size_t(page)];
            QPushButton *button = list[std::size_t(e.a) % list.size()];
            QTest::mouseClick(button, Qt::LeftButton);
            press(w, m, page, button);
            break;
        }
        case Event::Pick: {
            // The first page has no game list, and page minus one would be no valid index.
            if (page == 0)
                break;
            QRadioButton *item = w.games[std::size_t(page - 1)][e.a % 4];
            // A radio button answers clicks on its mark and text only, so the middle of a wide
            // item could miss. The click goes near the left edge, where the mark is.
            QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
            m.pick(permutationPage, e.a % 4);
            break;
        }
        case Event::Tab:
            w.tabs->setCurrentIndex(e.a % 3);
            m.changeTab(e.a % 3);
            break;
        case Event::Theme:
            w.themes[std::size_t(e.a % 7)]->trigger();
            m.theme = e.a % 7;
            break;
        case Event::Dialog:
            // The model hears nothing of this, so a dialog that changed anything observed would
            // fail the comparison.
            w.get<QAction>(e.a % 2 ? "aboutAction" : "instructionsAction")->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            break;
        // Neither this nor accessEdit is given the model: the result boxes must stay as they are
        // whatever is tried on them, and the comparison in run shows it if one changes.
        case Event::EditResult: editResult(w, page, e); break;
        case Event::AccessEdit: accessEdit(w, e); break;
        case Event::HiddenPress: hiddenPress(w, m, page, e); break;
        case Event::Key: key(w, m, e); break;
        case Event::HeldPress: heldPress(w, page, e); break;
        case Event::EditLog: {
            QPlainTextEdit *log = w.logs[std::size_t(page)];
            const QString word = QStringLiteral("note%1").arg(e.b % 10);
            // The model keeps typing at the end of the log only, so the cursor is moved there
            // before the word is typed.
            QTest::keyClick(log, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(log, word);
            m.log(page).type(word.toStdString());
            break;
        }
        case Event::UndoLog: undoLog(w, m, page, e); break;
        }
    }

    static void editResult(Window &w, int page, const Event &e)
    {
        auto &list = w.results[std::size_t(page)];
        QLineEdit *box = list[std::size_t(e.a) % list.size()];
        switch (e.b % 6) {
        case 0: QTest::keyClicks(box, QStringLiteral("12")); break;
        case 1: QTest::keyClick(box, Qt::Key_Backspace); break;
        case 2:
            QTest::keyClick(box, Qt::Key_Home);
            QTest::keyClick(box, Qt::Key_Delete);
            break;
        case 3:
            // The pasted text is a whole cell in form, so a paste that went in would not be
            // stopped by its shape. The clipboard is filled each time because the cut below, or
            // anything else, may have changed it.
            QApplication::clipboard()->setText(QStringLiteral("99  "));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            break;
        case 4:
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
            break;
        default: QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); break;
        }
    }

    // What an accessibility client (or a future bug) can do to any
    // result box, on any page: none of it may change a draw.
    static void accessEdit(Window &w, const Event &e)
    {
        std::vector<QLineEdit *> all;
        for (const auto &boxes : w.results)
            all.insert(all.end(), boxes.begin(), boxes.end());
        // Chosen from the boxes of the three pages together, where editResult keeps to the page in
        // view.
        QLineEdit *box = all[std::size_t(e.a) % all.size()];
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(box);
        switch (e.b % 4) {
        case 0:
            // The interface may be absent, and then there is nothing to try. The same holds for
            // the deletion below.
            if (QAccessibleEditableTextInterface *edit = face->editableTextInterface())
                edit->insertText(0, QStringLiteral("33  "));
            break;
        case 1:
            if (QAccessibleEditableTextInterface *edit = face->editableTextInterface())
                edit->deleteText(0, 2);
            break;
        case 2: face->setText(QAccessible::Value, QStringLiteral("33  33  33  99  00  ab  ")); break;
        default: box->setText(QStringLiteral("99  ")); break;
        }
    }

    // A press that an accessibility client sends to a page not in
    // view: it reaches the control as a click, and must do nothing
    // but move a game list's selection.
    static void hiddenPress(Window &w, model::Lottery &m, int page, const Event &e)
    {
        // Gives one of the two pages not in view. From page 2, an even a leads to (2+1+0)%3 = 0
        // and an odd one to 1.
        const int hidden = (page + 1 + e.a % 2) % 3;
        const auto &list = w.controls[std::size_t(hidden)];
        QAbstractButton *control = list[std::size_t(e.b) % list.size()];
        control->click();
        // A disabled item ignores the click, so the model is told of a pick only when the item is
        // enabled. Page 0 holds no radio buttons, which keeps hidden minus one from going below
        // zero.
        if (auto *item = qobject_cast<QRadioButton *>(control); item && item->isEnabled()) {
            const auto &items = w.games[std::size_t(hidden - 1)];
            m.pick(hidden == 2, int(items.indexOf(item)));
        }
    }

    // A screen reader opens a dialog from the menu and presses on
    // behind it: menu items (退出 and the themes too), the page's
    // buttons (a press ends in a click) and game items (toggled, as
    // a screen reader picks one), the tabs. Nothing acts, and no
    // game is picked.
    void heldPress(Window &w, int page, const Event &e)
    {
        pressMenuItem(w.form, e.a % 2 ? QStringLiteral("关于") : QStringLiteral("说明"));
        // The dialog opens without a loop of its own, so control is back here while it is still
        // up. ModalCloser has already asked for it to close, but that waits for the events that
        // run processes after this returns. Processing events in the loop below would close it too
        // early.
        if (!QApplication::activeModalWidget()) {
            fault = "no dialog open after its menu item";
            return;
        }
        const auto picked = pickedGames(w);
        // Seeded from the event itself, so the four presses are the same when the event is
        // replayed or the sequence around it is cut down.
        std::mt19937 rng(unsigned(e.b));
        for (int i = 0; i < 4; ++i) {
            switch (rng() % 3) {
            case 0: {
                const auto &list = w.controls[std::size_t(page)];
                QAbstractButton *control = list[rng() % list.size()];
                if (qobject_cast<QRadioButton *>(control))
                    QAccessible::queryAccessibleInterface(control)->actionInterface()->doAction(
                        QAccessibleActionInterface::toggleAction());
                else
                    control->click();
                break;
            }
            case 1: {
                static const char *items[] = {"退出(Q)", "关于", "说明", "天蓝", "XP", "默认"};
                QString name = QString::fromUtf8(items[rng() % 6]).remove(QLatin1Char('&'));
                pressMenuItem(w.form, name);
                break;
            }
            default: {
                // The tab bar's first accessible children are its tabs, so 0 to 2 are the three
                // pages.
                QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(w.tabs->tabBar());
                bar->child(int(rng() % 3))
                    ->actionInterface()
                    ->doAction(QAccessibleActionInterface::pressAction());
                break;
            }
            }
        }
        // The comparison covers the chosen games too, but the fault noted here takes precedence
        // and names the rule that was broken.
        if (pickedGames(w) != picked)
            fault = "a game was picked behind a dialog";
    }

    // Ctrl+Z, or Ctrl+Shift+Z, in the log of the page in view: what
    // an undo brings back comes once the key is handled.
    void undoLog(Window &w, model::Lottery &m, int page, const Event &e)
    {
        QPlainTextEdit *log = w.logs[std::size_t(page)];
        // One in three is a redo: an a of 5 gives 2 and so a redo, while 6 gives 0 and an undo.
        const bool redo = e.a % 3 == 2;
        QTest::keyClick(log, Qt::Key_Z, redo ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        QCoreApplication::processEvents();
        const std::string now = str(log->toPlainText());
        // The model does not foretell the text; it is given the one the box shows and judges
        // whether that is allowed.
        if (!(redo ? m.log(page).redo(now) : m.log(page).undo(now)))
            fault = std::string(redo ? "a redo" : "an undo") + " in the log left '" + now + "', model '"
                    + m.log(page).text() + "'";
    }

    // What a press of `button`, on page `page` in view, does in the model.
    static void press(Window &w, model::Lottery &m, int page, const QAbstractButton *button)
    {
        const bool permutationPage = page == 2;
        const auto &draw = w.draw[std::size_t(page)];
        const auto &others = w.others[std::size_t(page)];
        // Buttons are told apart by their address. Among the draw buttons of the first page the
        // first is red and the other blue.
        if (const auto at = std::ranges::find(draw, button); at != draw.end()) {
            if (page > 0)
                m.take(permutationPage);
            else
                at == draw.begin() ? m.redTake() : m.blueTake();
            return;
        }
        const auto at = std::ranges::find(others, button);
        // A key can land on a button that is in neither list; such a press means nothing to the
        // model.
        if (at == others.end())
            return;
        // The place in the list says what the button does. The first page has two start buttons,
        // so save is 2 there and 1 on the other pages, and the last place is clear.
        const auto k = at - others.begin();
        if (page == 0) {
            switch (k) {
            case 0: m.redStart(); break;
            case 1: m.blueStart(); break;
            case 2: m.saveDraw(); break;
            default: m.doubleColourLog.clear(); break;
            }
            return;
        }
        model::Page &p = permutationPage ? m.permutation : m.combination;
        switch (k) {
        case 0: m.start(permutationPage); break;
        case 1: m.save(permutationPage); break;
        default: p.log.clear(); break;
        }
    }

    // Which game each list has chosen; then the picks made since, as the
    // model learns them.
    static std::array<int, 2> pickedGames(const Window &w)
    {
        return {checkedGame(w.games[0]), checkedGame(w.games[1])};
    }
    static void followPicks(const Window &w, model::Lottery &m, const std::array<int, 2> &before)
    {
        const auto now = pickedGames(w);
        for (std::size_t list = 0; list < 2; ++list) {
            // Only a list whose choice differs from before is reported, so a key that moved
            // nothing causes no pick.
            if (now[list] != before[list])
                m.pick(list == 1, now[list]);
        }
    }

    // Presses a menu item, found by its text, the way a screen reader does.
    static void pressMenuItem(const QWidget &form, const QString &name)
    {
        for (QMenu *menu : form.findChildren<QMenu *>()) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(menu);
            for (int i = 0; i < face->childCount(); ++i) {
                QAccessibleInterface *item = face->child(i);
                // An entry with children opens a submenu and is passed over. The first item of
                // that name is pressed and the search ends; if no name fits, nothing happens, and
                // for its first press heldPress notices that by the missing dialog.
                if (item->role() == QAccessible::MenuItem && item->childCount() == 0
                    && item->text(QAccessible::Name) == name) {
                    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                    return;
                }
            }
        }
    }

    // A key as a user presses it: to whatever has the focus. Where Qt itself
    // answers a key (moving the focus, an arrow in the game list or the tab
    // bar), the model takes what Qt chose; a press of a button is the
    // model's own. The same Space or Enter pressed on and on after the take
    // that finished a draw must never change a result box.
    void key(Window &w, model::Lottery &m, const Event &e)
    {
        // Repeated rows are weights: Space fills four of the fourteen places and Return two. An a
        // of 18 gives place 4, a Return.
        static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[]
            = {{Qt::Key_Space, {}},  {Qt::Key_Space, {}},
               {Qt::Key_Space, {}},  {Qt::Key_Space, {}},
               {Qt::Key_Return, {}}, {Qt::Key_Return, {}},
               {Qt::Key_Tab, {}},    {Qt::Key_Tab, Qt::ShiftModifier},
               {Qt::Key_Up, {}},     {Qt::Key_Down, {}},
               {Qt::Key_Left, {}},   {Qt::Key_Right, {}},
               {Qt::Key_Escape, {}}, {Qt::Key_H, Qt::AltModifier}};
        auto [k, modifiers] = keys[std::size_t(e.a) % std::size(keys)];
        // Two out of three key events press on with that key; the third keeps the one it drew,
        // which may happen to be the same.
        if (repeatKey != Qt::Key_unknown && e.b % 3 != 0) {
            // Mostly the user presses on with the key that finished the draw.
            k = repeatKey;
            modifiers = {};
        }
        const int page = w.tabs->currentIndex();
        // A dialog or menu of an earlier event may have taken the activation along, and keys would
        // then find no focus in this window.
        if (QApplication::activeWindow() != &w.form) {
            w.form.activateWindow(); // as a click on the window would
            if (!QTest::qWaitForWindowActive(&w.form)) {
                fault = "the window did not become active again";
                return;
            }
        }
        QWidget *target = QApplication::focusWidget();
        if (!target)
            return;
        // What the key may change is noted before it is sent: the chosen games, whether the draw
        // was complete, and the result boxes. The differences are worked out afterwards.
        const auto games = pickedGames(w);
        const bool finishedBefore = m.finished(page);
        // Asked before repeatKey is updated at the end, so the key that finishes a draw is not yet
        // a repeat itself; the next one is.
        const bool repeat = repeatKey == k && modifiers == Qt::NoModifier;
        std::vector<std::string> boxes;
        for (const auto &list : w.results)
            for (const QLineEdit *box : list)
                boxes.push_back(str(box->text()));

        auto *log = qobject_cast<QPlainTextEdit *>(target);
        // Space and Return add text at the cursor, and the model adds it at the end, so the cursor
        // goes there first.
        if (log && (k == Qt::Key_Space || k == Qt::Key_Return))
            QTest::keyClick(log, Qt::Key_End, Qt::ControlModifier);
        auto *button = qobject_cast<QPushButton *>(target);
        // Settled before the key is sent, because the press may itself disable the button, and it
        // would then look as if nothing had been pressed.
        const bool pressed
            = button && button->isEnabled() && (k == Qt::Key_Space || k == Qt::Key_Return) && !modifiers;
        QTest::keyClick(target, k, modifiers);
        if (k == Qt::Key_H) {
            // The Help menu is open, its first item chosen.
            if (QWidget *menu = QApplication::activePopupWidget()) {
                // The remainder of b by 3 decides: 0 closes the menu with Escape, 1 goes down one
                // item and opens it, 2 opens the first item.
                if (e.b % 3 == 1)
                    QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, e.b % 3 == 0 ? Qt::Key_Escape : Qt::Key_Return);
            }
        }

        if (pressed)
            press(w, m, page, button);
        if (log && k == Qt::Key_Space)
            m.log(page).type(" ");
        if (log && k == Qt::Key_Return)
            m.log(page).type("\n");
        // Picks are followed first and a change of page after them. Both compare the window with
        // what was noted before the key, so an arrow that moved neither leaves the model alone.
        followPicks(w, m, games);
        if (w.tabs->currentIndex() != page)
            m.changeTab(w.tabs->currentIndex());
        // A key that opened a message may also close it.
        if (QWidget *box = QApplication::activeModalWidget(); box && e.b % 2)
            QTest::keyClick(box, e.b % 4 == 1 ? Qt::Key_Escape : Qt::Key_Space);

        // The boxes of the three pages are compared, not just those of the page the draw was on.
        // They are read after a message may have been closed by a key, so that key is covered as
        // well.
        if (repeat) {
            std::vector<std::string> now;
            for (const auto &list : w.results)
                for (const QLineEdit *box : list)
                    now.push_back(str(box->text()));
            if (now != boxes)
                fault = "one more key press after the finishing take changed a result box";
        }
        // The key has to be the one that turned this page's draw from incomplete to complete. A
        // press on a draw that was complete already does not begin a new watch.
        const bool finishing = (k == Qt::Key_Space || k == Qt::Key_Return) && !modifiers && !finishedBefore
                               && m.finished(page);
        if (finishing)
            repeatKey = k;
        else if (!repeat)
            repeatKey = Qt::Key_unknown;
    }

    static std::string compare(const Observed &seen, const Observed &expected)
    {
        std::string diff;
        // Goes by position and gathers all differences, so one failure shows the whole extent of
        // the disagreement.
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (seen[i].second != expected[i].second)
                diff += seen[i].first + ": window '" + seen[i].second + "', model '" + expected[i].second
                        + "'; ";
        }
        return diff;
    }

    // Looks at the window's own texts, so it also catches a mistake that window and model have in
    // common. It needs no knowledge of how a draw came about, only of what a draw may look like.
    static std::string invariants(Window &w, const model::Lottery &m, bool saved)
    {
        auto text = [&](const char *n) { return str(w.get<QLineEdit>(n)->text()); };
        if (auto e = distinctInRange(cells(text("redResult"), false), 33); !e.empty())
            return "redResult: " + e;
        // Empty before the ball is taken, one cell after. That the ball lies within 1 to 16 is
        // checked in the saved line.
        if (auto blue = cells(text("blueResult"), false); !blue || blue->size() > 1)
            return "blueResult: not one whole cell";
        // Until a draw is started drawGame is -1, and there is no highest ball to measure against.
        if (m.combination.drawGame >= 0) {
            const int highest = model::combinationGames[m.combination.drawGame].highest;
            if (auto e = distinctInRange(cells(text("combinationResult"), false), highest); !e.empty())
                return "combinationResult: " + e;
        }
        if (!cells(text("permutationResult"), true))
            return "permutationResult: not whole cells";
        // lastSaved stays after a save, so without this condition the same line would be examined
        // again after each later event.
        if (saved) {
            if (auto e = wellFormed(m.lastSaved); !e.empty())
                return "saved line '" + m.lastSaved + "': " + e;
        }
        return {};
    }

    // Held by reference, so it must outlive the runner; the test object owns it.
    ModalCloser &closer;
    std::string fault; // a rule broken that the window's look cannot show
    // The key that finished the draw in view, while the user presses it on.
    Qt::Key repeatKey = Qt::Key_unknown;
};

// Cuts a failing sequence down: drops ever smaller chunks while it still fails.
std::vector<Event> shrink(Runner &runner, std::vector<Event> events, int budget = 400)
{
    // Eight events are tried in chunks of 4, 2 and 1; halving 1 gives 0 and ends the loop. A
    // single event is left as it is.
    for (std::size_t chunk = events.size() / 2; chunk >= 1 && budget > 0; chunk /= 2) {
        for (std::size_t i = 0; i < events.size() && budget > 0;) {
            std::vector<Event> shorter(events.begin(), events.begin() + std::ptrdiff_t(i));
            // The last chunk may reach past the end, so its end is held at the size and the tail
            // is then empty.
            shorter.insert(shorter.end(), events.begin() + std::ptrdiff_t(std::min(i + chunk, events.size())),
                           events.end());
            // Each try builds a window and replays the events, so their number is limited. When it
            // runs out, the shortest sequence found so far is the answer.
            --budget;
            const Outcome o = runner.run(shorter);
            // Any failure counts, even for another reason than the first. The sequence is also cut
            // after the failing event: with eight events and the first four dropped, a failure at
            // index 2 leaves three. The position stays, since new events have moved up to it; only
            // a run that passes moves it on.
            if (o.failedAt >= 0)
                events.assign(shorter.begin(), shorter.begin() + o.failedAt + 1);
            else
                i += chunk;
        }
    }
    return events;
}

long long envNumber(const char *name, long long fallback)
{
    const QByteArray v = qgetenv(name);
    // A variable that is unset or empty gives the fallback. Text that is no number gives 0, as
    // toLongLong does.
    return v.isEmpty() ? fallback : v.toLongLong();
}

} // namespace

class TestModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before the test function, so the filter is in place when the first window is made.
    void initTestCase() { qApp->installEventFilter(&closer); }
    void windowFollowsTheModel();

private:
    ModalCloser closer;
};

// QUORVELA_MODEL_EVENTS (default 100,000) events in runs of
// QUORVELA_MODEL_RUN (default 1,000) from QUORVELA_MODEL_SEED (default 1).
void TestModel::windowFollowsTheModel()
{
    const long long total = envNumber("QUORVELA_MODEL_EVENTS", 100000);
    const int perRun = int(envNumber("QUORVELA_MODEL_RUN", 1000));
    const auto firstSeed = std::uint64_t(envNumber("QUORVELA_MODEL_SEED", 1));
    Runner runner(closer);
    long long done = 0;
    for (std::uint64_t seed = firstSeed; done < total; ++seed) {
        // The last run is cut to what is left: a total of 2500 in runs of 1000 gives 1000, 1000
        // and 500 events, from three seeds in a row.
        const auto events = generate(seed, int(std::min<long long>(perRun, total - done)));
        const Outcome o = runner.run(events);
        if (o.failedAt >= 0) {
            // What came after the failing event had no part in it, so shrinking starts without it.
            std::vector<Event> failing(events.begin(), events.begin() + o.failedAt + 1);
            failing = shrink(runner, failing);
            std::string steps;
            for (const Event &e : failing)
                steps += e.describe() + ' ';
            // Run once more because the cut sequence may fail for another reason than the whole
            // did. The message takes the reason from here, so it fits the steps it prints, while
            // the seed and event number are those of the first failure.
            const Outcome last = runner.run(failing);
            QFAIL(
                qPrintable(QStringLiteral("seed %1, event %2: %3\nshortest failing sequence (%4 events): %5")
                               .arg(seed)
                               .arg(o.failedAt)
                               .arg(QString::fromStdString(last.why))
                               .arg(failing.size())
                               .arg(QString::fromStdString(steps))));
        }
        done += std::ssize(events);
    }
    // Printed directly: Qt Test's message limit would swallow it in a long soak.
    std::printf("%lld events agreed with the model; %d lines saved, %d messages shown, %d logs restored\n",
                done, runner.saves, runner.messages, runner.restores);
    // A run that never finished a draw, met a refusal or brought a log back
    // would check little.
    QVERIFY(runner.saves > 0);
    // The counts are those of the model, which the comparison has tied to what the window showed.
    QVERIFY(runner.messages > 0);
    QVERIFY(runner.restores > 0);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Done before the test makes its first window, so the windows are built in an application that
    // is already set up.
    setupApplication(app);
    TestModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_model.moc"
