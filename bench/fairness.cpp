// How fair are the machines? The program holds no random-number generator:
// a ball's chance is its share of time on the display. Two measurements:
//
// 1. Real time: each machine runs untouched for a while (60 s by default)
//    and the time each ball spends on show is summed; its share is set
//    against 1/N. The double-colour machines run together, as they do on
//    their page.
// 2. Virtual time, on the engine alone: full draws of every game, each press
//    coming after a gap drawn from a log-normal law (median 600 ms), the way
//    people press; the machine ticks every 8 or 10 ms of virtual time in
//    between. The ball counts per machine and per draw position get a
//    chi-square test against the uniform law. (This report draws the press
//    moments at random; the program never does.)
//
// fairness [seconds per machine] [presses per game] [plot.png]
#include "application.h"
#include "drawengine.h"
#include "mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

// ---- statistics ----

// Regularised upper incomplete gamma function Q(a, x).
double gammaQ(double a, double x)
{
    if (x <= 0)
        return 1.0;
    const double lnFront = -x + a * std::log(x) - std::lgamma(a);
    if (x < a + 1) { // series for P, then Q = 1 - P
        double term = 1.0 / a, sum = term;
        for (int n = 1; n < 1000 && std::abs(term) > std::abs(sum) * 1e-15; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return 1.0 - sum * std::exp(lnFront);
    }
    // Continued fraction for Q (modified Lentz).
    const double tiny = 1e-300;
    double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::abs(d) < tiny)
            d = tiny;
        c = b + an / c;
        if (std::abs(c) < tiny)
            c = tiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::abs(delta - 1) < 1e-15)
            break;
    }
    return std::exp(lnFront) * h;
}

// p-value of counts against the uniform law.
double chiSquareP(const std::vector<long> &counts)
{
    long n = 0;
    for (long c : counts)
        n += c;
    const double expected = double(n) / double(counts.size());
    double chi2 = 0;
    for (long c : counts)
        chi2 += (double(c) - expected) * (double(c) - expected) / expected;
    return gammaQ((double(counts.size()) - 1) / 2, chi2 / 2);
}

// ---- 1. real time ----

struct Share {
    std::string machine;
    int first; // lowest ball (0 for digits)
    int count;
    std::map<int, double> shownMs;
};

Share shareOf(const char *machine, const engine::Game &g)
{
    const int count = lastBall(g) - firstBall(g) + 1;
    return {std::string(machine) + " (" + std::to_string(count) + ")", firstBall(g), count, {}};
}

// Sums, for each ball, the time between its appearance and the next tick.
void watch(std::vector<std::pair<QTimer *, std::pair<QLabel *, Share *>>> machines, int ms)
{
    QElapsedTimer clock;
    clock.start();
    std::vector<std::pair<int, qint64>> shown(machines.size(), {-1, 0});
    std::vector<QMetaObject::Connection> links;
    for (std::size_t i = 0; i < machines.size(); ++i) {
        // Connected after the page's own handler, so the label is already updated.
        links.push_back(QObject::connect(machines[i].first, &QTimer::timeout, [&, i] {
            const qint64 now = clock.nsecsElapsed();
            auto &[ball, since] = shown[i];
            if (ball >= 0)
                machines[i].second.second->shownMs[ball] += double(now - since) / 1e6;
            ball = machines[i].second.first->text().toInt();
            since = now;
        }));
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    for (auto &link : links)
        QObject::disconnect(link);
}

void realTime(int seconds, const QString &plotFile)
{
    MainWindow form;
    form.show();
    auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("pageTabs"));
    auto button = [&](const char *n) { return form.findChild<QPushButton *>(QLatin1String(n)); };
    auto timer = [&](const char *n) { return form.findChild<QTimer *>(QLatin1String(n)); };
    auto label = [&](const char *n) { return form.findChild<QLabel *>(QLatin1String(n)); };
    auto pick = [&](const char *group, int game) {
        form.findChild<QWidget *>(QLatin1String(group))->findChildren<QRadioButton *>()[game]->click();
    };

    // The combination machine runs 36 选 7, every ball it can hold.
    constexpr int ballGame = 3, permutationGame = 3;
    Share red = shareOf("red", engine::redGames[0]), blue = shareOf("blue", engine::blueGames[0]);
    Share ball = shareOf("combination", engine::combinationGames[ballGame]);
    Share permutation = shareOf("permutation", engine::permutationGames[permutationGame]);
    button("redStartButton")->click();
    button("blueStartButton")->click();
    watch({{timer("redTimer"), {label("redDisplay"), &red}},
           {timer("blueTimer"), {label("blueDisplay"), &blue}}},
          seconds * 1000);
    tabs->setCurrentIndex(1);
    pick("combinationGames", ballGame);
    button("combinationStartButton")->click();
    watch({{timer("combinationTimer"), {label("combinationDisplay"), &ball}}}, seconds * 1000);
    tabs->setCurrentIndex(2);
    pick("permutationGames", permutationGame);
    button("permutationStartButton")->click();
    watch({{timer("permutationTimer"), {label("permutationDisplay"), &permutation}}}, seconds * 1000);

    std::printf("Time on show, %d s of real running per machine (target: every ball within 5%% of 1/N)\n\n",
                seconds);
    std::printf("| machine | balls seen | lowest share x N | highest share x N | within 5%% |\n");
    std::printf("|---|---|---|---|---|\n");
    const std::vector<const Share *> all{&red, &blue, &ball, &permutation};
    for (const Share *s : all) {
        double total = 0;
        for (const auto &[b, ms] : s->shownMs)
            total += ms;
        double lo = 1e9, hi = 0;
        for (int b = s->first; b < s->first + s->count; ++b) {
            const double relative = (s->shownMs.count(b) ? s->shownMs.at(b) : 0) / total * s->count;
            lo = std::min(lo, relative);
            hi = std::max(hi, relative);
        }
        std::printf("| %s | %zu | %.4f | %.4f | %s |\n", s->machine.c_str(), s->shownMs.size(), lo, hi,
                    lo >= 0.95 && hi <= 1.05 ? "yes" : "NO");
    }

    // The plot: one panel per machine, each ball's share against 1/N.
    QImage image(900, 620, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int panelH = 140;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Share *s = all[i];
        const QRect area(70, 30 + int(i) * (panelH + 12), 800, panelH - 20);
        double total = 0;
        for (const auto &[b, ms] : s->shownMs)
            total += ms;
        auto yOf = [&](double rel) { return area.bottom() - (rel - 0.9) / 0.2 * area.height(); };
        p.setPen(QPen(QColor(200, 200, 200), 1, Qt::DashLine));
        for (double band : {0.95, 1.05})
            p.drawLine(QPointF(area.left(), yOf(band)), QPointF(area.right(), yOf(band)));
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(area.left(), yOf(1.0)), QPointF(area.right(), yOf(1.0)));
        const double w = double(area.width()) / s->count;
        for (int k = 0; k < s->count; ++k) {
            const int b = s->first + k;
            const double rel = (s->shownMs.count(b) ? s->shownMs.at(b) : 0) / total * s->count;
            const QColor colour = i == 1 ? QColor(0, 60, 200) : QColor(200, 20, 20);
            p.fillRect(QRectF(area.left() + k * w + 1, std::min(yOf(rel), yOf(1.0)), w - 2,
                              std::abs(yOf(rel) - yOf(1.0)) + 1),
                       colour);
            if (k == 0 || b % 5 == 0) {
                p.setPen(Qt::darkGray);
                p.drawText(QRectF(area.left() + k * w, area.bottom() + 1, w, 14), Qt::AlignCenter,
                           QString::number(b));
            }
        }
        p.setPen(Qt::black);
        p.drawText(QPointF(area.left(), area.top() - 6),
                   QStringLiteral("%1: share of time on show x N (dashed: 0.95 and 1.05)")
                       .arg(QString::fromStdString(s->machine)));
        p.drawText(QPointF(10, yOf(1.0) + 4), QStringLiteral("1.00"));
        p.drawText(QPointF(10, yOf(1.05) + 4), QStringLiteral("1.05"));
        p.drawText(QPointF(10, yOf(0.95) + 4), QStringLiteral("0.95"));
    }
    p.end();
    if (!plotFile.isEmpty())
        image.save(plotFile);
}

// ---- 2. virtual time ----

// Every game of the engine's tables, labelled for the report.
struct Simulated {
    std::string label;
    const engine::Game *game;
};

std::vector<Simulated> everyGame()
{
    std::vector<Simulated> all{{"双色球 red", &engine::redGames[0]}, {"双色球 blue", &engine::blueGames[0]}};
    for (engine::MachineId m : {engine::MachineId::Combination, engine::MachineId::Permutation}) {
        for (const engine::Game &g : engine::games(m))
            all.push_back({std::string(g.name), &g});
    }
    return all;
}

void virtualTime(long pressesPerGame)
{
    std::mt19937_64 rng(20261215);
    std::lognormal_distribution<double> gapMs(std::log(600.0), 0.4);

    std::printf("\nSimulated presses, %ld per game, gaps log-normal with median 600 ms "
                "(target: p >= 0.01 everywhere, no ball taken twice in a draw)\n\n",
                pressesPerGame);
    std::printf("| game | draws | p (all positions) | lowest p of a position | balls taken twice |\n");
    std::printf("|---|---|---|---|---|\n");
    double lowestOverall = 1;
    long twiceOverall = 0;
    int tests = 0;
    for (const Simulated &s : everyGame()) {
        const engine::Game &g = *s.game;
        const auto balls = std::size_t(lastBall(g) - firstBall(g) + 1);
        const double tickMs = g.intervalMs;
        engine::Machine m;
        std::vector<std::vector<long>> byPosition(std::size_t(g.picks), std::vector<long>(balls));
        std::vector<long> pooled(balls);
        long draws = 0, twice = 0;
        for (long presses = 0; presses < pressesPerGame; presses += g.picks, ++draws) {
            m.start(g);
            std::set<int> taken;
            double now = 0, nextTick = tickMs;
            for (int pos = 0; pos < g.picks; ++pos) {
                now += std::max(tickMs, gapMs(rng));
                for (; nextTick <= now; nextTick += tickMs)
                    m.tick();
                if (!m.take())
                    qFatal("%s: no ball on show", s.label.c_str());
                const int ball = m.lastTaken();
                if (!g.digits && !taken.insert(ball).second)
                    ++twice;
                ++byPosition[std::size_t(pos)][std::size_t(ball - firstBall(g))];
                ++pooled[std::size_t(ball - firstBall(g))];
            }
        }
        double lowest = 1;
        for (const auto &counts : byPosition)
            lowest = std::min(lowest, chiSquareP(counts));
        const double all = chiSquareP(pooled);
        lowestOverall = std::min({lowestOverall, lowest, all});
        tests += g.picks + 1;
        twiceOverall += twice;
        std::printf("| %s | %ld | %.3f | %.3f | %ld |\n", s.label.c_str(), draws, all, lowest, twice);
    }
    // With this many tests, a fair machine still shows one p below 0.01 about
    // as often as not; the Bonferroni bound says whether the lowest is unusual.
    const double corrected = std::min(1.0, lowestOverall * tests);
    std::printf("\nLowest p-value of %d tests: %.3f (%s); Bonferroni-corrected: %.3f (%s); "
                "balls taken twice: %ld\n",
                tests, lowestOverall, lowestOverall >= 0.01 ? "met" : "MISSED", corrected,
                corrected >= 0.01 ? "met" : "MISSED", twiceOverall);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setupApplication(app);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const long presses = argc > 2 ? std::atol(argv[2]) : 100000;
    const QString plot = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    realTime(seconds, plot);
    virtualTime(presses);
    return 0;
}
