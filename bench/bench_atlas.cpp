// The city atlas as the user types: filtering the whole shipped table (about 24,000 cities)
// by a country and by a city, beside the floor of one pass over the table comparing one text
// per city. The goal: a filter under 20 ms, within a few times the floor.
#include "Folders.h"
#include "SpravData.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

Sprav::CityAtlas& atlas()
{
    static Sprav::CityAtlas a;
    static bool loaded = false;
    if (!loaded) {
        a.Load(Folders::findFile(Sprav::MasterFileName));
        loaded = true;
    }
    return a;
}

void BM_AtlasFilterByCountry(benchmark::State& state)
{
    Sprav::CityAtlas& a = atlas();
    for (auto _ : state) {
        a.FilterByCountry(QStringLiteral("Россия"));
        benchmark::DoNotOptimize(a.Visible().size());
    }
    state.counters["cities"] = a.Count();
}
BENCHMARK(BM_AtlasFilterByCountry)->Unit(benchmark::kMillisecond);

void BM_AtlasTypingACountry(benchmark::State& state)
{
    // The start of a name that no country holds exactly: every city is compared twice.
    Sprav::CityAtlas& a = atlas();
    for (auto _ : state) {
        a.FilterByCountry(QStringLiteral("Рос"));
        benchmark::DoNotOptimize(a.Visible().size());
    }
}
BENCHMARK(BM_AtlasTypingACountry)->Unit(benchmark::kMillisecond);

void BM_AtlasSearchCityEverywhere(benchmark::State& state)
{
    Sprav::CityAtlas& a = atlas();
    for (auto _ : state) {
        a.Search(QStringLiteral("Александровка"), QString());
        benchmark::DoNotOptimize(a.Visible().size());
    }
}
BENCHMARK(BM_AtlasSearchCityEverywhere)->Unit(benchmark::kMillisecond);

// Opening the atlas from disk (two copies read in turn, so none comes from memory).
void BM_AtlasOpenFromDisk(benchmark::State& state)
{
    static QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.dbf")), b = dir.filePath(QStringLiteral("b.dbf"));
    QFile::copy(Folders::findFile(Sprav::MasterFileName), a);
    QFile::copy(Folders::findFile(Sprav::MasterFileName), b);
    bool flip = false;
    for (auto _ : state) {
        Sprav::CityAtlas atlas;
        atlas.Load((flip = !flip) ? a : b);
        benchmark::DoNotOptimize(atlas.Count());
    }
}
BENCHMARK(BM_AtlasOpenFromDisk)->Unit(benchmark::kMillisecond);

// The floor: one text comparison per city.
void BM_AtlasScanFloor(benchmark::State& state)
{
    Sprav::CityAtlas& a = atlas();
    const QString want = QStringLiteral("Россия");
    for (auto _ : state) {
        int n = 0;
        for (int i = 0; i < a.Count(); ++i)
            n += a.Record(i).country == want;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_AtlasScanFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("ORBISCA_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("ORBISCA_DATA"))
        Folders::setDataDirOverride(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
