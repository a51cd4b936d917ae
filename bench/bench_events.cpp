// The event calendar over a year, and the Moon phases of a century.
#include "AAMoonPhases.h"
#include "astro_datevalue.h"
#include "xcalAstroEvents.h"

#include <benchmark/benchmark.h>

static void BM_EventCalendarYear(benchmark::State& state)
{
    TXCalendarAstroEvents ev;
    ev.TimeZone = 3;
    const double from = AstroDate::EncodeDate(2024, 1, 1);
    const double to = AstroDate::EncodeDate(2024, 12, 31);
    for (auto _ : state) {
        TXCalEventOccurenceList list;
        ev.FindIntervalEvents(from, to, list);
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_EventCalendarYear)->Unit(benchmark::kMillisecond);

static void BM_MoonPhasesOfACentury(benchmark::State& state)
{
    const double k0 = MoonPhaseK(1950.0);
    const double k1 = MoonPhaseK(2050.0);
    for (auto _ : state) {
        double sum = 0;
        for (double k = k0; k < k1; k += 0.25)
            sum += TruePhaseJD(k);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_MoonPhasesOfACentury)->Unit(benchmark::kMillisecond);
