// A report reads one section after another from a large interpretation file: a 4 MB file of
// 2,000 sections, a section by its number, beside the floor of finding the two markers once in
// the file's text held in memory. The goal: a section within a few times the floor however large
// the file, since it is decoded once and not at every section.
#include "Folders.h"
#include "TextSection.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace {

constexpr int kSections = 2000;

// Writes the file once and lets its stamp settle, so the first read keeps it.
const QString& bigFile()
{
    static const QString name = QStringLiteral("big.txt");
    static bool written = false;
    if (!written) {
        QFile f(Folders::userPath(name));
        f.open(QIODevice::WriteOnly);
        const QByteArray body = QString(1000, QChar(0x416)).toUtf8() + "\r\n";
        f.write("\xEF\xBB\xBF");
        for (int n = 1; n <= kSections + 1; ++n)
            f.write(QStringLiteral("[%1]\r\n").arg(n).toUtf8() + body);
        f.close();
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        written = true;
    }
    return name;
}

void BM_SectionOfABigFile(benchmark::State& state)
{
    const QString& name = bigFile();
    int n = 1;
    for (auto _ : state) {
        QStringList memo;
        calc::AppendTextSection(memo, n, name);
        benchmark::DoNotOptimize(memo.size());
        n = n % kSections + 1;
    }
}
BENCHMARK(BM_SectionOfABigFile)->Unit(benchmark::kMicrosecond);

// The floor: the two markers of a section found in the text in memory.
void BM_SectionMarkersFloor(benchmark::State& state)
{
    const QString text = calc::SectionFileText(bigFile());
    int n = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::TextBetween(calc::SectionMarker(n), calc::SectionMarker(n + 1), text).size());
        n = n % kSections + 1;
    }
}
BENCHMARK(BM_SectionMarkersFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("ORBISCA_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
