#pragma once

// What the two probes (the program and its baseline) share. Each reports
// on stdout, for the window bench to read:
//
//   painted <cpu s>               once its first frame is painted: CPU used
//                                 since the process began
//   run <cpu s> <wall s> <peak rss kB> <peak pss kB>
//                                 after running its two displays for a while
//
// Proportional set size (PSS) counts a shared mapping, such as the CJK font
// file, by the share this process has of it; resident size counts it whole.

#include "measure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace probe {

// This process's proportional set size, in kilobytes.
inline long pssKb()
{
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').first().toLong();
    }
    return 0;
}

class FirstPaint : public QObject
{
public:
    std::function<void()> painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && painted) {
            // Once this paint is done and on its way to the screen.
            QTimer::singleShot(0, std::exchange(painted, nullptr));
        }
        return false;
    }
};

// Shows `window`, reports its first frame, then runs `start` and, after a
// moment to settle, measures `runMs` of running. With `runMs` 0 it quits at
// the first frame (for profiling the start alone).
inline int run(QApplication &app, QWidget &window, int runMs, const std::function<void()> &start)
{
    FirstPaint first;
    window.installEventFilter(&first);
    long peakPss = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { peakPss = std::max(peakPss, pssKb()); });
    double cpu0 = 0;
    QElapsedTimer wall;
    first.painted = [&] {
        std::printf("painted %.6f\n", measure::cpuSeconds());
        std::fflush(stdout);
        if (runMs <= 0) {
            app.quit();
            return;
        }
        peakPss = pssKb();
        sampler.start(100);
        start();
        QTimer::singleShot(200, [&] {
            cpu0 = measure::cpuSeconds();
            wall.start();
            QTimer::singleShot(runMs, [&] {
                peakPss = std::max(peakPss, pssKb());
                std::printf("run %.6f %.6f %ld %ld\n", measure::cpuSeconds() - cpu0,
                            double(wall.nsecsElapsed()) / 1e9, measure::peakKb(), peakPss);
                std::fflush(stdout);
                app.quit();
            });
        });
    };
    window.show();
    return app.exec();
}

} // namespace probe
