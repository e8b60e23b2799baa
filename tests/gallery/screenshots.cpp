// The state gallery: every state a user meets, in every theme, grabbed
// headless. For each theme, OUTDIR/<theme>/ gets each page idle, running,
// finished (the draw saved to the log) and halted, the game pages with
// another game picked in the middle of a draw, both messages, and both
// dialogs; OUTDIR/<theme>.png puts them side by side on one sheet.
//
// screenshots OUTDIR
#include "aboutdialog.h"
#include "application.h"
#include "instructionsdialog.h"
#include "machines.h"
#include "mainwindow.h"
#include "themestore.h"
#include "uitest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct Shot {
    QString name;
    QImage image;
};

// One page and how to drive it: its machines, its save button, and the game
// to pick first.
struct PageDriver {
    const char *name;
    std::vector<engine::MachineId> machines;
    const char *save;
    int game; // or -1
};

const PageDriver pages[] = {
    {"page1", {engine::MachineId::Red, engine::MachineId::Blue}, "doubleColourSaveButton", -1},
    {"page2", {engine::MachineId::Combination}, "combinationSaveButton", 0},
    {"page3", {engine::MachineId::Permutation}, "permutationSaveButton", 3},
};

QImage grabWindow(QWidget *w)
{
    QApplication::processEvents();
    return w->grab().toImage();
}

// A fresh window in `theme`, showing `page` with its game picked, machines
// held still so the gallery shows what the driver chose.
std::unique_ptr<MainWindow> window(int theme, int page, bool pickGame = true)
{
    auto form = std::make_unique<MainWindow>();
    child<QAction>(form.get(), ThemeStore::themes.at(std::size_t(theme)).item)->trigger();
    form->show();
    for (QTimer *t : form->findChildren<QTimer *>())
        t->blockSignals(true);
    child<QTabWidget>(form.get(), "pageTabs")->setCurrentIndex(page);
    if (const PageDriver &p = pages[page]; p.game >= 0 && pickGame) {
        const QString item = support::gameItem(support::machine(p.machines.front()), p.game);
        child<QAbstractButton>(form.get(), item.toLatin1().constData())->click();
    }
    return form;
}

const char *drawButton(engine::MachineId id) { return support::machine(id).draw; }

void startAndTick(MainWindow &form, const PageDriver &p, int ticks)
{
    for (std::size_t m = 0; m < p.machines.size(); ++m) {
        child<QPushButton>(&form, support::machine(p.machines[m]).start)->click();
        for (int i = 0; i < ticks + int(m) * 5; ++i)
            support::tick(form, p.machines[m]);
    }
}

std::vector<Shot> pageStates(int theme, int page)
{
    const PageDriver &p = pages[page];
    std::vector<Shot> shots;
    const QString prefix = QLatin1String(p.name) + QLatin1Char('-');

    shots.push_back({prefix + QStringLiteral("idle"), grabWindow(window(theme, page).get())});

    {
        auto form = window(theme, page);
        startAndTick(*form, p, 7);
        child<QPushButton>(form.get(), drawButton(p.machines.front()))->click();
        support::tick(*form, p.machines.front());
        shots.push_back({prefix + QStringLiteral("running"), grabWindow(form.get())});
    }
    {
        auto form = window(theme, page);
        startAndTick(*form, p, 3);
        for (engine::MachineId id : p.machines) {
            auto *draw = child<QPushButton>(form.get(), drawButton(id));
            for (int i = 0; i < 10 && draw->isEnabled(); ++i) {
                for (int t = 0; t < 5 + i; ++t)
                    support::tick(*form, id);
                draw->click();
            }
        }
        child<QPushButton>(form.get(), p.save)->click();
        shots.push_back({prefix + QStringLiteral("finished"), grabWindow(form.get())});
    }
    {
        auto form = window(theme, page);
        startAndTick(*form, p, 7);
        child<QPushButton>(form.get(), drawButton(p.machines.front()))->click();
        support::tick(*form, p.machines.front());
        auto *tabs = child<QTabWidget>(form.get(), "pageTabs");
        tabs->setCurrentIndex((page + 1) % 3);
        tabs->setCurrentIndex(page);
        shots.push_back({prefix + QStringLiteral("halted"), grabWindow(form.get())});
    }
    if (p.game >= 0) {
        // Another game picked in the middle of a draw: the machine's title
        // names the draw's own.
        auto form = window(theme, page);
        startAndTick(*form, p, 7);
        child<QPushButton>(form.get(), drawButton(p.machines.front()))->click();
        support::tick(*form, p.machines.front());
        const QString other = support::gameItem(support::machine(p.machines.front()), (p.game + 1) % 4);
        child<QAbstractButton>(form.get(), other.toLatin1().constData())->click();
        shots.push_back({prefix + QStringLiteral("other-game"), grabWindow(form.get())});
    }
    return shots;
}

// The message a button raises, grabbed, then closed.
Shot message(int theme, int page, const char *button, const QString &name)
{
    auto form = window(theme, page, false);
    child<QPushButton>(form.get(), button)->setEnabled(true);
    child<QPushButton>(form.get(), button)->click();
    QWidget *box = QApplication::activeModalWidget();
    if (!box)
        qFatal("%s raised no message", button);
    Shot shot{name, grabWindow(box)};
    box->close();
    return shot;
}

Shot dialog(int theme, QDialog *d, const QString &name)
{
    auto form = window(theme, 0); // for the theme's sheet
    d->show();
    Shot shot{name, grabWindow(d)};
    d->close();
    return shot;
}

// All of a theme's shots on one sheet, captioned, four to a row.
QImage sheet(const std::vector<Shot> &shots)
{
    constexpr int columns = 4, gap = 12, caption = 18;
    int cellW = 0, cellH = 0;
    for (const Shot &s : shots) {
        cellW = std::max(cellW, s.image.width());
        cellH = std::max(cellH, s.image.height());
    }
    const int rows = int(shots.size() + columns - 1) / columns;
    QImage out(columns * (cellW + gap) + gap, rows * (cellH + caption + gap) + gap, QImage::Format_RGB32);
    out.fill(QColor(90, 90, 90));
    QPainter painter(&out);
    painter.setPen(Qt::white);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const int x = gap + int(i % columns) * (cellW + gap);
        const int y = gap + int(i / columns) * (cellH + caption + gap);
        painter.drawText(QRect(x, y, cellW, caption), Qt::AlignLeft | Qt::AlignVCenter, shots[i].name);
        painter.drawImage(x, y + caption, shots[i].image);
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setupApplication(app);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));

    for (int theme = 0; theme < ThemeStore::count(); ++theme) {
        const QString themeName = QLatin1String(ThemeStore::themes.at(std::size_t(theme)).file);
        std::vector<Shot> shots;
        for (int page = 0; page < 3; ++page) {
            for (Shot &s : pageStates(theme, page))
                shots.push_back(std::move(s));
        }
        shots.push_back(message(theme, 1, "combinationStartButton", QStringLiteral("message-nogame")));
        shots.push_back(message(theme, 0, "doubleColourSaveButton", QStringLiteral("message-incomplete")));
        shots.push_back(dialog(theme, new AboutDialog, QStringLiteral("about")));
        shots.push_back(dialog(theme, new InstructionsDialog, QStringLiteral("instructions")));

        const QDir dir(out.filePath(themeName));
        if (!dir.mkpath(QStringLiteral(".")))
            return 1;
        for (const Shot &s : shots) {
            if (!s.image.save(dir.filePath(s.name + QStringLiteral(".png"))))
                return 1;
        }
        if (!sheet(shots).save(out.filePath(themeName + QStringLiteral(".png"))))
            return 1;
    }
    return 0;
}
