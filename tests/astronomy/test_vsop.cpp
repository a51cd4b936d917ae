#include "vsop.h"

#include <gtest/gtest.h>

#include <cmath>

// VSOP87D Earth, checked against Meeus, "Astronomical Algorithms" (2nd ed.).

TEST(Vsop, EarthAtJ2000IsNearPerihelion)
{
    const THeliocentricPosition p = CalcEarthPosition(36526.5);
    EXPECT_NEAR(p.radius, 0.9833, 0.0001);
    EXPECT_NEAR(p.longitude, 100.38, 0.01);  // the Sun at 280.38 degrees
}

TEST(Vsop, EarthOn1992Oct13MatchesMeeus)
{
    // Example 25.b: JDE 2448908.5, R = 0.99760775 with the abridged series; the complete
    // series gives 0.99760852 (the radius differs in the seventh decimal).
    const THeliocentricPosition p = CalcEarthPosition(2448908.5 - 2415018.5);
    EXPECT_NEAR(p.radius, 0.99760775, 2e-6);
    EXPECT_NEAR(p.longitude, 19.907372, 0.0002);
}

TEST(Vsop, SeriesReadEveryTermUntilTheEmptyOne)
{
    // A series of two terms: the reader stops at the first empty term.
    struct TTwoTerms : TVSOP {
        TVSOPTerm LongitudeTerm(int index, int power) const override
        {
            if (power == 0 && index == 0)
                return {1e8, 0.0, 0.0};
            if (power == 1 && index == 0)
                return {2e8, 0.0, 0.0};
            return {0, 0, 0};
        }
        TVSOPTerm LatitudeTerm(int, int) const override { return {0, 0, 0}; }
        TVSOPTerm RadiusTerm(int, int) const override { return {0, 0, 0}; }
    } s;
    s.SetDate(36526.5 + 365250.0);  // t = 1 millennium
    EXPECT_NEAR(s.Longitude(), 3.0, 1e-12);
    EXPECT_EQ(s.Latitude(), 0.0);
}

TEST(Vsop, FK5CorrectionIsTheMeeusFigure)
{
    struct TNone : TVSOP {
        TVSOPTerm LongitudeTerm(int, int) const override { return {0, 0, 0}; }
        TVSOPTerm LatitudeTerm(int, int) const override { return {0, 0, 0}; }
        TVSOPTerm RadiusTerm(int, int) const override { return {0, 0, 0}; }
    } s;
    s.SetDate(36526.5);
    double L = 0.0;
    double B = 0.0;
    s.DynamicToFK5(L, B);
    const double arcsec = 3.141592653589793 / 180.0 / 3600.0;
    EXPECT_NEAR(L / arcsec, -0.09033, 1e-9);
    EXPECT_NEAR(B / arcsec, 0.03916, 1e-9);
}
