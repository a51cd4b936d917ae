// The calendar windows' natal file and the planner's cell file, broken and hostile: the reader
// returns, says what is wrong naming the file, and leaves the user's files as they were.
#include "BadFileCases.h"
#include "CyclesCommon.h"
#include "CyclesFixture.h"
#include "HebrewYearplan.h"
#include "SunDay.h"

#include <gtest/gtest.h>

using namespace BadFiles;

TEST_F(CyclesTest, BadNatalFileOfTheCalendarWindows)
{
    const ReaderCase cases[] = {
        // The limit of every chart data file, not that of a text file.
        {"a 2 MB name", natalWith(ChartDataFile::Name, QString(2 * 1024 * 1024, 'x')), Special::None, "слишком велик"},
        {"a zone of 2^31 - 1 hours", natalWith(ChartDataFile::ZoneHoursLine, "2147483647"), Special::None,
         "zyq_radix_db.ini, строка 13: часовой пояс 2147483647 вне пределов -23..23"},
        {"a time scale of 7", natalWith(ChartDataFile::TimeScale, "7"), Special::None, "строка 14: шкала времени 7"},
        {"a FIFO", {}, Special::Fifo, "не является обычным файлом"},
        {"a link to /dev/zero", {}, Special::DevZeroLink, "не является обычным файлом"},
        {"a folder", {}, Special::Folder, "не является обычным файлом"},
    };
    auto solarDays = [] {
        TSunDayFrm w;
        return errorOf([&] { w.Button1Click(); });
    };
    for (const ReaderCase& c : cases) {
        // The planetary-hour, lunar-day and circle-of-time windows read the place; the
        // solar-day window the natal zone as well.
        checkReader(c, ChartDataFile::NatalFileName, [] { return errorOf([] { Cycles::LoadNatalPlace(); }); });
        checkReader(c, ChartDataFile::NatalFileName, solarDays);
    }
    checkReader({"natal zone minutes of 100000", natalWith(ChartDataFile::ZoneMinutesLine, "100000"), Special::None,
                 "zyq_radix_db.ini, строка 22: минуты часового пояса 100000 вне пределов 0..60"},
                ChartDataFile::NatalFileName, solarDays);
}

TEST(BadFiles, PlannerCellFile)
{
    const ReaderCase cases[] = {
        {"a FIFO", {}, Special::Fifo, "не является обычным файлом"},
        {"a link to /dev/zero", {}, Special::DevZeroLink, "не является обычным файлом"},
        {"a folder", {}, Special::Folder, "не является обычным файлом"},
        {"over 1 MB", QByteArray(1100000, 'x'), Special::None, "слишком велик"},
        {"no header", "cells\r\n", Special::None, "повреждён (строка 1)"},
        {"only the header", "THebrewYearPlanner cells 1\r\n", Special::None, "повреждён (строка 1)"},
    };
    for (const ReaderCase& c : cases) {
        THebrewYearPlanner planner;
        checkReader(c, "cells.txt", [&] { return errorOf([&] { planner.LoadFromFile(Folders::userPath("cells.txt")); }); });
    }
}
