// Cost of the themes, each against "默认" in the same run: the time of one
// switch to it (applying its sheet and repainting the window), and the CPU
// used while the two double-colour machines run under it.
#include "UnitMain.h"
#include "application.h"
#include "measure.h"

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

struct Theme {
    const char *item;
    const char *name;
    const char *caption;
};

const Theme themes[] = {{"N11", "default", "默认"}, {"N7", "sky", "天蓝"},
                        {"N8", "green", "淡绿"},    {"N9", "silver", "银白"},
                        {"N10", "noble", "贵族"},   {"MSN1", "msn", "MSN"},
                        {"XP1", "xp", "XP"}};

QAction *item(TForm1 &form, const char *name)
{
    return form.findChild<QAction *>(QLatin1String(name));
}

// Median time of switching to `theme` from another one, repaint included.
double switchMs(TForm1 &form, const Theme &theme, int rounds)
{
    const char *other = qstrcmp(theme.item, "N11") == 0 ? "N7" : "N11";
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
double runningCpu(TForm1 &form, const Theme &theme, int ms)
{
    item(form, theme.item)->trigger();
    form.findChild<QPushButton *>(QStringLiteral("BtnRedStart"))->click();
    form.findChild<QPushButton *>(QStringLiteral("BtnBlueStart"))->click();
    QTest::qWait(100);  // settle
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

    TForm1 form;
    form.show();
    // Warm up: every sheet composed once, every glyph cached.
    for (const Theme &t : themes) {
        switchMs(form, t, 1);
        runningCpu(form, t, 50);
    }

    // Interleaved rounds, so drift of the machine's load hits every theme alike.
    constexpr int cpuRounds = 4;
    const std::size_t n = std::size(themes);
    std::vector<double> switches(n), cpu(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        switches[i] = switchMs(form, themes[i], rounds);
    for (int r = 0; r < cpuRounds; ++r) {
        for (std::size_t i = 0; i < n; ++i)
            cpu[i] += runningCpu(form, themes[i], runMs / cpuRounds) / cpuRounds;
    }

    std::printf("%-8s %10s %7s %10s %7s\n", "theme", "switch ms", "ratio", "CPU", "ratio");
    for (std::size_t i = 0; i < n; ++i) {
        std::printf("%-8s %10.2f %7.2f %9.1f%% %7.2f  %s\n", themes[i].name, switches[i],
                    switches[i] / switches[0], cpu[i] * 100, cpu[i] / cpu[0], themes[i].caption);
    }
    return 0;
}
