// The engine's hot paths: a tick runs every 8 or 10 ms, a take and a save
// once per press.
#include "drawengine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

using engine::DrawEngine;
using engine::Machine;
using engine::MachineId;

namespace {

// Ticks `m` until `ball` is on show and takes it.
void takeBall(Machine &m, int ball)
{
    for (int i = 0; i < 40; ++i) {
        if (m.tick() == ball) {
            m.take();
            return;
        }
    }
    std::abort();
}

} // namespace

static void BM_Tick(benchmark::State &state)
{
    Machine red;
    red.start(engine::redGames[0]);
    for (auto _ : state)
        benchmark::DoNotOptimize(red.tick());
}
BENCHMARK(BM_Tick);

// The worst tick a draw can meet: 36 选 7 with six balls taken, all of them
// just ahead of the cursor, so one tick steps over six drawn balls. Each
// timed tick runs on a fresh copy of that machine, since a tick moves the
// cursor past the run; the copies are made outside the timed part.
static void BM_TickSkippingSixDrawn(benchmark::State &state)
{
    Machine ready;
    ready.start(engine::combinationGames[3]);
    for (int ball = 2; ball <= 7; ++ball)
        takeBall(ready, ball);
    while (ready.tick() != 1) { }
    if (Machine probe = ready; probe.tick() != 8)
        std::abort();

    constexpr int batch = 256;
    std::vector<Machine> copies(batch, ready);
    for (auto _ : state) {
        std::fill(copies.begin(), copies.end(), ready);
        const auto begin = std::chrono::steady_clock::now();
        for (Machine &m : copies)
            benchmark::DoNotOptimize(m.tick());
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
        state.SetIterationTime(elapsed.count());
    }
    // One iteration is a batch of ticks; report the time of one.
    state.counters["per_tick"] = benchmark::Counter(
        double(state.iterations()) * batch, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickSkippingSixDrawn)->UseManualTime();

// A draw as the page sees it: start, six ticks and takes, then the result
// box's text.
static void BM_FullRedDraw(benchmark::State &state)
{
    DrawEngine e;
    for (auto _ : state) {
        e.start(MachineId::Red);
        for (int i = 0; i < 6; ++i) {
            e.tick(MachineId::Red);
            e.take(MachineId::Red);
        }
        benchmark::DoNotOptimize(e.machine(MachineId::Red).resultText());
    }
}
BENCHMARK(BM_FullRedDraw);

static void BM_DoubleColourLine(benchmark::State &state)
{
    DrawEngine e;
    e.start(MachineId::Red);
    e.start(MachineId::Blue);
    for (int i = 0; i < 6; ++i) {
        e.tick(MachineId::Red);
        e.take(MachineId::Red);
    }
    e.tick(MachineId::Blue);
    e.take(MachineId::Blue);
    for (auto _ : state)
        benchmark::DoNotOptimize(e.line(engine::Page::DoubleColour));
}
BENCHMARK(BM_DoubleColourLine);
