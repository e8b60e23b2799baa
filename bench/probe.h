#pragma once

// What the two probes share: report the first painted frame on stdout, then
// run the window's displays for a while and report the CPU they cost, the
// number of display updates and the peak resident memory.

#include "measure.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace probe {

using measure::cpuSeconds;
using measure::peakKb;

class FirstPaint : public QObject
{
public:
    std::function<void()> painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && painted) {
            auto once = std::move(painted);
            painted = nullptr;
            once();
        }
        return false;
    }
};

// `start` sets the displays running; `updates` counts display updates so far.
inline int run(QApplication &app, QWidget &window, int runMs, const std::function<void()> &start,
               const std::function<long()> &updates)
{
    FirstPaint first;
    window.installEventFilter(&first);
    double cpu0 = 0;
    long updates0 = 0;
    first.painted = [&] {
        std::printf("painted\n");
        std::fflush(stdout);
        QTimer::singleShot(0, [&] {
            start();
            // Let the displays settle before measuring.
            QTimer::singleShot(200, [&] {
                cpu0 = cpuSeconds();
                updates0 = updates();
                QTimer::singleShot(runMs, [&] {
                    std::printf("cpu %.6f updates %ld peak %ld\n", cpuSeconds() - cpu0, updates() - updates0,
                                peakKb());
                    std::fflush(stdout);
                    app.quit();
                });
            });
        });
    };
    window.show();
    return app.exec();
}

} // namespace probe
