#pragma once
// A natal chart worked out by hand, written straight into the natal lists: cusps at 10°,
// 40°, ... 340° (house 12 holds 0° Aries); the Sun at 130° (Leo, house 5), the Moon at 250°
// (Sagittarius, house 9), Venus at 5°30' (Aries, house 12), Jupiter retrograde at 10° (on the
// cusp of house 1), Chiron at 100° (Cancer, house 4). Mercury, Mars and Saturn are hidden, so
// rows and item numbers differ.
#include "StrList.h"
#include "TestHome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

inline QString HandBodyLine(int id, const char* name, const char* pos, const char* dm)
{
    return QStringLiteral("%1 - %2             =  %3 | %4").arg(id).arg(QLatin1String(name), QLatin1String(pos),
                                                                    QLatin1String(dm));
}

inline void SetHandCusps(const QList<double>& cusps)
{
    QStringList houses;
    for (int n = 1; n <= 12; ++n)
        houses << QStringLiteral("%1 - House %2       = x | %3").arg(n + 14).arg(n).arg(cusps[n - 1], 0, 'f', 2);
    RadixHouseList.Assign(houses);
}

inline void SetHandChart()
{
    RadixPlanetList.Assign({HandBodyLine(0, "Sun", "10E00", "130.00"), HandBodyLine(1, "Moon", "10I00", "250.00"),
                            HandBodyLine(3, "Venus", "5A30", "5.30"), HandBodyLine(5, "Jupiter", "10A00N", "10.00"),
                            HandBodyLine(12, "Chiron", "10D00", "100.00")});
    QList<double> c;
    for (int n = 0; n < 12; ++n)
        c << 10 + 30 * n;
    SetHandCusps(c);
}

// The hand chart in the natal lists of a user folder of its own, for the length of one test.
class HandChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = std::make_unique<TestHome>();
        SetHandChart();
    }
    void TearDown() override
    {
        RadixPlanetList.Clear();
        RadixHouseList.Clear();
        home.reset();
    }
    std::unique_ptr<TestHome> home;
};
