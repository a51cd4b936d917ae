/*
 * Checks the Moon's phase and season searches against worked examples from Meeus and against their
 * own consistency: exact dates of principal phases, the next and previous phase from a day, the
 * order and spacing of successive phases, the phase angle, AngleDiff's range, season starts and
 * the 24 solar terms. Dates are the library's day numbers, built with AstroDate or converted from
 * Julian Days by FromJD.
 */
#include "astro_datevalue.h"
#include "moon.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Moves a Julian Day onto the library's day numbers, e.g. 2443192.65118 becomes 28174.15118; 36526
// is thus JD 2451544.5, the start of 1 January 2000.
double FromJD(double jd) { return jd - 2415018.5; }
double At(int y, int mo, int d, int h, int mi, int s = 0) { return AstroDate::EncodeDateTime(y, mo, d, h, mi, s); }
// One minute as a fraction of a day, the unit of the tolerances below.
constexpr double kMinute = 1.0 / 1440.0;
}  // namespace

TEST(MoonPhases, TruePhasesMatchMeeus)
{
    // Example 49.a: new moon 1977 Feb, JDE 2443192.65118; example 49.b: last quarter of
    // 2044 Jan, JDE 2467636.49186. 10 seconds allowed.
    EXPECT_NEAR(TruePhaseDate(At(1977, 2, 15, 0, 0), mpNewMoon), FromJD(2443192.65118), 10.0 / 86400);
    EXPECT_NEAR(TruePhaseDate(At(2044, 1, 1, 0, 0), mpLastQuarter), FromJD(2467636.49186), 10.0 / 86400);
    // TruePhaseDate takes only principal phases; an intermediate one must raise.
    EXPECT_THROW(TruePhaseDate(36526, mpWaxingCrescent), E_OutOfAlgorithmRange);
}

TEST(MoonPhases, NewMoonsAround2000)
{
    const double d = 36526;
    EXPECT_NEAR(NextMoonPhase(d, mpNewMoon), At(2000, 1, 6, 18, 14), 1 * kMinute);
    EXPECT_NEAR(PrevMoonPhase(d, mpNewMoon), At(1999, 12, 7, 22, 33), 1 * kMinute);
}

TEST(MoonPhases, PrevAndNextIncludeTheDateItself)
{
    const double full = NextMoonPhase(36526, mpFullMoon);
    EXPECT_DOUBLE_EQ(PrevMoonPhase(full, mpFullMoon), full);
    EXPECT_DOUBLE_EQ(NextMoonPhase(full, mpFullMoon), full);
    // About 0.09 s past the full moon, the next full moon must be the following lunation, over 29
    // days on.
    EXPECT_GT(NextMoonPhase(full + 1e-6, mpFullMoon), full + 29);
}

TEST(MoonPhases, PhasesFollowEachOtherInOrder)
{
    // Over a century the eight phases come round in order, a lunation apart.
    double last = NextMoonPhase(AstroDate::EncodeDate(1950, 1, 1), mpNewMoon);
    for (int i = 1; i <= 8 * 30; ++i) {
        // Casting i % 8 assumes the enumerators run 0 to 7 in cycle order, so i = 8 comes back to
        // the new moon.
        const TMoonPhase phase = static_cast<TMoonPhase>(i % 8);
        const double next = NextMoonPhase(last, phase);
        // An eighth of a lunation averages about 3.7 days; the bounds leave room for the Moon's
        // changing speed.
        ASSERT_GT(next - last, 2.0) << i;
        ASSERT_LT(next - last, 5.5) << i;
        last = next;
    }
}

TEST(MoonPhases, IntermediatePhaseHasItsAge)
{
    const double d = NextMoonPhase(36526, mpWaxingGibbous);
    // Waxing gibbous lies three eighths into the month: about 11.07 days for a 29.53-day month.
    EXPECT_NEAR(MoonAge(d), 3 * kSynodicMonth / 8, 1e-6);
    EXPECT_GT(d, NextMoonPhase(36526, mpFirstQuarter));
    EXPECT_LT(d, NextMoonPhase(36526, mpFullMoon));
}

TEST(MoonPhases, NoPhaseBeyondTheLast)
{
    // One past the last phase: PhaseDateNear answers 0.0 while Next and Prev raise.
    const TMoonPhase none = static_cast<TMoonPhase>(8);
    EXPECT_EQ(PhaseDateNear(36526, none), 0.0);
    try {
        NextMoonPhase(36526, none);
        FAIL();
    } catch (const E_OutOfAlgorithmRange& e) {
        EXPECT_STREQ(e.what(), "No TDateTime possible");
    }
    EXPECT_THROW(PrevMoonPhase(36526, none), E_OutOfAlgorithmRange);
}

TEST(MoonPhases, PhaseAngleRunsFromNewToFull)
{
    const double nm = NextMoonPhase(36526, mpNewMoon);
    const double fm = NextMoonPhase(nm, mpFullMoon);
    EXPECT_GT(std::fabs(CalcPhaseAngle(nm)), 175);
    EXPECT_LT(std::fabs(CalcPhaseAngle(fm)), 5);
    // The angle's sign gives the half of the month: positive after new moon, negative after full.
    EXPECT_GT(CalcPhaseAngle(nm + 7), 0);  // waxing
    EXPECT_LT(CalcPhaseAngle(fm + 7), 0);  // waning
}

TEST(MoonPhases, AngleDiffIsHalfOpen)
{
    // AngleDiff(a, b) is b - a brought into (-180, 180]: 350 - 10 = 340 gives -20, and 0 - 180 =
    // -180 comes out as 180.
    EXPECT_DOUBLE_EQ(AngleDiff(10, 350), -20);
    EXPECT_DOUBLE_EQ(AngleDiff(350, 10), 20);
    EXPECT_DOUBLE_EQ(AngleDiff(0, 180), 180);
    EXPECT_DOUBLE_EQ(AngleDiff(180, 0), 180);
}

TEST(MoonPhases, SeasonsMatchMeeus)
{
    // Example 27.a: June solstice 1962, 21 June 21:25:08 TD by the method of the chapter,
    // which is good to about a minute: 60 s allowed.
    EXPECT_NEAR(SeasonStartDate(1962, 2), At(1962, 6, 21, 21, 25, 8), 1 * kMinute);
    // The second argument picks the season: 1 gives March, 2 June, 0 the December solstice of the
    // same year, and 4 is out of range and gives 0.0.
    EXPECT_NEAR(SeasonStartDate(2000, 1), At(2000, 3, 20, 7, 36), 1 * kMinute);
    const AstroDate::TDateParts dec = AstroDate::DecodeDate(SeasonStartDate(2000, 0));
    EXPECT_EQ(dec.month, 12);
    EXPECT_EQ(dec.day, 21);
    EXPECT_EQ(SeasonStartDate(2000, 4), 0.0);
}

TEST(MoonPhases, SolarTermsOfAYearLieInOrder)
{
    // k = 19..23 are the terms of January to March of the year, 0..18 March to December.
    double last = SunLongitudeDate(2001, 19);
    EXPECT_EQ(AstroDate::DecodeDate(last).year, 2001);
    // k runs 20 to 42, so k % 24 walks from the 300-degree term through 0 in March to 270 in
    // December; the Sun's varying speed keeps each gap between about 14.7 and 15.7 days.
    for (int k = 20; k <= 24 + 18; ++k) {
        const double x = SunLongitudeDate(2001, k % 24);
        EXPECT_NEAR(AngleDiff(CalcSunPosition(x).longitude, (k % 24) * 15.0), 0.0, 1e-8) << k;
        EXPECT_GT(x - last, 14.0) << k;
        EXPECT_LT(x - last, 16.5) << k;
        last = x;
    }
    EXPECT_EQ(AstroDate::DecodeDate(last).year, 2001);
}
