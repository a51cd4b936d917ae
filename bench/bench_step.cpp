// One click of a stepping button as the chart window runs it: the new moment, the chart
// computed and drawn, the side panel and the labels updated and painted. Beside it, the floor
// of one natal chart computed and drawn on an image without a window. The transit step draws
// two charts (the natal ring and the transit ring) and the aspects between them, so its goal
// is a few times the floor, and under 5 ms with the fast canvas.
#include "Calc_sweRu.h"
#include "Canvas.h"
#include "Dm.h"
#include "ErrorGuard.h"
#include "Folders.h"
#include "Messages.h"
#include "SkyMap.h"
#include "SkyMapStepping.h"
#include "StrList.h"
#include "SystemClock.h"
#include "Zyqini.h"
#include "calc5zyq.h"
#include "main.h"

#include <QApplication>
#include <QGroupBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {

TMainFrm* mainWindow()
{
    static TMainFrm* w = [] {
        EnsureSettingsFile();
        DMFrm = new TDMFrm();
        auto* m = new TMainFrm();
        m->resize(1100, 800);
        m->show();
        QApplication::processEvents();
        return m;
    }();
    return w;
}

void clickSteps(benchmark::State& state, QToolButton* TSkyMapStepping::*button, QGroupBox* TSkyMapStepping::*units,
                int unit)
{
    mainWindow();
    TSkyMapStepping& s = *SkyMapFrm->Stepping;
    if (units)
        TSkyMapStepping::SetUnit(s.*units, unit);
    for (auto _ : state) {
        (s.*button)->click();
        QApplication::processEvents();
    }
}

void BM_StepTransitByOneHour(benchmark::State& state)
{
    clickSteps(state, &TSkyMapStepping::SpeedButton1, &TSkyMapStepping::RadioGroup1, 1);
}
BENCHMARK(BM_StepTransitByOneHour)->Unit(benchmark::kMillisecond);

void BM_StepNatalByFiveMinutes(benchmark::State& state)
{
    clickSteps(state, &TSkyMapStepping::SpeedButton10, &TSkyMapStepping::RadioGroup3, 0);
}
BENCHMARK(BM_StepNatalByFiveMinutes)->Unit(benchmark::kMillisecond);

void BM_StepProfectionsByFiveDays(benchmark::State& state)
{
    clickSteps(state, &TSkyMapStepping::SpeedButton4, &TSkyMapStepping::RadioGroup2, 0);
}
BENCHMARK(BM_StepProfectionsByFiveDays)->Unit(benchmark::kMillisecond);

// The floor: one natal chart computed and drawn on an image of the same size.
void BM_NatalChartFloor(benchmark::State& state)
{
    mainWindow();
    TChartImage image(SkyMapFrm->Image1.Width(), SkyMapFrm->Image1.Height());
    TStrList data;
    data.Assign({"1", "1", "1990", "12", "0", "0", "37", "35", "0", "55", "45", "0", "3", "0", "0", "0", "0", "Bench", "1"});
    for (auto _ : state) {
        calc5zyq::DrawChartFrame(image, 1);
        TStrList result = calc5zyq::CalcDrawChartFromList(image, data, 1, 1);
        calc5zyq::DrawAspectsBetween(image, result, result, 114);
        benchmark::DoNotOptimize(image.Canvas().Pixel(10, 10));
    }
}
BENCHMARK(BM_NatalChartFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("ORBISCA_HOME", home.path().toLocal8Bit());
    OrbiscaApplication app(argc, argv);
    Messages::setSilent(true);
    if (qEnvironmentVariableIsEmpty("ORBISCA_DATA"))
        Folders::setDataDirOverride(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
    SystemClock::setNowSource([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 41, 27), Qt::UTC); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
