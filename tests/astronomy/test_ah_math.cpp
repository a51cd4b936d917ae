#include "ah_math.h"

#include <gtest/gtest.h>

TEST(AhMath, Normalize360ReducesToOneTurn)
{
    const struct { double in, out; } cases[] = {
        {360, 0}, {-90, 270}, {540, 180}, {-180, 180}, {0, 0}, {720.5, 0.5}, {-1e-15, 0},
    };
    for (const auto& c : cases) {
        const double r = Normalize360(c.in);
        EXPECT_NEAR(r, c.out, 1e-12) << c.in;
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 360.0);
    }
}

TEST(AhMath, ModOneBasedGivesOneToB)
{
    EXPECT_EQ(ModOneBased(0, 12), 12);
    EXPECT_EQ(ModOneBased(-6, 60), 54);
    EXPECT_EQ(ModOneBased(13, 12), 1);
    EXPECT_EQ(ModOneBased(-120, 60), 60);
}

TEST(AhMath, ArcTan2DegKeepsItsRange)
{
    EXPECT_NEAR(ArcTan2Deg(1, -1), 135, 1e-12);
    EXPECT_NEAR(ArcTan2Deg(-1, -1), 225, 1e-12);
    EXPECT_NEAR(ArcTan2Deg(-1, 1), -45, 1e-12);
    EXPECT_NEAR(ArcTan2Deg(1, 0), 90, 1e-12);
    EXPECT_NEAR(ArcTan2Deg(-1, 0), -90, 1e-12);
}

TEST(AhMath, InverseFunctionsAtTheirLimits)
{
    EXPECT_NEAR(ArcSinDeg(1), 90, 1e-12);
    EXPECT_NEAR(ArcSinDeg(-1), -90, 1e-12);
    EXPECT_NEAR(ArcCosDeg(-1), 180, 1e-12);
    EXPECT_NEAR(ArcSinDeg(0.5), 30, 1e-12);
    EXPECT_NEAR(SinDeg(-330), 0.5, 1e-15);
}
