#pragma once

#include <QTimer>

// A machine's timer: precise, since the display's cadence is what makes the
// draw fair, and stopped until its start button runs it.
inline QTimer *makeMachineTimer(QObject *owner, const char *name, int intervalMs)
{
    auto *timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(intervalMs);
    return timer;
}
