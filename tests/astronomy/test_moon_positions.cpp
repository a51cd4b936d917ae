#include "moon.h"

#include <gtest/gtest.h>

#include <cmath>

// Reference figures: Meeus, "Astronomical Algorithms" (2nd ed.), worked examples.
// The dates are passed as the library's dates; no dynamical-time difference is applied.

namespace {
constexpr double kArcsec = 1.0 / 3600.0;
double FromJD(double jd) { return jd - 2415018.5; }
}  // namespace

TEST(MoonPositions, NutationOn1987Apr10)
{
    // Example 22.a: dpsi = -3.788", true obliquity 23 26' 36.850". Only the 31 largest rows
    // are summed: 0.005" allowed.
    const TNutation n = CalcNutation(FromJD(2446895.5));
    EXPECT_NEAR(n.longitude / kArcsec, -3.788, 0.005);
    EXPECT_NEAR(n.obliquity, 23 + 26 / 60.0 + 36.850 / 3600.0, 0.005 * kArcsec);
}

TEST(MoonPositions, ApparentSiderealTimeOn1987Apr10)
{
    // Example 12.a: 13h 10m 46.1351s; 0.001 s allowed.
    const double expected = (13 + 10 / 60.0 + 46.1351 / 3600.0) * 15.0;
    EXPECT_NEAR(SiderealTime(FromJD(2446895.5)), expected, 0.015 * kArcsec);
}

TEST(MoonPositions, SunOn1992Oct13)
{
    // Example 25.b and Meeus's figures from the complete VSOP87: lambda 199 54' 21.818",
    // beta +0.721", alpha 13h 13m 30.749s, delta -7 47' 01.74". Our longitude comes out
    // 0.27" lower than the book's; 0.5" allowed, 0.05" for the rest.
    const TSunMoonPosition s = CalcSunPosition(FromJD(2448908.5));
    EXPECT_NEAR(s.longitude, 199 + 54 / 60.0 + 21.818 / 3600.0, 0.5 * kArcsec);
    EXPECT_NEAR(s.latitude, 0.721 * kArcsec, 0.01 * kArcsec);
    EXPECT_NEAR(s.rightAscension, (13 + 13 / 60.0 + 30.749 / 3600.0) * 15.0, 0.05 * kArcsec);
    EXPECT_NEAR(s.declination, -(7 + 47 / 60.0 + 1.74 / 3600.0), 0.05 * kArcsec);
    EXPECT_NEAR(s.distance / 149597869.0, 0.99760853, 2e-8);
}

TEST(MoonPositions, SunAtTheMarchEquinoxOf2000)
{
    // 20 March 2000, 07:35 UT.
    const TSunMoonPosition s = CalcSunPosition(36605 + (7 * 60 + 35) / 1440.0);
    EXPECT_LT(std::fabs(AngleDiff(s.longitude, 0.0)), 60 * kArcsec);
}

TEST(MoonPositions, MoonOn1992Apr12)
{
    // Example 47.a: lambda 133.162655 + dpsi 0.004610 = 133.167265, beta -3.229126,
    // distance 368409.7 km, alpha 134.688470, delta 13.768368.
    const TSunMoonPosition m = CalcMoonPosition(FromJD(2448724.5));
    EXPECT_NEAR(m.longitude, 133.167265, 2e-6);
    EXPECT_NEAR(m.latitude, -3.229126, 1e-6);
    EXPECT_NEAR(m.distance, 368409.7, 0.1);
    EXPECT_NEAR(m.rightAscension, 134.688470, 5e-6);
    EXPECT_NEAR(m.declination, 13.768368, 5e-6);
    EXPECT_DOUBLE_EQ(MoonDistance(FromJD(2448724.5)), m.distance);
}

TEST(MoonPositions, GeocentricPlaceOfPalomar)
{
    // Example 11.a: latitude 33 21' 22", height 1706 m: rho sin phi' = 0.546861,
    // rho cos phi' = 0.836339 (the axis ratio 0.99664719 enters once in tan u).
    const TGeocentricPlace g = GeocentricPlace(33 + 21 / 60.0 + 22 / 3600.0, 1706);
    EXPECT_NEAR(g.rhoSinPhi, 0.546861, 1e-6);
    EXPECT_NEAR(g.rhoCosPhi, 0.836339, 1e-6);
}

TEST(MoonPositions, ParallaxOfMarsFromPalomar)
{
    // Example 40.a: alpha 22h 38m 07.25s, delta -15 46' 15.9", parallax 23.592",
    // H = 288.7958: alpha' = 22h 38m 08.54s, delta' = -15 46' 30.0".
    const TGeocentricPlace g{0.546861, 0.836339};
    double ra = (22 + 38 / 60.0 + 7.25 / 3600.0) * 15.0;
    double dec = -(15 + 46 / 60.0 + 15.9 / 3600.0);
    ApplyParallax(ra, dec, 288.7958, 23.592 * kArcsec, g);
    EXPECT_NEAR(ra, (22 + 38 / 60.0 + 8.54 / 3600.0) * 15.0, 0.15 * kArcsec);
    EXPECT_NEAR(dec, -(15 + 46 / 60.0 + 30.0 / 3600.0), 0.1 * kArcsec);
}

TEST(MoonPositions, TopocentricMoonStoresParallaxAndShiftsTheDeclination)
{
    const double date = FromJD(2448724.5);
    TSunMoonPosition m = CalcMoonPosition(date);
    const double geocentric = m.declination;
    const double dec = TopocentricCorrection(m, date, 55.75, -37.6, 0);
    EXPECT_EQ(dec, m.declination);
    EXPECT_NEAR(m.parallax, 0.99199, 0.0001);  // example 47.a's horizontal parallax
    // For a northern observer the Moon appears further south.
    EXPECT_LT(m.declination, geocentric);
    EXPECT_LT(geocentric - m.declination, m.parallax);
}
