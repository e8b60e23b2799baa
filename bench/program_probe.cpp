// The program as it starts (the same steps as its main()), then with both
// double-colour machines running.
#include "application.h"
#include "mainwindow.h"
#include "probe.h"

#include <QPushButton>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int runMs = argc > 1 ? std::atoi(argv[1]) : 3000;
    setupApplication(app);
    warnIfNoChineseFont();
    MainWindow form;
    return probe::run(app, form, runMs, [&] {
        form.findChild<QPushButton *>(QStringLiteral("redStartButton"))->click();
        form.findChild<QPushButton *>(QStringLiteral("blueStartButton"))->click();
    });
}
