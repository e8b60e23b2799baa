// The program as it starts, with both double-colour machines running.
#include "probe.h"

#include "application.h"
#include "UnitMain.h"

#include <QPushButton>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int runMs = argc > 1 ? std::atoi(argv[1]) : 3000;
    setupApplication(app);
    TForm1 form;

    long updates = 0;
    for (const char *name : {"TimerRed", "TimerBlue"})
        QObject::connect(form.findChild<QTimer *>(QLatin1String(name)), &QTimer::timeout, [&] { ++updates; });
    auto start = [&] {
        form.findChild<QPushButton *>(QStringLiteral("BtnRedStart"))->click();
        form.findChild<QPushButton *>(QStringLiteral("BtnBlueStart"))->click();
    };
    return probe::run(app, form, runMs, start, [&] { return updates; });
}
