#pragma once
// What every chart benchmark program shares: a temporary user folder, the shipped data of the
// build, the glyph font, the settings file and the data module as the program opens them, and
// the raw library calls of one natal chart as the floor to compare with.
#include "Calc_sweRu.h"
#include "Canvas.h"
#include "Dm.h"
#include "Folders.h"
#include "NumericLocale.h"
#include "Zyqini.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <memory>

// Before the application object: no screen, a user folder of its own.
inline std::unique_ptr<QTemporaryDir> PrepareBenchEnvironment()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto home = std::make_unique<QTemporaryDir>();
    qputenv("ORBISCA_HOME", home->path().toLocal8Bit());
    return home;
}

// After the application object.
inline void OpenBenchData()
{
    if (qEnvironmentVariableIsEmpty("ORBISCA_DATA"))
        Folders::setDataDirOverride(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
    EnsureAstroFont();
    EnsureSettingsFile();  // as the program writes it at its first start
    DMFrm = new TDMFrm();
    Swe::SetEphePath();
}

// Runs the benchmarks the command line asks for, then closes the data module.
inline int RunBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete DMFrm;
    return 0;
}

// The library calls one natal chart needs, made directly: two per body, the house set.
inline void RawLibraryFloor(benchmark::State& state)
{
    static const int bodies[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 15, 56, 57};
    // The library reads the orbital elements of bodies 56 and 57 as C text, in any session.
    const CNumericLocale cNumbers;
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
