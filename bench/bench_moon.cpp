#include "astro_datevalue.h"
#include "moon.h"

#include <benchmark/benchmark.h>

// A year of sunrises and moonrises for Moscow (37.6 E is -37.6: longitudes are west positive).
static void BM_YearOfSunAndMoonrises(benchmark::State& state)
{
    const double first = AstroDate::EncodeDate(2024, 1, 1);
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < 366; ++i) {
            sum += CalcSunrise(first + i, 55.75, -37.6);
            try {
                sum += CalcMoonrise(first + i, 55.75, -37.6);
            } catch (const E_NoRiseSet&) {
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_YearOfSunAndMoonrises)->Unit(benchmark::kMillisecond);

// The main Moon phases of a century.
static void BM_MoonPhasesOfACentury(benchmark::State& state)
{
    const double first = AstroDate::EncodeDate(1950, 1, 1);
    const double last = AstroDate::EncodeDate(2050, 1, 1);
    for (auto _ : state) {
        int count = 0;
        for (double d = first; d < last; ++count)
            d = NextMoonPhase(d + 1e-3, static_cast<TMoonPhase>(2 * (count % 4)));
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_MoonPhasesOfACentury)->Unit(benchmark::kMillisecond);

// The Chinese new years of two centuries.
static void BM_ChineseNewYearsOfTwoCenturies(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0.0;
        for (int year = 1900; year < 2100; ++year)
            sum += ChineseNewYearDate(year);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ChineseNewYearsOfTwoCenturies)->Unit(benchmark::kMillisecond);
