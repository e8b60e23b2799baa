// The engine's hot paths: a tick runs every 8 or 10 ms, a take and a save
// once per press.
#include "drawengine.h"

#include <benchmark/benchmark.h>

using engine::DrawEngine;
using engine::Machine;

static void BM_TickRed(benchmark::State &state)
{
    DrawEngine e;
    e.startRed();
    for (auto _ : state)
        benchmark::DoNotOptimize(e.tick(Machine::Red));
}
BENCHMARK(BM_TickRed);

// The worst tick: six of the seven balls ahead of the cursor already drawn.
static void BM_TickSkippingDrawn(benchmark::State &state)
{
    DrawEngine e;
    e.startBall(2);
    std::string result;
    for (int i = 0; i < 4; ++i) {
        e.tick(Machine::Ball);
        e.take(Machine::Ball, result);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(e.tick(Machine::Ball));
}
BENCHMARK(BM_TickSkippingDrawn);

static void BM_TakeAndRestart(benchmark::State &state)
{
    DrawEngine e;
    std::string result;
    for (auto _ : state) {
        e.startRed();
        result.clear();
        for (int i = 0; i < 6; ++i) {
            e.tick(Machine::Red);
            e.take(Machine::Red, result);
        }
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_TakeAndRestart);

static void BM_DoubleColourLine(benchmark::State &state)
{
    DrawEngine e;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.doubleColourLine("31  02  17  09  24  11  ", "16  "));
}
BENCHMARK(BM_DoubleColourLine);
