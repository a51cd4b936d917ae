// One natal chart (15 bodies, 12 cusps, Part of Fortune, aspect lines): computed and drawn
// on the chart image, computed alone, and the raw library calls of the same chart as the
// floor to compare with.
#include "BenchSetup.h"
#include "ChartList.h"
#include "StrList.h"
#include "calc5zyq.h"

#include <QGuiApplication>

namespace {

QStringList natalLines()
{
    // 1 January 1990 12:00 UT, Moscow, Placidus
    return {"1", "1", "1990", "12", "0", "0", "37", "35", "0", "55", "45", "0", "3", "0", "0", "0", "0", "Bench", "1"};
}

void computeAndDraw(benchmark::State& state, int side)
{
    TChartImage image(side, side);
    TStrList data;
    data.Assign(natalLines());
    for (auto _ : state) {
        calc5zyq::DrawChartFrame(image, 1);
        TStrList result = calc5zyq::CalcDrawChartFromList(image, data, 1, 1);
        calc5zyq::DrawAspectsBetween(image, result, result, 114);
        benchmark::DoNotOptimize(image.Canvas().Pixel(side / 2, side / 2));
    }
}

void BM_ComputeAndDrawNatal(benchmark::State& state) { computeAndDraw(state, 640); }
BENCHMARK(BM_ComputeAndDrawNatal)->Unit(benchmark::kMillisecond);

// The wheel of a large chart window.
void BM_ComputeAndDrawNatalWheel800(benchmark::State& state) { computeAndDraw(state, 800); }
BENCHMARK(BM_ComputeAndDrawNatalWheel800)->Unit(benchmark::kMillisecond);

void BM_ComputeNatalOnly(benchmark::State& state)
{
    for (auto _ : state) {
        for (auto [mode, all] : {std::pair{1, 1}, std::pair{0, 1}, std::pair{0, 0}, std::pair{2, 1}}) {
            TStrList data;
            data.Assign(natalLines());
            ChartEngine::CalcChartList(data, mode, all, 1);
            benchmark::DoNotOptimize(data.Count());
        }
    }
}
BENCHMARK(BM_ComputeNatalOnly)->Unit(benchmark::kMillisecond);

// The floor: the raw library calls of the same chart.
void BM_RawLibraryFloor(benchmark::State& state) { RawLibraryFloor(state); }
BENCHMARK(BM_RawLibraryFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    const auto home = PrepareBenchEnvironment();
    QGuiApplication app(argc, argv);
    OpenBenchData();
    return RunBenchmarks(argc, argv);
}
