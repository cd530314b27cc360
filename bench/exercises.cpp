// An exercise of 8 × 8 with entries within 9, of each kind, made from seed after seed (the goal:
// within 10 ms each); and the slowest seed: of all 65,536 for whole numbers, of every seventh for
// the fractions, which draw most.
#include "exercises/exercise.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdio>

namespace {

using exercises::Kind;

void Generate8x8(benchmark::State& state)
{
    exercises::Parameters p;
    p.size = 8;
    p.kind = static_cast<Kind>(state.range(0));
    std::uint32_t seed = 0;
    for (auto _ : state) {
        p.seed = seed++ & exercises::MaxSeed;
        benchmark::DoNotOptimize(exercises::Generate(p));
    }
}
BENCHMARK(Generate8x8)->Arg(static_cast<int>(Kind::Whole))->Arg(static_cast<int>(Kind::Fractions))
    ->Arg(static_cast<int>(Kind::Swap))->Arg(static_cast<int>(Kind::Singular))->Unit(benchmark::kMillisecond);

// Every seed once (or every range(1)-th): the slowest one's time.
void SlowestSeed8x8(benchmark::State& state)
{
    exercises::Parameters p;
    p.size = 8;
    p.kind = static_cast<Kind>(state.range(0));
    for (auto _ : state) {
        double slowest = 0;
        for (std::uint32_t seed = 0; seed <= exercises::MaxSeed; seed += static_cast<std::uint32_t>(state.range(1))) {
            p.seed = seed;
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(exercises::Generate(p));
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
        }
        state.counters["slowest_ms"] = slowest;
    }
}
BENCHMARK(SlowestSeed8x8)->Args({static_cast<int>(Kind::Fractions), 7})->Args({static_cast<int>(Kind::Whole), 1})
    ->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
