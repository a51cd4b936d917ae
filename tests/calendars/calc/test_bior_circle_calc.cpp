// The biorhythms and the circle of time without a window.
#include "BiorCalc.h"
#include "CalendarDates.h"
#include "CyclesCommon.h"
#include "DateValue.h"
#include "about_fullCalc.h"

#include <QColor>
#include <cmath>
#include <gtest/gtest.h>

TEST(Biorhythms, ValuesAThousandDaysAfterBirth)
{
    const double birth = At(1990, 5, 17);
    const std::array<Bior::Curve, 4> c = Bior::Compute(birth, birth + 1000);
    // Point 10 is the reference date; periods 23.6884375, 28.426125 and 33.1638125 days.
    EXPECT_NEAR(c[0].points[10].y, 97.548735, 1e-5);
    EXPECT_NEAR(c[1].points[10].y, 90.188095, 1e-5);
    EXPECT_NEAR(c[2].points[10].y, 82.120403, 1e-5);
    for (int k = 0; k < 4; ++k)
        ASSERT_EQ(c[k].points.size(), 41u);
    EXPECT_EQ(c[0].points.front().x, birth + 990);
    EXPECT_EQ(c[0].points.back().x, birth + 1030);
    // The marker stands at the reference date from below the curves to above them.
    EXPECT_NEAR(c[3].points.front().y, -109.909, 1e-3);
    EXPECT_NEAR(c[3].points[6].y, -134.974, 1e-3);
    EXPECT_NEAR(c[3].points.back().y, 125.620, 1e-3);
    for (const Bior::Point& p : c[3].points)
        EXPECT_EQ(p.x, birth + 1000);
    // At birth all three rise through 0.
    const std::array<Bior::Curve, 4> zero = Bior::Compute(birth, birth);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(zero[k].points[10].y, 0, 1e-12);
        EXPECT_GT(zero[k].points[11].y, 0);
    }
    // One colour per curve.
    EXPECT_EQ(c[0].colour, QColor(Qt::red));
    EXPECT_EQ(c[1].colour, QColor(Qt::blue));
    EXPECT_NE(c[2].colour, c[1].colour);
}

TEST(CircleOfTime, RingsFromSunriseSolsticesAndPhases)
{
    CircleOfTime::Sources s;
    s.sunTime = [](double date, bool rise) { return std::floor(date) + (rise ? 0.25 : 0.75); };
    s.solstices = [](int year, double& june, double& december) {
        june = At(year, 6, 21, 8);
        december = At(year, 12, 21, 20);
    };
    s.prevPhase = [](double, bool full) { return full ? At(2026, 11, 24, 14) : At(2026, 12, 9, 0); };
    s.nextNewMoon = [](double) { return At(2027, 1, 7, 20); };
    const CircleOfTime::Circle c = CircleOfTime::Compute(At(2026, 12, 16, 3), Cycles::FixedZone(3, 0), s);
    EXPECT_EQ(c.R0, At(2026, 12, 16, 6));
    EXPECT_NEAR(c.day[CircleOfTime::Top], At(2026, 12, 16, 12), 1e-9);
    EXPECT_NEAR(c.day[CircleOfTime::Bottom], At(2026, 12, 17, 0), 1e-9);
    EXPECT_NEAR(c.day[CircleOfTime::LowerRight], At(2026, 12, 16, 21), 1e-9);
    EXPECT_NEAR(c.day[CircleOfTime::LowerLeft], At(2026, 12, 17, 3), 1e-9);
    // 21 June to 21 December: 184 days, a third is 61.33, so 61.
    EXPECT_EQ(c.T, 61);
    EXPECT_NEAR(c.year[CircleOfTime::Top], At(2026, 6, 21, 11), 1e-9);
    EXPECT_NEAR(c.year[CircleOfTime::UpperRight], At(2026, 6, 21, 11) + 61, 1e-9);
    // 9 December to 7 January: 30 days, a sixth is 5.
    EXPECT_EQ(c.X, 5);
    EXPECT_NEAR(c.lunation[CircleOfTime::Bottom], At(2026, 12, 9, 3), 1e-9);
    EXPECT_NEAR(c.lunation[CircleOfTime::LowerLeft], At(2026, 12, 14, 3), 1e-9);
    EXPECT_NEAR(c.M, At(2027, 1, 7, 23), 1e-9);
    // Halves round to even: 9 December to 4 January is 27 days, a sixth is 4.5, so 4.
    s.nextNewMoon = [](double) { return At(2027, 1, 4, 20); };
    EXPECT_EQ(CircleOfTime::Compute(At(2026, 12, 16, 3), Cycles::FixedZone(3, 0), s).X, 4);
    // 00:30 on 1 January local time (21:30 UT the day before): the new year's solstices.
    const CircleOfTime::Circle newYear = CircleOfTime::Compute(At(2026, 12, 31, 21, 30), Cycles::FixedZone(3, 0), s);
    EXPECT_EQ(DateValue::decodeDate(newYear.J).year, 2027);
    EXPECT_EQ(newYear.R0, At(2027, 1, 1, 6));
}

TEST(CircleOfTime, TheDayRingTellsPolarNightAndDay)
{
    // Murmansk, by its zone (UTC+3); in March its day and night both stand.
    const Cycles::Place murmansk{68, 58, 0, 33, 5, 0, false, false};
    const Cycles::ZoneOffset zone = Cycles::FixedZone(3, 0);
    const struct { double now; QString polar; } cases[] = {
        {At(2026, 12, 16, 9), Cycles::PolarNightText},
        {At(2026, 6, 21, 9), Cycles::PolarDayText},
        {At(2026, 3, 21, 9), QString()},
    };
    for (const auto& c : cases) {
        const CircleOfTime::Circle circle = CircleOfTime::Compute(c.now, zone, CircleOfTime::Astronomy(murmansk, zone));
        EXPECT_EQ(circle.polar, c.polar) << DateValue::formatDate(c.now).toStdString();
        // The ring has its six values exactly when no polar text stands.
        for (double v : circle.day)
            EXPECT_EQ(v == 0, !c.polar.isEmpty()) << DateValue::formatDate(c.now).toStdString();
    }
}
