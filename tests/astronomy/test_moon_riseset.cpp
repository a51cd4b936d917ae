#include "ah_math.h"
#include "astro_datevalue.h"
#include "moon.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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

TEST(MoonRiseSet, TheMoonsUpperLimbMeetsTheHorizonAtItsRiseAndSet)
{
    // Each day of a month at Moscow: at the instant found the topocentric Moon, its hour
    // angle and parallax those of that instant, has its upper limb 34' (the refraction) below
    // the horizon, rising at the rise and sinking at the set; every event lies on its day.
    const double lat = 55.75;
    const double lon = -37.6;
    auto upperLimb = [&](double t) {
        TSunMoonPosition m = CalcMoonPosition(t);
        TopocentricCorrection(m, t, lat, lon, 0);
        const double H = SiderealTime(t) - lon - m.rightAscension;
        return ArcSinDeg(SinDeg(lat) * SinDeg(m.declination) + CosDeg(lat) * CosDeg(m.declination) * CosDeg(H)) +
               0.2725 * m.parallax;
    };
    int found = 0;
    for (int i = 0; i < 30; ++i) {
        const double day = Day(2001, 5, 1) + i;
        for (int kind = 0; kind < 2; ++kind) {
            double t = 0.0;
            try {
                t = CalcRiseSetTime(day + 0.5, lat, lon, false, kind);
            } catch (const E_NoRiseSet&) {
                continue;
            }
            ++found;
            EXPECT_GE(t, day) << i;
            EXPECT_LT(t, day + 1) << i;
            EXPECT_NEAR(upperLimb(t), -34.0 / 60.0, 0.02) << i << " kind " << kind;
            EXPECT_EQ(upperLimb(t + 5 * kMinute) > upperLimb(t), kind == 0) << i;
        }
    }
    EXPECT_GE(found, 56);
}

namespace {
struct TClock {
    int h, m, s;
};
double At(double day, const TClock& c) { return day + (c.h * 3600 + c.m * 60 + c.s) / 86400.0; }
}  // namespace

TEST(MoonRiseSet, MoonriseAndMoonsetAgreeWithAnAlmanac)
{
    // Universal time of the Moon's rise and set (upper limb, 34' refraction, seen from the
    // place at sea level), computed with the astronomy-engine library 2.1.19 (npm, MIT) by
    // SearchRiseSet from 0h of each day. Allowed: 2 minutes.
    struct TCase {
        const char* place;
        int y, m, d;
        TClock rise, set;
    };
    const TCase cases[] = {
        {"Moscow", 2024, 1, 1, {19, 6, 54}, {8, 43, 59}},
        {"Moscow", 2024, 3, 15, {5, 6, 28}, {23, 36, 54}},
        {"Moscow", 2024, 6, 21, {18, 47, 0}, {23, 57, 40}},
        {"Moscow", 2024, 9, 10, {11, 46, 55}, {17, 34, 0}},
        {"Moscow", 2025, 2, 3, {6, 47, 30}, {21, 20, 51}},
        {"Moscow", 2025, 11, 19, {4, 35, 54}, {12, 10, 53}},
        {"Quito", 2024, 4, 10, {12, 47, 8}, {0, 17, 46}},
        {"Quito", 2025, 5, 15, {0, 58, 6}, {13, 24, 45}},
        {"Delhi", 2024, 10, 27, {21, 13, 52}, {9, 34, 35}},
    };
    auto place = [](const std::string& name) {
        if (name == "Moscow")
            return std::pair(55.75, -37.6);
        if (name == "Quito")
            return std::pair(-0.22, 78.5);
        return std::pair(28.61, -77.21);  // Delhi
    };
    for (const TCase& c : cases) {
        const auto [lat, lon] = place(c.place);
        const double day = Day(c.y, c.m, c.d);
        EXPECT_NEAR(CalcMoonrise(day, lat, lon), At(day, c.rise), 2 * kMinute) << c.place << " " << c.m << "/" << c.d;
        EXPECT_NEAR(CalcRiseSetTime(day, lat, lon, false, 1), At(day, c.set), 2 * kMinute)
            << c.place << " " << c.m << "/" << c.d;
    }
}

TEST(MoonRiseSet, AGrazingMoonAtMurmanskGivesTheDaysEventOrNone)
{
    // Murmansk (68.97 N, 33.08 E), June and December 2024: the Moon stays up or down for
    // days and grazes the horizon around them. Reference as above (astronomy-engine 2.1.19);
    // {-1, 0} marks a day without that event. Allowed: 3 minutes where the Moon grazes.
    struct TCase {
        int m, d;
        TClock rise, set;
    };
    const TCase cases[] = {
        {6, 3, {21, 59, 0}, {16, 10, 0}},   {6, 4, {-1, 0, 0}, {-1, 0, 0}},
        {6, 10, {-1, 0, 0}, {-1, 0, 0}},    {6, 11, {3, 12, 0}, {0, 39, 0}},
        {6, 18, {17, 45, 0}, {19, 55, 0}},  {6, 19, {-1, 0, 0}, {-1, 0, 0}},
        {6, 24, {-1, 0, 0}, {-1, 0, 0}},    {6, 25, {22, 48, 0}, {-1, 0, 0}},
        {6, 26, {22, 11, 0}, {4, 40, 0}},   {12, 5, {-1, 0, 0}, {-1, 0, 0}},
        {12, 6, {12, 26, 0}, {16, 23, 0}},  {12, 10, {10, 16, 0}, {-1, 0, 0}},
        {12, 12, {9, 6, 0}, {3, 59, 0}},    {12, 13, {-1, 0, 0}, {-1, 0, 0}},
        {12, 18, {-1, 0, 0}, {-1, 0, 0}},   {12, 19, {15, 59, 0}, {11, 19, 0}},
        {12, 24, {-1, 0, 0}, {9, 6, 0}},    {12, 26, {3, 37, 0}, {7, 57, 0}},
        {12, 27, {-1, 0, 0}, {-1, 0, 0}},
    };
    const double lat = 68.97;
    const double lon = -33.08;
    for (const TCase& c : cases) {
        const double day = Day(2024, c.m, c.d);
        for (int kind = 0; kind < 2; ++kind) {
            const TClock& expected = kind == 0 ? c.rise : c.set;
            if (expected.h < 0) {
                EXPECT_THROW(CalcRiseSetTime(day, lat, lon, false, kind), E_NoRiseSet) << c.m << "/" << c.d << " " << kind;
                continue;
            }
            double t = 0.0;
            ASSERT_NO_THROW(t = CalcRiseSetTime(day, lat, lon, false, kind)) << c.m << "/" << c.d << " " << kind;
            EXPECT_NEAR(t, At(day, expected), 3 * kMinute) << c.m << "/" << c.d << " " << kind;
        }
    }
    // Every day of both months: an event found lies on the day asked for.
    for (const double first : {Day(2024, 6, 1), Day(2024, 12, 1)}) {
        for (int i = 0; i < 30; ++i) {
            for (int kind = 0; kind < 3; ++kind) {
                try {
                    const double t = CalcRiseSetTime(first + i + 0.25, lat, lon, false, kind);
                    EXPECT_GE(t, first + i);
                    EXPECT_LT(t, first + i + 1);
                } catch (const E_NoRiseSet&) {
                }
            }
        }
    }
}

TEST(MoonRiseSet, OnADayWithoutRiseAndSetTheMoonStaysOnOneSideOfTheHorizon)
{
    // Murmansk 2024, the days of the reference above: without either event the side is that
    // of the event before (after a rise above, after a set below); with one, the Moon crosses.
    struct TCase {
        int m, d;
        int side;
    };
    const TCase cases[] = {
        {6, 4, 1},   {6, 10, 1},  {6, 19, -1}, {6, 24, -1}, {12, 5, -1},
        {12, 13, 1}, {12, 18, 1}, {12, 27, -1}, {6, 3, 0},  {12, 26, 0},
    };
    const double lat = 68.97;
    const double lon = -33.08;
    for (const TCase& c : cases) {
        const double day = Day(2024, c.m, c.d);
        EXPECT_EQ(MoonHorizonSide(day, day + 1, lat, lon), c.side) << c.m << "/" << c.d;
    }
    // Part of a day: between the set at 16:10 and the rise at 21:59 of 3 June.
    const double june3 = Day(2024, 6, 3);
    EXPECT_EQ(MoonHorizonSide(At(june3, {16, 30, 0}), At(june3, {21, 30, 0}), lat, lon), -1);
    EXPECT_EQ(MoonHorizonSide(At(june3, {16, 30, 0}), At(june3, {22, 30, 0}), lat, lon), 0);
}

TEST(MoonRiseSet, TheMoonsTransitIsOnItsDayOrRaises)
{
    // astronomy-engine 2.1.19, SearchHourAngle(Moon, Moscow, 0): 1 January 2024 at 01:27:54
    // and 12 January at 10:37:05 UT; none on 28 January (23:24 on the 27th, then 00:05 on
    // the 29th). Allowed: 1 minute.
    EXPECT_NEAR(CalcRiseSetTime(Day(2024, 1, 1), 55.75, -37.6, false, 2), At(Day(2024, 1, 1), {1, 27, 54}), kMinute);
    EXPECT_NEAR(CalcRiseSetTime(Day(2024, 1, 12), 55.75, -37.6, false, 2), At(Day(2024, 1, 12), {10, 37, 5}),
                kMinute);
    EXPECT_THROW(CalcRiseSetTime(Day(2024, 1, 28), 55.75, -37.6, false, 2), E_NoRiseSet);
}

TEST(MoonRiseSet, SunriseIsUnchangedToTheLastBit)
{
    // Captured from the rising and setting of the Sun before its positions were reused
    // between days: (place, date at 07:12, kind, result as an exact binary value).
    struct TCase {
        const char* place;
        int y, m, d, kind;
        double expected;  // -1: E_NoRiseSet
    };
    const TCase cases[] = {
    {"Moscow", 2000, 3, 21, 0, 0x1.1dfc4a49cca87p+15},
    {"Moscow", 2000, 3, 21, 3, 0x1.1dfc3d2eb7ab3p+15},
    {"Moscow", 2024, 1, 1, 0, 0x1.61d87fbe7e0b8p+15},
    {"Moscow", 2024, 1, 1, 2, 0x1.61d8cbaf5389fp+15},
    {"Moscow", 2024, 1, 1, 8, 0x1.61d9498687df4p+15},
    {"Moscow", 2024, 6, 21, 0, 0x1.63300fe6b90bdp+15},
    {"Moscow", 2024, 6, 21, 3, 0x1.6331fa2042d23p+15},
    {"Moscow", 2025, 12, 21, 0, 0x1.67787f24d8cecp+15},
    {"Moscow", 2025, 12, 21, 3, 0x1.67786e6f2db79p+15},
    {"Moscow", 1950, 9, 23, 0, 0x1.21848ad64fb62p+14},
    {"Moscow", 1950, 9, 23, 3, 0x1.2184708dd9e3bp+14},
    {"Moscow", 2100, 2, 28, 0, 0x1.1d952ecea0c41p+16},
    {"Moscow", 2100, 2, 28, 1, 0x1.1d95a04d21bd4p+16},
    {"Quito", 2000, 3, 21, 0, 0x1.1dfcf0fb0e5b9p+15},
    {"Quito", 2000, 3, 21, 2, 0x1.1dfd7222ed0c2p+15},
    {"Quito", 2000, 3, 21, 8, 0x1.1dfc0bcf55d77p+15},
    {"Quito", 2024, 1, 1, 0, 0x1.61d8ef655a369p+15},
    {"Quito", 2024, 1, 1, 1, 0x1.61d9f25242334p+15},
    {"Quito", 2024, 6, 21, 0, 0x1.6330ef2afe913p+15},
    {"Quito", 2024, 6, 21, 2, 0x1.63317057e7b0dp+15},
    {"Quito", 2024, 6, 21, 8, 0x1.63300c2398d99p+15},
    {"Quito", 2025, 12, 21, 0, 0x1.6778ed904f442p+15},
    {"Quito", 2025, 12, 21, 2, 0x1.67796f09318d3p+15},
    {"Quito", 2025, 12, 21, 8, 0x1.67780b0cbf2aap+15},
    {"Quito", 1950, 9, 23, 0, 0x1.2185d79de9ba5p+14},
    {"Quito", 1950, 9, 23, 2, 0x1.2186d9ec6ee12p+14},
    {"Quito", 1950, 9, 23, 8, 0x1.21840d4bdbddp+14},
    {"Quito", 2100, 2, 28, 0, 0x1.1d957966e26e3p+16},
    {"Quito", 2100, 2, 28, 3, 0x1.1d9575b172237p+16},
    {"Sydney", 2000, 3, 21, 0, 0x1.1dfdaa91edbap+15},
    {"Sydney", 2000, 3, 21, 1, 0x1.1dfcac858822fp+15},
    {"Sydney", 2024, 1, 1, 0, 0x1.61d9910296e37p+15},
    {"Sydney", 2024, 1, 1, 3, 0x1.61d986b36834bp+15},
    {"Sydney", 2024, 6, 21, 0, 0x1.6331c0176f577p+15},
    {"Sydney", 2024, 6, 21, 1, 0x1.6330932c5d753p+15},
    {"Sydney", 2025, 12, 21, 0, 0x1.67798ea834bebp+15},
    {"Sydney", 2025, 12, 21, 1, 0x1.6778c1f7e65b6p+15},
    {"Sydney", 1950, 9, 23, 0, 0x1.2187497d2c0dap+14},
    {"Sydney", 1950, 9, 23, 1, 0x1.21854f439b791p+14},
    {"Sydney", 2100, 2, 28, 0, 0x1.1d95d23a9bfd7p+16},
    {"Sydney", 2100, 2, 28, 2, 0x1.1d9516af54c12p+16},
    {"Sydney", 2100, 2, 28, 8, 0x1.1d956a87f6b7ep+16},
    {"NewYork", 2000, 3, 21, 0, 0x1.1dfce9aa18a1ep+15},
    {"NewYork", 2000, 3, 21, 3, 0x1.1dfcdff59c7b7p+15},
    {"NewYork", 2024, 1, 1, 0, 0x1.61d9071dccc9p+15},
    {"NewYork", 2024, 1, 1, 2, 0x1.61d96a789b727p+15},
    {"NewYork", 2024, 1, 1, 8, 0x1.61d9f0e2346c7p+15},
    {"NewYork", 2024, 6, 21, 0, 0x1.6330c8f05336fp+15},
    {"NewYork", 2024, 6, 21, 3, 0x1.6330bd0daf8a2p+15},
    {"NewYork", 2025, 12, 21, 0, 0x1.677905ef722dfp+15},
    {"NewYork", 2025, 12, 21, 3, 0x1.6778fae9d9bbp+15},
    {"NewYork", 1950, 9, 23, 0, 0x1.2185c9eea4892p+14},
    {"NewYork", 1950, 9, 23, 3, 0x1.2185b680179d7p+14},
    {"NewYork", 2100, 2, 28, 0, 0x1.1d957adf91fb4p+16},
    {"NewYork", 2100, 2, 28, 1, 0x1.1d95f2e0fb1fcp+16},
    {"Murmansk", 2000, 3, 21, 0, 0x1.1dfc4ef9fe42bp+15},
    {"Murmansk", 2000, 3, 21, 2, 0x1.1dfcd37a5d32p+15},
    {"Murmansk", 2000, 3, 21, 8, 0x1.1dfdac9ba634dp+15},
    {"Murmansk", 2024, 1, 1, 0, -0x1p+0},
    {"Murmansk", 2024, 1, 1, 1, -0x1p+0},
    {"Murmansk", 2024, 6, 21, 0, -0x1p+0},
    {"Murmansk", 2024, 6, 21, 2, -0x1p+0},
    {"Murmansk", 2024, 6, 21, 8, -0x1p+0},
    {"Murmansk", 2025, 12, 21, 0, -0x1p+0},
    {"Murmansk", 2025, 12, 21, 2, -0x1p+0},
    {"Murmansk", 2025, 12, 21, 8, 0x1.677940d57e8e4p+15},
    {"Murmansk", 1950, 9, 23, 0, 0x1.218494b91660bp+14},
    {"Murmansk", 1950, 9, 23, 2, 0x1.21859c9e26884p+14},
    {"Murmansk", 1950, 9, 23, 8, 0x1.21874406a7221p+14},
    {"Murmansk", 2100, 2, 28, 0, 0x1.1d9538086ae8dp+16},
    {"Murmansk", 2100, 2, 28, 3, 0x1.1d952d8304686p+16},
    };
    auto place = [](const std::string& name) {
        if (name == "Moscow")
            return std::pair(55.75, -37.6);
        if (name == "Quito")
            return std::pair(-0.22, 78.5);
        if (name == "Sydney")
            return std::pair(-33.87, -151.21);
        if (name == "NewYork")
            return std::pair(40.71, 74.01);
        return std::pair(68.97, -33.08);  // Murmansk
    };
    for (const TCase& c : cases) {
        const auto [lat, lon] = place(c.place);
        double r = -1.0;
        try {
            r = CalcRiseSetTime(Day(c.y, c.m, c.d) + 0.3, lat, lon, true, c.kind);
        } catch (const E_NoRiseSet&) {
        }
        EXPECT_EQ(r, c.expected) << c.place << " " << c.y << "-" << c.m << "-" << c.d << " kind " << c.kind;
    }

    // Moscow, six days from 28 March 2024: sunrise and sunset, in both orders of the days
    // (the positions kept from one day to the next must not change the result).
    const double sunrises[6] = {0x1.628643998e7e3p+15, 0x1.628842abea7c8p+15, 0x1.628a41be8382ep+15,
                                0x1.628c40d164c43p+15, 0x1.628e3fe4999cbp+15, 0x1.62903ef82d9dep+15};
    const double sunsets[6] = {0x1.628755635fadp+15,  0x1.6289561ab425bp+15, 0x1.628b56d203e1ap+15,
                               0x1.628d57895428p+15,  0x1.628f5840a9961p+15, 0x1.629158f808094p+15};
    const double first = Day(2024, 3, 28);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(CalcSunrise(first + i, 55.75, -37.6), sunrises[i]) << i;
        EXPECT_EQ(CalcSunset(first + i, 55.75, -37.6), sunsets[i]) << i;
    }
    for (int i = 5; i >= 0; --i) {
        EXPECT_EQ(CalcSunset(first + i, 55.75, -37.6), sunsets[i]) << i;
        EXPECT_EQ(CalcSunrise(first + i, 55.75, -37.6), sunrises[i]) << i;
    }
    // The Sun's position itself: 1 January 2024, 0h and 6h.
    const TSunMoonPosition p = CalcSunPosition(Day(2024, 1, 1) + 0.25);
    EXPECT_EQ(p.longitude, 0x1.184afdfa2313cp+8);
    EXPECT_EQ(p.rightAscension, -0x1.3b37283e0206dp+6);
    EXPECT_EQ(p.declination, -0x1.70a02830df8ecp+4);
    EXPECT_EQ(p.distance, 0x1.18931d6a741fcp+27);
}
