// The baseline: a bare Qt main window with one large label whose text a
// 10 ms precise timer changes.
#include "probe.h"

#include <QLabel>
#include <QMainWindow>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int runMs = argc > 1 ? std::atoi(argv[1]) : 3000;

    QMainWindow window;
    auto *label = new QLabel(QStringLiteral("ok"));
    label->setStyleSheet(QStringLiteral("color: red; font: bold 117px \"Arial\";"));
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(572, 454);

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    long updates = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        label->setText(QString::asprintf("%02ld", updates % 33 + 1));
        ++updates;
    });
    return probe::run(
        app, window, runMs, [&] { timer.start(); }, [&] { return updates; });
}
