// The chart data file: the default-file check, then what the chart commands read.
#include "ChartData.h"
#include "Errors.h"
#include "FuzzHome.h"
#include "StrList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzHome home;
    const QString path = home.put(ChartDataFile::NatalFileName, data, size);
    try {
        ChartDataFile::ensureDefaultFiles(QDate(2026, 12, 16));
        TStrList lines;
        ChartDataFile::loadDataFile(lines, path);
        ChartDataFile::readMoment(lines);
        ChartDataFile::readPlace(lines);
        ChartDataFile::readHouseSystem(lines);
        ChartDataFile::sexLine(lines);
        ChartDataFile::zoneHoursNatal(lines);
        ChartDataFile::zoneMinutesNatal(lines);
    } catch (const EOrbiscaError&) {
        // A clear message is the expected outcome of a bad file.
    }
    return 0;
}
