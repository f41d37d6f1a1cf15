// The number formatter runs for every amount on screen, every frame a label refreshes.
// Target: at most 150 ns per call, and no allocation beyond the returned string (short texts fit
// in the string itself, so the counter should read 0).

#include "platform/text/number_formatter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "support/counted_new.h"

namespace {

// Values from below one to near the top of the double range, with and without fractions.
std::vector<double> SpreadOfValues() {
    std::vector<double> values;
    std::mt19937_64 gen(42);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    for (int exp10 = -6; exp10 <= 300; exp10 += 3) {
        for (int i = 0; i < 4; ++i) values.push_back(mantissa(gen) * std::pow(10.0, exp10));
    }
    for (double v : {0.0, 1.0, 999.0, 1000.0, 1500.0, 123456.0, -98765.4}) values.push_back(v);
    return values;
}

void BM_FormatOneArgument(benchmark::State& state) {
    const std::vector<double> values = SpreadOfValues();
    std::size_t i = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::NumberFormatter::Format(values[i]));
        if (++i == values.size()) i = 0;
    }
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FormatOneArgument);

void BM_FormatFromMagnitudeZero(benchmark::State& state) {
    const std::vector<double> values = SpreadOfValues();
    std::size_t i = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::NumberFormatter::Format(values[i], 0));
        if (++i == values.size()) i = 0;
    }
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FormatFromMagnitudeZero);

}  // namespace

BENCHMARK_MAIN();
