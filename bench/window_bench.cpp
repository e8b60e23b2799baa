// The whole program against a fair baseline built beside it (bench/baseline.cpp:
// the same application set-up and the same kind of window, two displays on
// two 10 ms timers), side by side in one run and alternating run by run,
// offscreen, on X11 when the bench runs under an X server, and on each
// Wayland compositor named in QUORVELA_WAYLAND ("Weston 10=socket;Mutter
// 43=socket": bench/window_bench.sh starts them, headless): CPU and wall
// time to the first painted frame, peak resident and proportional memory,
// and CPU per 10 ms with both displays running.
// Then the cadence of each of the four machines in real time.
#include "application.h"
#include "mainwindow.h"
#include "measure.h"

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

// Figures from one probe process. The start CPU comes from its "painted" line and the memory and
// running figures from its "run" line; the start wall time is taken by this bench's own clock.
struct ProbeRun {
    double startCpuMs = 0;
    double startWallMs = 0;
    double peakRssMb = 0;
    double peakPssMb = 0;
    double cpuPer10MsUs = 0;
};

// Where a probe runs: Qt's platform, and the compositor's socket on Wayland.
struct Platform {
    QString label;
    QString name;
    // Left empty for platforms other than Wayland, and the child then inherits WAYLAND_DISPLAY
    // unchanged.
    QString waylandDisplay;
};

// Launches one probe, follows its output while it runs to catch the moment of the first frame,
// then parses both report lines once it has ended. Output that lacks either line, or has too few
// numbers in it, ends the whole bench through qFatal, so a failed probe never enters a median as
// zeros.
ProbeRun runProbe(const QString &program, const Platform &platform, int runMs)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform.name);
    if (!platform.waylandDisplay.isEmpty())
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), platform.waylandDisplay);
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    // Started before the process, so the wall time includes creating and loading it as well as
    // building its window.
    clock.start();
    process.start(program, {QString::number(runMs)});
    ProbeRun run;
    QByteArray out;
    // Each wait has its own 20 s limit, well above the 3 s of running that compare() asks for. It
    // also returns false when the probe exits, which ends the loop.
    while (process.waitForReadyRead(20000)) {
        out += process.readAllStandardOutput();
        // Zero means not yet seen, so later chunks of output cannot move the time of the first
        // frame.
        if (run.startWallMs == 0 && out.contains("painted"))
            run.startWallMs = double(clock.nsecsElapsed()) / 1e6;
        if (out.contains("run "))
            break;
    }
    // The loop may stop on a partly received "run" line. Waiting for the exit and reading once
    // more completes it before parsing.
    process.waitForFinished(20000);
    out += process.readAllStandardOutput();
    double startCpu = 0, cpu = 0, wall = 0;
    long rss = 0, pss = 0;
    const qsizetype painted = out.indexOf("painted ");
    const qsizetype ran = out.indexOf("run ");
    if (painted < 0 || ran < 0 || std::sscanf(out.constData() + painted, "painted %lf", &startCpu) != 1
        || std::sscanf(out.constData() + ran, "run %lf %lf %ld %ld", &cpu, &wall, &rss, &pss) != 4)
        qFatal("probe %s on %s said: %s", qPrintable(program), qPrintable(platform.label), out.constData());
    run.startCpuMs = startCpu * 1e3;
    run.peakRssMb = double(rss) / 1024;
    run.peakPssMb = double(pss) / 1024;
    // CPU seconds divided by the number of 10 ms periods, in microseconds: 0.06 s of CPU over 3 s
    // of wall time is 300 periods, so 200 us each.
    run.cpuPer10MsUs = cpu / (wall / 0.010) * 1e6;
    return run;
}

using measure::median;
using measure::percentile;

// Prints one table row. Lower is better for every measure given here, and the unrounded ratio is
// judged: 215 against 200 gives 1.075 and meets 1.1, while 1.104 prints as 1.10 and is missed.
void row(const char *metric, const QString &platform, double base, double prog, double target)
{
    const double ratio = prog / base;
    std::printf("| %s | %s | %.2f | %.2f | %.2f | %.2f | %s |\n", metric, qPrintable(platform), base, prog,
                ratio, target, ratio <= target ? "met" : "missed");
}

// Runs both probes `rounds` times on `platform`, alternating which goes
// first, and prints the medians and their ratios.
void compare(const QString &dir, const Platform &platform, int rounds)
{
    std::vector<ProbeRun> base, prog;
    for (int r = 0; r < rounds; ++r) {
        auto runBase = [&] { base.push_back(runProbe(dir + QStringLiteral("/baseline"), platform, 3000)); };
        auto runProg
            = [&] { prog.push_back(runProbe(dir + QStringLiteral("/program_probe"), platform, 3000)); };
        // Swapping the order each round keeps either probe from always profiting from caches the
        // other has just warmed. With 9 rounds the baseline goes first in rounds 0, 2, 4, 6 and 8.
        if (r % 2 == 0) {
            runBase();
            runProg();
        } else {
            runProg();
            runBase();
        }
    }
    // Takes the median of one field across the runs, so the figures in different rows may come
    // from different runs. It needs at least one run, because the percentile is an element of the
    // sorted list: the fifth of 9 values, the sixth of 10.
    auto med = [](const std::vector<ProbeRun> &runs, double ProbeRun::*field) {
        std::vector<double> values;
        for (const ProbeRun &r : runs)
            values.push_back(r.*field);
        return median(values);
    };
    // The program may cost up to 10% more than the baseline in each measure.
    constexpr double target = 1.1;
    const QString &label = platform.label;
    row("CPU to the first frame, ms", label, med(base, &ProbeRun::startCpuMs),
        med(prog, &ProbeRun::startCpuMs), target);
    row("wall time to the first frame, ms", label, med(base, &ProbeRun::startWallMs),
        med(prog, &ProbeRun::startWallMs), target);
    row("peak resident memory, MiB", label, med(base, &ProbeRun::peakRssMb), med(prog, &ProbeRun::peakRssMb),
        target);
    row("peak proportional memory (PSS), MiB", label, med(base, &ProbeRun::peakPssMb),
        med(prog, &ProbeRun::peakPssMb), target);
    row("CPU per 10 ms, both machines running, us", label, med(base, &ProbeRun::cpuPer10MsUs),
        med(prog, &ProbeRun::cpuPer10MsUs), target);
}

// Tick record of one machine. The nominal interval is what the median and the delivered share are
// judged against, so it must match the interval the machine's timer really uses.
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
    // -1 marks a timer that has not ticked yet. Its first tick just sets the starting point, so
    // the wait before it is not counted as an interval, and n ticks leave n - 1 intervals.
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
    // The time really spent in the loop is stored rather than the requested one, since the loop
    // can end late and ticks delivered meanwhile are counted too.
    for (auto &[timer, cadence] : timers)
        cadence->elapsedMs = double(clock.nsecsElapsed()) / 1e6;
    // The handlers refer to this function's locals, while the timers belong to the window and
    // outlive the call, so they must be disconnected before returning.
    for (auto &link : links)
        QObject::disconnect(link);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setupApplication(app);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
    const int cadenceMs = argc > 2 ? std::atoi(argv[2]) : 10000;
    const QString dir = QCoreApplication::applicationDirPath();

    std::printf("Program against the fair baseline, medians of %d runs each, alternating\n\n", rounds);
    std::printf(
        "| measure | platform | baseline | program | ratio | target | |\n|---|---|---|---|---|---|---|\n");
    compare(dir, {QStringLiteral("offscreen"), QStringLiteral("offscreen"), {}}, rounds);
    if (qEnvironmentVariableIsSet("DISPLAY"))
        compare(dir, {QStringLiteral("X11"), QStringLiteral("xcb"), {}}, rounds);
    else
        std::printf("(no X server: DISPLAY is not set, so X11 is not measured)\n");
    // An unset variable gives an empty list, and a stray semicolon adds no entry.
    const QStringList compositors
        = qEnvironmentVariable("QUORVELA_WAYLAND").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &compositor : compositors) {
        const QString name = compositor.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first equals sign, so a socket name may itself contain one.
        // "Weston 10=socket" gives the label "Weston 10" and the display "socket".
        const QString socket = compositor.section(QLatin1Char('='), 1);
        compare(dir, {QStringLiteral("Wayland, ") + name, QStringLiteral("wayland"), socket}, rounds);
    }
    if (compositors.isEmpty())
        std::printf("(no compositor named in QUORVELA_WAYLAND, so Wayland is not measured)\n");

    // Created after all probe runs, so this window does not compete with them for the processor.
    MainWindow form;
    form.show();
    auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("pageTabs"));
    // These lookups go by object name and return null when nothing matches, so the names here must
    // follow those set in the window.
    auto button = [&](const char *name) { return form.findChild<QPushButton *>(QLatin1String(name)); };
    auto timer = [&](const char *name) { return form.findChild<QTimer *>(QLatin1String(name)); };
    Cadence red{"red", 10, {}}, blue{"blue", 10, {}}, ball{"combination", 8, {}},
        permutation{"permutation", 10, {}};

    button("redStartButton")->click();
    button("blueStartButton")->click();
    record({{timer("redTimer"), &red}, {timer("blueTimer"), &blue}}, cadenceMs);

    tabs->setCurrentIndex(1);
    // The page is opened and the fourth game in child order chosen before the machine is started,
    // so the whole recording covers that game.
    form.findChild<QWidget *>(QStringLiteral("combinationGames"))->findChildren<QRadioButton *>()[3]->click();
    button("combinationStartButton")->click();
    record({{timer("combinationTimer"), &ball}}, cadenceMs);

    tabs->setCurrentIndex(2);
    form.findChild<QWidget *>(QStringLiteral("permutationGames"))->findChildren<QRadioButton *>()[3]->click();
    button("permutationStartButton")->click();
    record({{timer("permutationTimer"), &permutation}}, cadenceMs);

    std::printf("\nCadence over %.0f s of real running (targets: median within 0.5 ms, >= 99%% delivered)\n",
                cadenceMs / 1000.0);
    std::printf("%-12s %8s %10s %10s %10s  %s\n", "machine", "nominal", "median ms", "p99 ms", "delivered",
                "");
    for (const Cadence *c : {&red, &blue, &ball, &permutation}) {
        const double med = median(c->intervals);
        // One is added to turn intervals back into ticks. Over 10000 ms at a nominal 8 ms, 1250
        // ticks are due; 1249 intervals then give 100%.
        const double delivered = double(c->intervals.size() + 1) / (c->elapsedMs / c->nominalMs);
        // Both conditions must hold: at a nominal 10 ms a median of 10.3 passes and 10.6 does not.
        // The 99th percentile is printed for information, and a missed target does not change the
        // exit status.
        const bool met = std::abs(med - c->nominalMs) <= 0.5 && delivered >= 0.99;
        std::printf("%-12s %8d %10.3f %10.3f %9.1f%%  %s\n", c->machine, c->nominalMs, med,
                    percentile(c->intervals, 0.99), delivered * 100, met ? "met" : "MISSED");
    }
    return 0;
}
