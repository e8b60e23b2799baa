// Cost of the themes, each against "默认" in the same run: the time of one
// switch to it (applying its sheet and repainting the window), and the CPU
// used while the two double-colour machines run under it.
#include "application.h"
#include "mainwindow.h"
#include "measure.h"
#include "themestore.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <vector>

namespace {

using measure::cpuSeconds;
using measure::median;

const Theme &theme(std::size_t index) { return ThemeStore::themes.at(index); }

// The themes with "默认", the reference, first.
std::vector<std::size_t> order()
{
    std::vector<std::size_t> indices{ThemeStore::DefaultIndex};
    for (std::size_t i = 0; i < ThemeStore::themes.size(); ++i) {
        if (i != ThemeStore::DefaultIndex)
            indices.push_back(i);
    }
    return indices;
}

QAction *item(MainWindow &form, const char *name) { return form.findChild<QAction *>(QLatin1String(name)); }

// Median time of switching to `theme` from another one, repaint included.
double switchMs(MainWindow &form, const Theme &theme, int rounds)
{
    const char *other = theme.item == ThemeStore::themes[ThemeStore::DefaultIndex].item
                            ? ThemeStore::themes[0].item
                            : ThemeStore::themes[ThemeStore::DefaultIndex].item;
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        item(form, other)->trigger();
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        item(form, theme.item)->trigger();
        form.repaint();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

// CPU seconds per wall second with both double-colour machines running.
double runningCpu(MainWindow &form, const Theme &theme, int ms)
{
    item(form, theme.item)->trigger();
    form.findChild<QPushButton *>(QStringLiteral("redStartButton"))->click();
    form.findChild<QPushButton *>(QStringLiteral("blueStartButton"))->click();
    QTest::qWait(100); // settle
    QElapsedTimer wall;
    const double cpu0 = cpuSeconds();
    wall.start();
    QTest::qWait(ms);
    const double used = cpuSeconds() - cpu0;
    return used / (double(wall.nsecsElapsed()) / 1e9);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setupApplication(app);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    const int runMs = argc > 2 ? std::atoi(argv[2]) : 2000;

    MainWindow form;
    form.show();
    // Warm up: every sheet composed once, every glyph cached.
    const std::vector<std::size_t> themes = order();
    for (std::size_t i : themes) {
        switchMs(form, theme(i), 1);
        runningCpu(form, theme(i), 50);
    }

    // Interleaved rounds, so drift of the machine's load hits every theme alike.
    constexpr int cpuRounds = 4;
    const std::size_t n = themes.size();
    std::vector<double> switches(n), cpu(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        switches[i] = switchMs(form, theme(themes[i]), rounds);
    for (int r = 0; r < cpuRounds; ++r) {
        for (std::size_t i = 0; i < n; ++i)
            cpu[i] += runningCpu(form, theme(themes[i]), runMs / cpuRounds) / cpuRounds;
    }

    std::printf("%-8s %10s %7s %10s %7s\n", "theme", "switch ms", "ratio", "CPU", "ratio");
    for (std::size_t i = 0; i < n; ++i) {
        const Theme &t = theme(themes[i]);
        std::printf("%-8s %10.2f %7.2f %9.1f%% %7.2f  %s\n", t.file, switches[i], switches[i] / switches[0],
                    cpu[i] * 100, cpu[i] / cpu[0], t.caption);
    }
    return 0;
}
