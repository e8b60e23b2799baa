// The whole program against a bare Qt window (the baseline built beside it),
// side by side in one run: start-up to the first painted frame, peak
// memory, and CPU per display update with the double-colour machines
// running. Then the cadence of each of the four machines in real time.
#include "application.h"
#include "measure.h"
#include "UnitMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct ProbeRun {
    double startupMs = 0;
    double cpuPerUpdateUs = 0;
    double peakMb = 0;
};

ProbeRun runProbe(const QString &program, int runMs)
{
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(program, {QString::number(runMs)});
    ProbeRun run;
    QByteArray out;
    while (process.waitForReadyRead(10000)) {
        out += process.readAllStandardOutput();
        if (run.startupMs == 0 && out.contains("painted"))
            run.startupMs = double(clock.nsecsElapsed()) / 1e6;
        if (out.contains("peak"))
            break;
    }
    process.waitForFinished(10000);
    out += process.readAllStandardOutput();
    double cpu = 0;
    long updates = 0, peak = 0;
    const int at = out.indexOf("cpu ");
    if (at < 0
        || std::sscanf(out.constData() + at, "cpu %lf updates %ld peak %ld", &cpu, &updates, &peak) != 3)
        qFatal("probe %s said: %s", qPrintable(program), out.constData());
    run.cpuPerUpdateUs = updates ? cpu / double(updates) * 1e6 : 0;
    run.peakMb = double(peak) / 1024;
    return run;
}

using measure::median;
using measure::percentile;

void row(const char *metric, double base, double prog, double target)
{
    const double ratio = prog / base;
    std::printf("%-26s %10.2f %10.2f %7.2f %7.2f  %s\n", metric, base, prog, ratio, target,
                ratio <= target ? "met" : "MISSED");
}

struct Cadence {
    const char *machine;
    int nominalMs;
    std::vector<double> intervals;
    double elapsedMs = 0;
};

// Records the interval between successive ticks of each timer for `ms`.
void record(std::vector<std::pair<QTimer *, Cadence *>> timers, int ms)
{
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> last(timers.size(), -1);
    std::vector<QMetaObject::Connection> links;
    for (std::size_t i = 0; i < timers.size(); ++i) {
        links.push_back(QObject::connect(timers[i].first, &QTimer::timeout, [&, i] {
            const qint64 now = clock.nsecsElapsed();
            if (last[i] >= 0)
                timers[i].second->intervals.push_back(double(now - last[i]) / 1e6);
            last[i] = now;
        }));
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    for (auto &[timer, cadence] : timers)
        cadence->elapsedMs = double(clock.nsecsElapsed()) / 1e6;
    for (auto &link : links)
        QObject::disconnect(link);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setupApplication(app);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    const int cadenceMs = argc > 2 ? std::atoi(argv[2]) : 10000;
    const QString dir = QCoreApplication::applicationDirPath();

    // Alternate the two, so drift of the machine's load hits both alike.
    std::vector<double> startB, startP, cpuB, cpuP, memB, memP;
    for (int r = 0; r < rounds; ++r) {
        const ProbeRun b = runProbe(dir + QStringLiteral("/baseline"), 3000);
        const ProbeRun p = runProbe(dir + QStringLiteral("/program_probe"), 3000);
        startB.push_back(b.startupMs);
        startP.push_back(p.startupMs);
        cpuB.push_back(b.cpuPerUpdateUs);
        cpuP.push_back(p.cpuPerUpdateUs);
        memB.push_back(b.peakMb);
        memP.push_back(p.peakMb);
    }
    std::printf("Program against the bare-window baseline (medians of %d runs each)\n", rounds);
    std::printf("%-26s %10s %10s %7s %7s\n", "metric", "baseline", "program", "ratio", "target");
    row("start-up to first paint ms", median(startB), median(startP), 1.2);
    row("peak memory MB", median(memB), median(memP), 1.2);
    row("CPU per display update us", median(cpuB), median(cpuP), 1.3);

    TForm1 form;
    form.show();
    auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    auto button = [&](const char *name) { return form.findChild<QPushButton *>(QLatin1String(name)); };
    auto timer = [&](const char *name) { return form.findChild<QTimer *>(QLatin1String(name)); };
    Cadence red{"red", 10, {}}, blue{"blue", 10, {}}, ball{"combination", 8, {}}, digit{"digit", 10, {}};

    button("BtnRedStart")->click();
    button("BtnBlueStart")->click();
    record({{timer("TimerRed"), &red}, {timer("TimerBlue"), &blue}}, cadenceMs);

    tabs->setCurrentIndex(1);
    form.findChild<QWidget *>(QStringLiteral("RadioGroup1"))->findChildren<QRadioButton *>()[3]->click();
    button("Button1")->click();
    record({{timer("TimerBall"), &ball}}, cadenceMs);

    tabs->setCurrentIndex(2);
    form.findChild<QWidget *>(QStringLiteral("RadioGroup2"))->findChildren<QRadioButton *>()[3]->click();
    button("Button4")->click();
    record({{timer("TimerArray"), &digit}}, cadenceMs);

    std::printf("\nCadence over %.0f s of real running (targets: median within 0.5 ms, >= 99%% delivered)\n",
                cadenceMs / 1000.0);
    std::printf("%-12s %8s %10s %10s %10s  %s\n", "machine", "nominal", "median ms", "p99 ms", "delivered",
                "");
    for (const Cadence *c : {&red, &blue, &ball, &digit}) {
        const double med = median(c->intervals);
        const double delivered = double(c->intervals.size() + 1) / (c->elapsedMs / c->nominalMs);
        const bool met = std::abs(med - c->nominalMs) <= 0.5 && delivered >= 0.99;
        std::printf("%-12s %8d %10.3f %10.3f %9.1f%%  %s\n", c->machine, c->nominalMs, med,
                    percentile(c->intervals, 0.99), delivered * 100, met ? "met" : "MISSED");
    }
    return 0;
}
