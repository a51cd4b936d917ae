// The natal command as the chart window runs it, at the size of a chart window of 1100 x 800:
// clear, frame, chart, "RL" written and read back, aspect lines, date label and side panel;
// the redraw of a resize or of a stepping tab costs the same. The raw library calls of the
// same chart are the floor to compare with.
#include "BenchSetup.h"
#include "ChartData.h"
#include "ErrorGuard.h"
#include "Messages.h"
#include "SkyMap.h"
#include "SystemClock.h"
#include "TextFile.h"
#include "main.h"

#include <QApplication>

namespace {

void BM_NatalChartCommand(benchmark::State& state)
{
    for (auto _ : state) {
        MainFrm->ToolButton2Click();
        benchmark::DoNotOptimize(SkyMapFrm->Image1.Canvas().Pixel(10, 10));
    }
    state.counters["wheel"] = SkyMapFrm->Image1.Width();
}
BENCHMARK(BM_NatalChartCommand)->Unit(benchmark::kMillisecond);

void BM_RawLibraryFloor(benchmark::State& state) { RawLibraryFloor(state); }
BENCHMARK(BM_RawLibraryFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    const auto home = PrepareBenchEnvironment();
    OrbiscaApplication app(argc, argv);
    Messages::setSilent(true);
    OpenBenchData();
    // 1 January 1990 12:00 UT, Moscow, Placidus: the chart of the floor.
    TextFile::writeLines(ChartDataFile::userFilePath(ChartDataFile::NatalFileName),
                         ChartDataFile::defaultNatalLines(QDate(1990, 1, 1)));
    auto window = std::make_unique<TMainFrm>();
    window->resize(1100, 800);
    window->show();
    QApplication::processEvents();
    const int rc = RunBenchmarks(argc, argv);
    window.reset();
    return rc;
}
