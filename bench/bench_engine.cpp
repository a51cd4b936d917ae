// One natal chart (15 bodies, 12 cusps, Part of Fortune, aspect lines): computed and drawn
// on the chart image, computed alone, and the raw library calls of the same chart as the
// floor to compare with.
#include "Calc_sweRu.h"
#include "Canvas.h"
#include "ChartList.h"
#include "Dm.h"
#include "Folders.h"
#include "StrList.h"
#include "calc5zyq.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <swephexp.h>

namespace {

QStringList natalLines()
{
    // 1 January 1990 12:00 UT, Moscow, Placidus
    return {"1", "1", "1990", "12", "0", "0", "37", "35", "0", "55", "45", "0", "3", "0", "0", "0", "0", "Bench", "1"};
}

void BM_ComputeAndDrawNatal(benchmark::State& state)
{
    TChartImage image(640, 640);
    TStrList data;
    data.Assign(natalLines());
    for (auto _ : state) {
        calc5zyq::DrawChartFrame(image, 1);
        TStrList result = calc5zyq::CalcDrawChartFromList(image, data, 1, 1);
        calc5zyq::DrawAspectsBetween(image, result, result, 114);
        benchmark::DoNotOptimize(image.Canvas().Pixel(320, 320));
    }
}
BENCHMARK(BM_ComputeAndDrawNatal)->Unit(benchmark::kMillisecond);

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

// The library calls the chart needs, made directly: two per body, the house set, the Sun's
// house for the Part of Fortune.
void BM_RawLibraryFloor(benchmark::State& state)
{
    static const int bodies[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 15, 56, 57};
    for (auto _ : state) {
        const double jd = swe_julday(1990, 1, 1, 12.0, SE_GREG_CAL);
        double x[6], cusps[37], ascmc[10];
        char err[256];
        for (int b : bodies) {
            swe_calc_ut(jd, b, SEFLG_TRUEPOS | SEFLG_SWIEPH, x, err);
            swe_calc_ut(jd, b, SEFLG_SPEED | SEFLG_MOSEPH, x, err);
        }
        swe_houses_ex(jd, SEFLG_TRUEPOS | SEFLG_SWIEPH, 55.75, 37.5833, 'P', cusps, ascmc);
        benchmark::DoNotOptimize(cusps[1] + x[0]);
    }
}
BENCHMARK(BM_RawLibraryFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("ORBISCA_HOME", home.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("ORBISCA_DATA"))
        Folders::setDataDirOverride(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
    EnsureAstroFont();
    DMFrm = new TDMFrm();
    Swe::SetEphePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete DMFrm;
    return 0;
}
