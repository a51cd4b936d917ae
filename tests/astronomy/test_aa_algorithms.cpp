// Reference figures are J. Meeus, Astronomical Algorithms, 2nd ed. (worked examples named
// per test) unless a test says otherwise. Tolerances are stated beside each check.
#include "AACoordinateTransformation.h"
#include "AADate.h"
#include "AADynamicalTime.h"
#include "AAEarth.h"
#include "AAEclipses.h"
#include "AAEquinox.h"
#include "AAMoonPhases.h"
#include "AANutation.h"
#include "AASun.h"
#include "ScopedLocale.h"
#include "astro_errors.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(AACoordinateTransformation, Map360KeepsAFullTurnAndWrapsNegatives)
{
    struct Case { double in, want; };
    const Case cases[] = {{360, 360}, {-10, 350}, {725, 5}, {720, 360}, {-360, 0}, {-730, 350}, {0, 0}, {12.5, 12.5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AAMap360(c.in), c.want) << c.in;
    EXPECT_TRUE(std::isnan(AAMap360(INFINITY)));  // no endless loop on a non-finite angle
    EXPECT_NEAR(AAMap360(1e12 + 10), std::fmod(1e12 + 10, 360.0), 1e-9);
    EXPECT_DOUBLE_EQ(AADmsToDeg(23, 26, 24, true), 23.44);
    EXPECT_DOUBLE_EQ(AADmsToDeg(23, 26, 24, false), -23.44);
}

TEST(AADate, MeeusCalendarExamples)
{
    // Examples 7.a, 7.b (exact) and 7.c (inverse, to 1e-6 day).
    EXPECT_DOUBLE_EQ(TAADate::DateToJD(1957, 10, 4.81, true), 2436116.31);
    EXPECT_DOUBLE_EQ(TAADate::DateToJD(333, 1, 27.5, false), 1842713.0);
    EXPECT_DOUBLE_EQ(TAADate::DateToJD(2000, 1, 1.5, true), 2451545.0);

    int y, m, d, h, mi;
    double s;
    TAADate(2436116.31, true).Get(y, m, d, h, mi, s);
    EXPECT_EQ(y, 1957);
    EXPECT_EQ(m, 10);
    EXPECT_EQ(d, 4);
    EXPECT_NEAR(h + mi / 60.0 + s / 3600.0, 0.81 * 24, 1e-6 * 24);
    TAADate(1842713.0, false).Get(y, m, d, h, mi, s);
    EXPECT_EQ(y, 333);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(d, 27);
    EXPECT_EQ(h, 12);
}

TEST(AADate, GregorianFlagLeapYearsAndFractionalYear)
{
    EXPECT_FALSE(TAADate(2299160.0, true).InGregorianCalendar());  // 4 October 1582
    EXPECT_TRUE(TAADate(2299160.5, true).InGregorianCalendar());   // 15 October 1582
    EXPECT_FALSE(TAADate(2451545.0, false).InGregorianCalendar());
    EXPECT_TRUE(TAADate::AfterPapalReform(1582, 10, 15));
    EXPECT_FALSE(TAADate::AfterPapalReform(1582, 10, 14.9));
    EXPECT_FALSE(TAADate::IsLeap(1900, true));
    EXPECT_TRUE(TAADate::IsLeap(1900, false));
    EXPECT_TRUE(TAADate::IsLeap(2000, true));
    EXPECT_EQ(TAADate::INT(-2), -3);
    EXPECT_EQ(TAADate::INT(-1.5), -2);
    EXPECT_EQ(TAADate::INT(2.7), 2);
    EXPECT_DOUBLE_EQ(TAADate(2451545.0, true).FractionalYear(), 2000 + 0.5 / 366);
    EXPECT_EQ(TAADate(2451544.49, true).Year(), 1999);
}

TEST(AADynamicalTime, TableAndFormulas)
{
    // Table values: 56.9 s in 1990, 58.3 s in 1992 (Meeus Table 10.A), so 1 January 1991 is
    // their mean. Tolerance 0.01 s.
    EXPECT_NEAR(DeltaT(TAADate::DateToJD(1990, 1, 1, true)), 56.9, 0.01);
    EXPECT_NEAR(DeltaT(TAADate::DateToJD(1991, 1, 1, true)), 57.6, 0.01);
    EXPECT_NEAR(DeltaT(TAADate::DateToJD(1620, 1, 1, true)), 121, 0.01);
    EXPECT_NEAR(DeltaT(TAADate::DateToJD(2007, 1, 1, true)), (64.85 + 65.45) / 2, 0.01);
    // Before 948: 2177 + 497 t + 44.1 t^2 with t = -20 for the year 0.
    EXPECT_NEAR(DeltaT(TAADate::DateToJD(0, 1, 1, false)), 2177 - 497 * 20 + 44.1 * 400, 0.5);
}

TEST(AADynamicalTime, ObservedValuesAfter2008AndTheExtrapolation)
{
    // IERS, TT - UT1 at the start of the year: 66.07 s in 2010, 69.36 s in 2020, 69.14 s in
    // 2025; mid-2024 lies between 69.18 (2024) and 69.14 (2025). Tolerance 0.02 s.
    EXPECT_NEAR(DeltaT(TAADate::DateToJD(2010, 1, 1, true)), 66.07, 0.02);
    EXPECT_NEAR(DeltaT(TAADate::DateToJD(2020, 1, 1, true)), 69.36, 0.02);
    EXPECT_NEAR(DeltaT(TAADate::DateToJD(2025, 1, 1, true)), 69.14, 0.02);
    EXPECT_NEAR(DeltaT(TAADate::DateToJD(2024, 7, 2, true)), 69.16, 0.02);
    // Espenak-Meeus from 2050 on: 93.0 s in 2050, -20 + 32 u^2 - 0.5628 (2150 - y) in 2100
    // (202.74 s), -20 + 32 u^2 after 2150.
    EXPECT_NEAR(DeltaT(TAADate::DateToJD(2050, 1, 1, true)), 93.0, 0.05);
    EXPECT_NEAR(DeltaT(TAADate::DateToJD(2100, 1, 1, true)), -20 + 32 * 2.8 * 2.8 - 0.5628 * 50, 0.05);
    EXPECT_NEAR(DeltaT(TAADate::DateToJD(2200, 1, 1, true)), -20 + 32 * 3.8 * 3.8, 0.05);
    // No jump where the table, the observations and the polynomials meet: a minute apart,
    // the values differ by far less than a millisecond.
    for (const int year : {2008, 2026, 2050, 2150}) {
        const double jd = TAADate::DateToJD(year, 1, 1, true);
        EXPECT_NEAR(DeltaT(jd - 0.0007), DeltaT(jd + 0.0007), 0.002) << year;
    }
    // Between the last observation and 2050 it grows steadily.
    double previous = DeltaT(TAADate::DateToJD(2026, 1, 1, true));
    for (int year = 2027; year <= 2050; ++year) {
        const double v = DeltaT(TAADate::DateToJD(year, 1, 1, true));
        EXPECT_GT(v, previous) << year;
        previous = v;
    }
}

TEST(AANutation, Example22a)
{
    // 1987 April 10, 0h TD: delta psi = -3.788" (tolerance 0.001").
    EXPECT_NEAR(NutationLongitude(2446895.5), -3.788, 0.001);
}

TEST(AASun, Example25bEarthAndApparentSun)
{
    // 1992 October 13.0 TD: L = -43.63484796 rad (19.907372 deg), B = -0.00000312 rad,
    // R = 0.99760775 AU; apparent longitude 199 deg 54' 21.818". Tolerances 2e-6 deg (0.007")
    // and 1e-8 AU: the series are Meeus's own abridged ones.
    const double jd = 2448908.5;
    EXPECT_NEAR(EarthLongitude(jd), 19.907372, 2e-6);
    EXPECT_NEAR(EarthLatitude(jd), -0.00000312 * 57.29577951308232, 2e-6);
    EXPECT_NEAR(EarthRadius(jd), 0.99760775, 1e-8);
    EXPECT_NEAR(SunGeometricLongitude(jd), 199.907372, 2e-6);
    EXPECT_NEAR(SunFK5Longitude(jd), 199.907372 - 0.09033 / 3600, 2e-6);
    EXPECT_NEAR(SunApparentLongitude(jd), AADmsToDeg(199, 54, 21.818), 5e-6);
}

TEST(AAEquinox, SeasonsOfKnownYears)
{
    // Example 27.a: June solstice 1962 at JDE 2437837.39245 by Meeus's approximate method,
    // which he gives to within 51 s; the iteration on the apparent longitude lands 28 s
    // earlier (the complete VSOP87 puts it 21h24m42s TD, JDE 2437837.39215). Tolerance 52 s.
    EXPECT_NEAR(JuneSolsticeJD(1962), 2437837.39245, 0.0006);
    // 2000: March equinox 20 March 07:35 UT (07:36 TD), December solstice 21 December
    // 13:37 UT; tolerance 0.0005 day (43 s).
    EXPECT_NEAR(MarchEquinoxJD(2000), 2451623.8167, 0.0005);
    EXPECT_NEAR(DecemberSolsticeJD(2000), 2451900.0683, 0.0005);
    // Years up to 1000 use the other table; every season falls in its own year and month.
    for (int year : {-500, 500, 1000, 1001, 2500}) {
        const double jd[4] = {MarchEquinoxJD(year), JuneSolsticeJD(year), SeptemberEquinoxJD(year),
                              DecemberSolsticeJD(year)};
        for (int i = 0; i < 4; ++i) {
            // the Sun's apparent longitude at the instant is 90 i degrees (to 1e-5 degree)
            EXPECT_LT(std::fabs(std::remainder(SunApparentLongitude(jd[i]) - 90.0 * i, 360.0)), 1e-5) << year;
            if (i > 0) {
                EXPECT_NEAR(jd[i] - jd[i - 1], 91.3, 3.5) << year << " season " << i;
            }
        }
        const bool gregorian = year > 1582;
        EXPECT_EQ(TAADate(jd[0], gregorian).Year(), year);
        EXPECT_EQ(TAADate(jd[3], gregorian).Year(), year);
    }
}

TEST(AAMoonPhases, MeeusExamplesAndLunationNumbers)
{
    // Example 49.a: new moon of February 1977, k = -283, JDE 2443192.65118; example 49.b:
    // last quarter of January 2044, k = 544.75, JDE 2467636.49186. Tolerance 1e-5 day (0.9 s).
    EXPECT_NEAR(TruePhaseJD(-283), 2443192.65118, 1e-5);
    EXPECT_NEAR(TruePhaseJD(544.75), 2467636.49186, 1e-5);
    EXPECT_NEAR(TruePhaseJD(0), 2451550.26, 0.005);
    EXPECT_EQ(MoonPhaseK(2000.0), 0);
    EXPECT_EQ(MoonPhaseK(2000.5), 6.25);
    EXPECT_EQ(MoonPhaseK(1977.13), -282.75);  // -282.87 to the nearest quarter
    EXPECT_NEAR(MeanPhaseJD(-283), 2443192.94102, 1e-5);  // example 49.a
}

TEST(AAMoonPhases, NegativeFractionCountsFromTheLowerLunation)
{
    // k = -5.25 is the last quarter of lunation -6: 4 August 1999, 17:27 UT (64 s of delta T).
    // A first-quarter reading would move it by 2 W, about 9 minutes. Tolerance 1.5 minutes.
    EXPECT_EQ(MoonPhaseQuarter(-5.25), 3);
    EXPECT_EQ(MoonPhaseQuarter(-5.5), 2);
    EXPECT_EQ(MoonPhaseQuarter(-5.75), 1);
    EXPECT_NEAR(TruePhaseJD(-5.25), 2451394.5 + (17 + 27 / 60.0) / 24 + 64 / 86400.0, 0.001);
    EXPECT_THROW(TruePhaseJD(-5.1), E_OutOfAlgorithmRange);
    // The number in the message is written as the Russian text writes its others, in C as in
    // the users' locale.
    for (const char* locale : {"C", RussianLocale}) {
        const ScopedLocale session(locale);
        try {
            TruePhaseJD(0.3);
            ADD_FAILURE() << "0.3 is no phase";
        } catch (const E_OutOfAlgorithmRange& e) {
            EXPECT_STREQ(e.what(), "Номер лунации 0,3 не указывает на главную фазу Луны (дробная часть 0, 0,25, 0,5 или 0,75)")
                << locale;
        }
    }
}

TEST(AAEclipses, Example54aPartialSolarEclipse1993)
{
    // 1993 May 21: JDE 2449129.0979, gamma 1.1348, u 0.0097, magnitude 0.740 (tolerances
    // 1e-4 day, 1e-4, 1e-4 and 1e-3).
    const TSolarEclipseInfo e = CalcSolarEclipse(-82);
    EXPECT_TRUE(e.bEclipse);
    EXPECT_NEAR(e.TimeOfMaximumEclipse, 2449129.0979, 1e-4);
    EXPECT_NEAR(e.gamma, 1.1348, 1e-4);
    EXPECT_NEAR(e.u, 0.0097, 1e-4);
    EXPECT_NEAR(e.GreatestMagnitude, 0.740, 1e-3);
    EXPECT_EQ(SolarEclipseKind(e), sekPartial);
}

TEST(AAEclipses, Example54bPenumbralLunarEclipse1973)
{
    // 1973 June 15: JDE 2441849.3687, gamma -1.3249, u 0.0197, penumbral magnitude 0.462,
    // umbral magnitude negative, penumbral semiduration 101 minutes.
    const TLunarEclipseInfo e = CalcLunarEclipse(-328.5);
    EXPECT_TRUE(e.bEclipse);
    EXPECT_NEAR(e.TimeOfMaximumEclipse, 2441849.3687, 1e-4);
    EXPECT_NEAR(e.gamma, -1.3249, 1e-4);
    EXPECT_NEAR(e.u, 0.0197, 1e-4);
    EXPECT_NEAR(e.PenumbralMagnitude, 0.462, 1e-3);
    EXPECT_LT(e.UmbralMagnitude, 0);
    EXPECT_NEAR(e.PartialPhasePenumbralSemiDuration, 101, 1);
    EXPECT_EQ(e.PartialPhaseSemiDuration, 0);
    EXPECT_EQ(e.TotalPhaseSemiDuration, 0);
    EXPECT_NEAR(e.PenumbralRadii, e.u + 1.2848, 1e-12);
    EXPECT_EQ(LunarEclipseKind(e), lekPenumbral);
}

TEST(AAEclipses, KindsOfKnownEclipsesAndNoEclipse)
{
    EXPECT_EQ(SolarEclipseKind(CalcSolarEclipse(-5)), sekTotal);  // 11 August 1999
    const TLunarEclipseInfo jan2000 = CalcLunarEclipse(0.5);    // 21 January 2000
    EXPECT_EQ(LunarEclipseKind(jan2000), lekTotal);
    EXPECT_GT(jan2000.TotalPhaseSemiDuration, 30);
    EXPECT_GT(jan2000.PartialPhaseSemiDuration, jan2000.TotalPhaseSemiDuration);

    // The new moon of March 2000 (k = 2) is far from a node: only F is filled in.
    const TSolarEclipseInfo none = CalcSolarEclipse(2);
    EXPECT_GT(std::fabs(std::sin(none.F * M_PI / 180)), 0.36);
    EXPECT_FALSE(none.bEclipse);
    EXPECT_EQ(none.TimeOfMaximumEclipse, 0);
    EXPECT_EQ(none.gamma, 0);
    EXPECT_EQ(none.u, 0);
    EXPECT_EQ(SolarEclipseKind(none), sekNone);
    EXPECT_EQ(LunarEclipseKind(CalcLunarEclipse(2.5)), lekNone);
}
