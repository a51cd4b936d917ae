#include "Calc_sweRu.h"
#include "DateValue.h"
#include "Errors.h"
#include "TestHome.h"
#include "astro_errors.h"
#include "calc_calendar.h"

#include <QDate>
#include <cmath>
#include <gtest/gtest.h>

TEST(CalendarServices, EasterInAwkwardYears)
{
    // Published dates of Western Easter, among them the century years, the epact-25 rule
    // (1954, 1981) and the extremes of 22 March and 25 April.
    const struct { int year, month, day; } cases[] = {
        {2024, 3, 31}, {2025, 4, 20}, {2038, 4, 25}, {2285, 3, 22}, {1818, 3, 22}, {1943, 4, 25},
        {1900, 4, 15}, {2000, 4, 23}, {2100, 3, 28}, {1954, 4, 18}, {1981, 4, 19}, {1583, 4, 10},
        {2008, 3, 23}, {2011, 4, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(DateValue::toQDate(calc::EasterDate(c.year)), QDate(c.year, c.month, c.day)) << c.year;
    EXPECT_THROW(calc::EasterDate(0), EConvertError);
    EXPECT_THROW(calc::EasterDate(10000), EConvertError);
}

TEST(CalendarServices, YearRulerBeginsAtTheMarchEquinox)
{
    TestHome home;
    const double feb15 = DateValue::encodeDate(2026, 2, 15);
    const double mar19 = DateValue::encodeDate(2026, 3, 19);
    const double mar20 = DateValue::encodeDate(2026, 3, 20);
    EXPECT_EQ(calc::YearRulerText(feb15, 3), "24");
    EXPECT_EQ(calc::YearRulerText(mar19, 3), "24");
    EXPECT_EQ(calc::YearRulerText(mar20, 3), "25");
    EXPECT_EQ(calc::YearRulerText(DateValue::encodeDate(1900, 6, 1), 3), "1");
    EXPECT_EQ(calc::YearRulerText(mar20, 1), QStringLiteral("Планета-управитель года Меркурий"));
    EXPECT_TRUE(calc::YearRulerText(mar20, 2).startsWith(QStringLiteral("Планета-управитель длит. периода ")));
    EXPECT_EQ(calc::YearRulerText(mar20, 4), "");
}

TEST(CalendarServices, DegreeTexts)
{
    EXPECT_DOUBLE_EQ(calc::ParseDegMinSec("55:45:00"), 55.75);
    EXPECT_DOUBLE_EQ(calc::ParseDegMinSec("-37:36"), -37.6);
    EXPECT_DOUBLE_EQ(calc::ParseDegMinSec("-0:30:00"), -0.5);
    EXPECT_DOUBLE_EQ(calc::ParseDegMinSec("- 37:30"), -37.5);
    EXPECT_DOUBLE_EQ(calc::ParseDegMinSec("+10:30"), 10.5);
    EXPECT_DOUBLE_EQ(calc::ParseDegMinSec("12"), 12);
    EXPECT_NEAR(calc::ParseDegMinSec("10:05"), 10.083333, 1e-6);
    EXPECT_THROW(calc::ParseDegMinSec("abc"), EConvertError);
    EXPECT_THROW(calc::ParseDegMinSec("10:xx"), EConvertError);

    EXPECT_DOUBLE_EQ(calc::DegToDegMinValue(12.0833), 12.05);
    EXPECT_DOUBLE_EQ(calc::DegToDegMinValue(29.9999), 30.0);
    EXPECT_DOUBLE_EQ(calc::DegToDegMinValue(359.995), 360.0);
}

TEST(CalendarServices, BodyAtDateInUniversalTimeOfTheZone)
{
    TestHome home;
    // 12:00 local in zone +3 is 09:00 UT; +5:30 and -3:30 (written -4 and 30) likewise.
    const double noon = DateValue::encodeDateTime(2000, 1, 1, 12, 0, 0);
    const struct { int h, m; int utHour, utMinute; } zones[] = {{3, 0, 9, 0}, {5, 30, 6, 30}, {-4, 30, 15, 30}, {0, 30, 11, 30}};
    for (const auto& z : zones) {
        const double lon = calc::CalcBodyAtDate(0, z.h, z.m, noon);
        EXPECT_EQ(ChartHour, z.utHour) << z.h << ":" << z.m;
        EXPECT_EQ(ChartMinute, z.utMinute) << z.h << ":" << z.m;
        const double jd = Swe::JulDay(2000, 1, 1, z.utHour + z.utMinute / 60.0);
        EXPECT_NEAR(lon, Swe::CalcUt(jd, 0, SEFLG_SWIEPH_ | SEFLG_TRUEPOS_).coords[0], 1e-9);
    }
    EXPECT_NEAR(calc::CalcBodyAtDate(0, 0, 0, noon), 280.37, 0.05);  // the Sun at J2000
}

TEST(CalendarServices, LunarDayCountsFromTheNewMoonAtEachMoonrise)
{
    // Moscow; new moon 2000-01-06 18:14 UT.
    const double lonWest = -37.6, lat = 55.75;
    auto day = [&](int y, int m, int d, int h, int mi) {
        return calc::LunarDayNumber(DateValue::encodeDateTime(y, m, d, h, mi, 0), lonWest, lat, 3, 0).toInt();
    };
    // Just after the new moon, before the first moonrise that follows it: the first lunar day.
    EXPECT_EQ(day(2000, 1, 6, 23, 0), 1);
    // Ten days on, the count has grown by about ten.
    const int later = day(2000, 1, 16, 23, 0);
    EXPECT_GE(later, 10);
    EXPECT_LE(later, 12);
    // The day before the next new moon is the last or the one before.
    EXPECT_GE(day(2000, 2, 4, 23, 0), 28);
    // Day by day through the lunation, the days without a moonrise included: the count grows
    // by one a day at most and stands still on a day without a moonrise.
    int previous = day(2000, 1, 7, 23, 0);
    int stood = 0;
    for (int d = 8; d <= 35; ++d) {
        const int n = d <= 31 ? day(2000, 1, d, 23, 0) : day(2000, 2, d - 31, 23, 0);
        EXPECT_GE(n, previous) << d;
        EXPECT_LE(n, previous + 1) << d;
        stood += n == previous ? 1 : 0;
        previous = n;
    }
    EXPECT_GE(stood, 1);
}
