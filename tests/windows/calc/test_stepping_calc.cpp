// The stepping arithmetic of the chart window: moments, arcs and the directed ring.
#include "DateValue.h"
#include "Errors.h"
#include "SkyMapStepCalc.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

using DateValue::encodeDateTime;
using namespace SkyMapStep;

// Month and year steps keep the day of the month but clamp it to the target month's length. For
// example, 31 January plus a month is 28 February, and 29 February 2024 plus a year is 28 February
// 2025. Minute, hour and day steps carry the clock across month ends, leap days and century ends.
TEST(StepArithmetic, MinutesToYearsAcrossMonthEndsAndLeapDays)
{
    struct Case {
        double from;
        int unit;
        double amount;
        double want;
    };
    const Case cases[] = {
        {encodeDateTime(2027, 1, 31, 10, 0, 0), Months, 1, encodeDateTime(2027, 2, 28, 10, 0, 0)},
        {encodeDateTime(2027, 2, 28, 10, 0, 0), Months, 1, encodeDateTime(2027, 3, 28, 10, 0, 0)},
        {encodeDateTime(2024, 3, 31, 6, 30, 0), Months, -1, encodeDateTime(2024, 2, 29, 6, 30, 0)},
        {encodeDateTime(2024, 1, 15, 0, 0, 0), Months, -13, encodeDateTime(2022, 12, 15, 0, 0, 0)},
        {encodeDateTime(2024, 2, 29, 12, 0, 0), Years, 1, encodeDateTime(2025, 2, 28, 12, 0, 0)},
        {encodeDateTime(2024, 2, 29, 12, 0, 0), Years, -4, encodeDateTime(2020, 2, 29, 12, 0, 0)},
        {encodeDateTime(2024, 2, 28, 23, 58, 0), Minutes, 5, encodeDateTime(2024, 2, 29, 0, 3, 0)},
        {encodeDateTime(2023, 2, 28, 22, 0, 0), Hours, 3, encodeDateTime(2023, 3, 1, 1, 0, 0)},
        {encodeDateTime(2000, 1, 1, 0, 0, 0), Hours, -25, encodeDateTime(1999, 12, 30, 23, 0, 0)},
        {encodeDateTime(2024, 2, 28, 12, 0, 0), Days, 2, encodeDateTime(2024, 3, 1, 12, 0, 0)},
        // Long minute steps: more milliseconds than 32 bits hold.
        {encodeDateTime(2000, 1, 1, 0, 0, 0), Minutes, 5000000, encodeDateTime(2009, 7, 4, 5, 20, 0)},
        {encodeDateTime(1900, 1, 1, 0, 30, 0), Minutes, -60, encodeDateTime(1899, 12, 31, 23, 30, 0)},
    };
    for (const Case& c : cases) {
        const double got = StepMoment(c.from, c.unit, c.amount);
        EXPECT_NEAR(got, c.want, 1e-9) << FormatMoment(c.from).toStdString() << " unit " << c.unit << " by "
                                       << c.amount << ": " << FormatMoment(got).toStdString();
        // Only fixed-length units round-trip. A month back from 28 February gives 28 January, not
        // the 31 January that stepped there.
        if (c.unit != Months && c.unit != Years) {
            EXPECT_NEAR(StepMoment(got, c.unit, -c.amount), c.from, 1e-9) << "back then forward is the same moment";
        }
    }
    // A step past year 9999 throws EConvertError instead of returning a moment.
    EXPECT_THROW(StepMoment(encodeDateTime(9999, 6, 1, 0, 0, 0), Years, 1), EConvertError);
}

TEST(StepArithmetic, ProfectionAndPrimaryArcsByHand)
{
    // Age date 3 March 1925: Y = 25, M = 2, D = 3.
    const double myDate = encodeDateTime(1970, 5, 10, 8, 0, 0);
    // The age 25 years, 2 months and 3 days gives the expected arc: 1 × 30 + 2 × 2.5 + 90 / 365.25
    // = 35.2464 degrees.
    const double now = myDate + DateValue::encodeDate(1925, 3, 3);
    EXPECT_NEAR(ProfectionArc(now, myDate), (25 % 12) * 30.0 + 2 * 2.5 + 3 * 30.0 / 365.25, 1e-12);
    EXPECT_EQ(ArcText(ProfectionArc(now, myDate)), QStringLiteral("35,2464"));

    // Born 15 June 1980: on 1 January 2021 the last birthday is 15 June 2020, age 40.
    const double natal = encodeDateTime(1980, 6, 15, 12, 0, 0);
    const double newYear = encodeDateTime(2021, 1, 1, 10, 0, 0);
    // The day count is daysTo plus one: 200 + 1 = 201, so the arc is 40 + 201 / 365.25. The third
    // argument adds its days to that count.
    const int days = QDate(2020, 6, 15).daysTo(QDate(2021, 1, 1)) + 1;
    EXPECT_NEAR(PrimaryArc(natal, newYear, 0), 40 + days / 365.25, 1e-12);
    EXPECT_NEAR(PrimaryArc(natal, newYear, 10), 40 + (days + 10) / 365.25, 1e-12);
    // No drop at the New Year, none at the birthday, and the arc is in degrees.
    double previous = PrimaryArc(natal, encodeDateTime(2020, 5, 31, 0, 0, 0), 0);
    // Steps day by day across the birthday and the New Year. Each day adds about 1/365.25, so a
    // rise under 0.01 shows there is neither a reset nor a jump.
    for (double t = encodeDateTime(2020, 6, 1, 0, 0, 0); t < encodeDateTime(2021, 7, 1, 0, 0, 0); t += 1) {
        const double a = PrimaryArc(natal, t, 0);
        EXPECT_GT(a, previous) << FormatMoment(t).toStdString();
        EXPECT_LT(a - previous, 0.01) << FormatMoment(t).toStdString();
        previous = a;
    }
    // A 29 February birthday in a common year falls on 28 February.
    const double leap = encodeDateTime(1980, 2, 29, 6, 0, 0);
    // 28 February 2021 is itself the birthday, so it counts as day 1 of age 41. Likewise 29
    // February 2024 is day 1 of age 44.
    EXPECT_NEAR(PrimaryArc(leap, encodeDateTime(2021, 2, 28, 9, 0, 0), 0), 41 + 1 / 365.25, 1e-12);
    EXPECT_NEAR(PrimaryArc(leap, encodeDateTime(2024, 2, 29, 9, 0, 0), 0), 44 + 1 / 365.25, 1e-12);

    // The direction values at age 40 and the secondary-direction day number.
    const DirectionValues v = DirectionValuesFor(natal, encodeDateTime(2020, 12, 1, 0, 0, 0));
    EXPECT_EQ(v.countYear, 40);
    EXPECT_EQ(v.sumGradusDirect, 0);
    EXPECT_DOUBLE_EQ(v.date1TwoDirect, natal + 40) << "the directed chart keeps the time of birth";
    EXPECT_EQ(SecondaryDayNumber(v.date1TwoDirect + 1, natal), 42);
}

// ArcText rounds to four decimals, writes a decimal comma and drops trailing zeros and a bare
// comma. So 56.89799 gives 56,898, -12.34565 gives -12,3457, and 359.99996 rounds up to 360.
TEST(StepArithmetic, ArcTextHasTheFourDecimalsOfTheRoundedArc)
{
    const struct {
        double arc;
        const char* want;
    } cases[] = {
        {56.898, "56,898"},          {56.89799, "56,898"},  {0.7392, "0,7392"},  {35.24640001, "35,2464"},
        {0.00005, "0,0001"},         {-12.34565, "-12,3457"}, {359.99996, "360"}, {30, "30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArcText(c.arc), QString::fromLatin1(c.want)) << c.arc;
    // Every arc of the circle, to the ten-thousandth: never more than four decimals.
    for (int k = 0; k <= 3600000; k += 7) {
        const QString text = ArcText(k / 10000.0 + 0.00001);
        // Without a comma, indexOf gives -1, so the measure is the length plus one. That is at
        // most 4 for whole degrees up to 360.
        ASSERT_LE(text.size() - text.indexOf(QLatin1Char(',')), 5) << text.toStdString();
    }
}

// TurnedChartLines adds the angle to each position. It rewrites both the sign-letter form and the
// degrees.minutes after the bar, and keeps a trailing N. 24°15' plus 10 passes 30°, so the letter
// A becomes B. A line with no position is copied unchanged.
TEST(StepArithmetic, DirectedLinesStandWhereTheRingDrawsThem)
{
    const QStringList lines{
        QStringLiteral("0 - Sun             =  24A15 | 24.15"),
        QStringLiteral("4 - Mars             =  2L30N | 332.30"),
        QStringLiteral("15 - House 1       = 0A00 | 0.00"),
        QStringLiteral("no position"),
    };
    EXPECT_EQ(TurnedChartLines(lines, 10),
              QStringList({QStringLiteral("0 - Sun             =  4B15 | 34.15"),
                           QStringLiteral("4 - Mars             =  12L30N | 342.30"),
                           QStringLiteral("15 - House 1       = 10A00 | 10.00"), QStringLiteral("no position")}));
    // Turning 0°00' back by half a degree wraps below zero to 359°30'.
    EXPECT_EQ(TurnedChartLines(lines.mid(2, 1), -0.5), QStringList({QStringLiteral("15 - House 1       = 29L30 | 359.30")}));
    // 332°30' plus 35.2464 is 367.7464, which wraps to 7.7464 degrees and is written with rounded
    // minutes as 7°45'.
    EXPECT_EQ(TurnedChartLines(lines.mid(1, 1), 35.2464),
              QStringList({QStringLiteral("4 - Mars             =  7A45N | 7.45")}));
}
