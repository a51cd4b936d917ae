#include "astro_datevalue.h"
#include "moon.h"
#include "vsop.h"

#include <benchmark/benchmark.h>

// A year of sunrises and moonrises for Moscow (37.6 E is -37.6: longitudes are west positive).
// Goal: at most a third of what it cost when every rise computed the positions of its three
// days afresh, which was about 1.5 times the floor below; so at most 0.5 of the floor.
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

// Every moonrise of a year at Murmansk, where the Moon may rise twice a day, found from its
// altitude every quarter hour as the lunar-day window walks them. Goal: at most a quarter of
// the floor below (about a tenth when it was written).
static void BM_YearOfMoonrisesWhateverTheDay(benchmark::State& state)
{
    const double first = AstroDate::EncodeDate(2024, 1, 1);
    for (auto _ : state) {
        const std::vector<double> rises = CalcMoonrises(first, first + 366, 68.97, -33.08);
        benchmark::DoNotOptimize(rises.data());
    }
}
BENCHMARK(BM_YearOfMoonrisesWhateverTheDay)->Unit(benchmark::kMillisecond);

// The floor for the year of rises: the complete VSOP87 Earth series read term by term
// through the series' virtual readers, for the three days around each day of the year, each
// instant evaluated afresh. This is what the rising and setting of the Sun once cost.
namespace {
class TEarthTermByTerm : public TVSOP {
protected:
    TVSOPTerm LongitudeTerm(int index, int power) const override { return Term(vsop87d_earth::kEarthL, index, power); }
    TVSOPTerm LatitudeTerm(int index, int power) const override { return Term(vsop87d_earth::kEarthB, index, power); }
    TVSOPTerm RadiusTerm(int index, int power) const override { return Term(vsop87d_earth::kEarthR, index, power); }

private:
    static TVSOPTerm Term(const vsop87d_earth::TVSOPSeries* s, int index, int power)
    {
        if (index < 0 || index >= s[power].count)
            return {0.0, 0.0, 0.0};
        return s[power].terms[index];
    }
};
}  // namespace

static void BM_EarthSeriesThreePerDayOfAYear(benchmark::State& state)
{
    const double first = AstroDate::EncodeDate(2024, 1, 1);
    TEarthTermByTerm earth;
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < 366; ++i)
            for (int k = -1; k <= 1; ++k)
                sum += CalcVSOPPosition(earth, first + i + k).longitude;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EarthSeriesThreePerDayOfAYear)->Unit(benchmark::kMillisecond);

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
