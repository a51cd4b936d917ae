#pragma once
// A temporary user folder with a natal data file, a fixed clock and a fixed system zone.
#include "ChartData.h"
#include "StrList.h"
#include "SystemClock.h"
#include "TestHome.h"
#include "TextFile.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <memory>

class CyclesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = std::make_unique<TestHome>();
        setClock(QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC), "Europe/Moscow");
        writeNatal(37, 35, false, 55, 45, false);
    }
    void TearDown() override
    {
        SystemClock::setNowSource({});
        SystemClock::setZoneSource({});
        home.reset();
    }
    static void setClock(const QDateTime& nowUtc, const QByteArray& zone)
    {
        SystemClock::setNowSource([nowUtc] { return nowUtc; });
        SystemClock::setZoneSource([zone] { return QTimeZone(zone); });
    }
    // Degrees and minutes of the place with the west and south flags.
    void writeNatal(int lonDeg, int lonMin, bool west, int latDeg, int latMin, bool south)
    {
        QStringList l = ChartDataFile::defaultNatalLines(QDate(1990, 1, 1));
        l[ChartDataFile::LonDeg] = QString::number(lonDeg);
        l[ChartDataFile::LonMin] = QString::number(lonMin);
        l[ChartDataFile::LatDeg] = QString::number(latDeg);
        l[ChartDataFile::LatMin] = QString::number(latMin);
        l[ChartDataFile::EastWest] = west ? "1" : "0";
        l[ChartDataFile::NorthSouth] = south ? "1" : "0";
        TextFile::writeLines(home->file(ChartDataFile::NatalFileName), l);
    }
    std::unique_ptr<TestHome> home;
};
