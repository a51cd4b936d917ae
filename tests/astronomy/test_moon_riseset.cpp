#include "ah_math.h"
#include "astro_datevalue.h"
#include "moon.h"

#include <gtest/gtest.h>

namespace {
constexpr double kMinute = 1.0 / 1440.0;
double Day(int y, int m, int d) { return AstroDate::EncodeDate(y, m, d); }
}  // namespace

TEST(MoonRiseSet, InterpolationAcrossZeroHours)
{
    EXPECT_DOUBLE_EQ(Interpolate3(1, 2, 3, 0.5), 2.5);
    // Right ascensions passing 360/0 are taken as continuous.
    EXPECT_NEAR(Interpolate3(359, 0, 1, 0.5), 0.5, 1e-12);
    EXPECT_NEAR(Interpolate3(358, 359, 0, 1.0), 360.0, 1e-12);
}

TEST(MoonRiseSet, VenusAtBostonOn1988Mar20)
{
    // Meeus example 15.a (without its 56 s of dynamical time): after the correction,
    // transit 0.81980, rising 0.51766, setting 0.12130 of the day. 0.00005 day allowed.
    TRiseSetData d;
    d.theta0 = 177.74208;
    d.ra[0] = 40.68021; d.ra[1] = 41.73129; d.ra[2] = 42.78204;
    d.dec[0] = 18.04761; d.dec[1] = 18.44092; d.dec[2] = 18.82742;
    d.latitude = 42.3333;
    d.longitude = 71.0833;
    d.h0 = -0.5667;
    const TRiseSetFractions f = RiseSetFractions(d);
    EXPECT_NEAR(f.transit, 0.81980, 0.00005);
    EXPECT_NEAR(f.rising, 0.51766, 0.00005);
    EXPECT_NEAR(f.setting, 0.12130, 0.00005);
    // Before the correction: 0.81965, 0.51817, 0.12113.
    EXPECT_NEAR(RiseSetCorrection(0.51817, 1, d), -0.00051, 0.00002);
}

TEST(MoonRiseSet, SunAtTheEquatorOn2000Mar21)
{
    const double day = Day(2000, 3, 21);
    EXPECT_NEAR(CalcSunrise(day + 0.7, 0, 0), day + (6 * 60 + 4) * kMinute, 1.5 * kMinute);
    EXPECT_NEAR(CalcSunset(day, 0, 0), day + (18 * 60 + 11) * kMinute, 1.5 * kMinute);
    // Transit at the equation of time, twilight before sunrise.
    EXPECT_NEAR(CalcRiseSetTime(day, 0, 0, true, 2), day + (12 * 60 + 7) * kMinute, 1 * kMinute);
    EXPECT_LT(CalcRiseSetTime(day, 0, 0, true, 5), CalcRiseSetTime(day, 0, 0, true, 3));
    EXPECT_LT(CalcRiseSetTime(day, 0, 0, true, 3), CalcSunrise(day, 0, 0));
    EXPECT_EQ(CalcRiseSetTime(day, 0, 0, true, 9), 0.0);
}

TEST(MoonRiseSet, LongitudeIsPositiveToTheWest)
{
    // Moscow (37.6 E) passed as -37.6 rises about 2.5 hours before Greenwich time.
    const double day = Day(2000, 3, 21);
    const double moscow = CalcSunrise(day, 55.75, -37.6);
    EXPECT_NEAR(moscow - day, (6 * 60 + 4 - 150) * kMinute, 10 * kMinute);
    EXPECT_GT(CalcSunrise(day, 55.75, 37.6), day + 0.3);
}

TEST(MoonRiseSet, PolarDayAndNightRaise)
{
    EXPECT_THROW(CalcSunrise(Day(2000, 6, 21), 70, 0), E_NoRiseSet);
    EXPECT_THROW(CalcSunrise(Day(2000, 12, 21), 70, 0), E_NoRiseSet);
    EXPECT_THROW(CalcRiseSetTime(Day(2000, 6, 21), 70, 0, true, 9), E_NoRiseSet);
    try {
        CalcSunset(Day(2000, 6, 21), 90, 0);
        FAIL();
    } catch (const E_NoRiseSet& e) {
        EXPECT_STREQ(e.what(), "No rises or sets calculable");
    }
}

TEST(MoonRiseSet, MoonriseFindsTheMoonRisingAtTheHorizon)
{
    // Each day of a month at Moscow: at the instant found the topocentric Moon stands near
    // the horizon (within the method's one correction step: 1.5 degrees) and climbs.
    const double lat = 55.75;
    const double lon = -37.6;
    auto altitude = [&](double t) {
        TSunMoonPosition m = CalcMoonPosition(t);
        TopocentricCorrection(m, t, lat, lon, 0);
        const double H = SiderealTime(t) - lon - m.rightAscension;
        return ArcSinDeg(SinDeg(lat) * SinDeg(m.declination) + CosDeg(lat) * CosDeg(m.declination) * CosDeg(H));
    };
    int found = 0;
    for (int i = 0; i < 30; ++i) {
        const double day = Day(2001, 5, 1) + i;
        double t = 0.0;
        try {
            t = CalcMoonrise(day, lat, lon);
        } catch (const E_NoRiseSet&) {
            continue;
        }
        ++found;
        EXPECT_NEAR(altitude(t), 0.0, 1.5) << i;
        EXPECT_GT(altitude(t + 10 * kMinute), altitude(t)) << i;
    }
    EXPECT_GE(found, 25);
}
