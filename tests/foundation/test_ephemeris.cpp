#include "Calc_sweRu.h"
#include "TestHome.h"

#include <cmath>
#include <gtest/gtest.h>

// 1 January 1990 12:00 UT.
constexpr double kJd = 2447893.0;

TEST(Ephemeris, EveryChartBodyComputesFromTheInstalledFiles)
{
    TestHome home;
    Swe::SetEphePath();
    EXPECT_DOUBLE_EQ(Swe::JulDay(1990, 1, 1, 12.0), kJd);
    for (int body : ChartBodyNumbers) {
        const Swe::BodyResult r = Swe::CalcUt(kJd, body, SEFLG_SWIEPH_ | SEFLG_SPEED_);
        EXPECT_TRUE(r.ok) << body << " " << r.error.toStdString();
        EXPECT_GT(std::fabs(r.coords[0]), 1e-6) << "body " << body << " must not sit at 0 Aries";
        EXPECT_EQ(BodyCoords[0], r.coords[0]);
    }
    EXPECT_EQ(Swe::PlanetName(15), "Chiron");
    EXPECT_EQ(Swe::PlanetName(57), "Proserpina");
    // The Sun on 1 January 1990 stands near 280.9 degrees.
    EXPECT_NEAR(Swe::CalcUt(kJd, 0, SEFLG_SWIEPH_).coords[0], 280.9, 0.2);
}

TEST(Ephemeris, FailuresAreReportedNotUsed)
{
    TestHome home;
    Swe::SetEphePath();
    const Swe::BodyResult bad = Swe::CalcUt(kJd, 99999, SEFLG_SWIEPH_);  // an asteroid file nobody has
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.error.isEmpty());

    const Swe::HouseResult ok = Swe::HousesEx(kJd, 0, 55.75, 37.58, 'P');
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.systemUsed, 'P');
    EXPECT_EQ(HouseCusps[1], ok.cusps[1]);
    EXPECT_EQ(AscMc[0], ok.ascmc[0]);

    const Swe::HouseResult polar = Swe::HousesEx(kJd, 0, 70.0, 25.0, 'P');
    EXPECT_FALSE(polar.ok);
    EXPECT_EQ(polar.systemUsed, 'O');
    EXPECT_TRUE(polar.warning.contains(QStringLiteral("Порфирия")));
}

TEST(Ephemeris, SiderealModesAndAngleDifference)
{
    TestHome home;
    Swe::SetEphePath();
    const double tropical = Swe::CalcUt(kJd, 0, SEFLG_SWIEPH_).coords[0];
    ASSERT_TRUE(Swe::SetSidMode(0));
    const double lahiri = Swe::CalcUt(kJd, 0, SEFLG_SWIEPH_ | SEFLG_SIDEREAL_).coords[0];
    EXPECT_NEAR(tropical - lahiri, 23.7, 0.1);  // Lahiri's ayanamsa in 1990
    ASSERT_TRUE(Swe::SetSidMode(1));
    const double fagan = Swe::CalcUt(kJd, 0, SEFLG_SWIEPH_ | SEFLG_SIDEREAL_).coords[0];
    EXPECT_NEAR(tropical - fagan, 24.6, 0.1);
    EXPECT_FALSE(Swe::SetSidMode(4));
    EXPECT_DOUBLE_EQ(Swe::DifDeg2n(350, 20), -30);
    EXPECT_DOUBLE_EQ(Swe::DifDeg2n(20, 350), 30);
}
