// The solar days without a window: the solar year, its months, sunrise and sunset rows.
#include "CalendarDates.h"
#include "CyclesCommon.h"
#include "DateValue.h"
#include "SunDayCalc.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {
const Cycles::Place kMoscow{55, 45, 0, 37, 35, 0, false, false};
const Cycles::Place kMurmansk{68, 58, 0, 33, 5, 0, false, false};

// A calendar whose equinox is `minutes` after a sunrise at 06:00 on 20 March of every year.
SunDays::SolarCalendar Fixed(int minutes)
{
    return SunDays::SolarCalendar([minutes](int year) { return At(year, 3, 20, 6) + minutes / 1440.0; },
                                  [](double date) { return std::floor(date) + 0.25; });
}
}  // namespace

TEST(SunDays, TheSolarYearStartsOnTheEquinoxDayOrTheNextAfterSunrise)
{
    SunDays::SolarCalendar before = Fixed(-1), after = Fixed(1);
    EXPECT_EQ(std::floor(before.foundSunDay(At(2026, 5, 1))), At(2026, 3, 20));
    EXPECT_EQ(std::floor(after.foundSunDay(At(2026, 5, 1))), At(2026, 3, 21));
    EXPECT_EQ(before.CountSunDays(At(2026, 3, 20)), 1);
    EXPECT_EQ(after.CountSunDays(At(2026, 3, 20)), 5);  // still the old year's 13th month
    EXPECT_EQ(after.CountSunDays(At(2026, 3, 21)), 1);

    // The real equinoxes at Moscow: 2024 at 06:06 local, before the sunrise at 06:48;
    // 2025 at 12:01 local, after sunrise.
    const Cycles::ZoneOffset msk = Cycles::FixedZone(3, 0);
    SunDays::SolarCalendar moscow(SunDays::MarchEquinox(msk), SunDays::Sunrise(kMoscow, msk));
    EXPECT_NEAR(moscow.foundSunDay(At(2024, 1, 1)), At(2024, 3, 20, 6, 6), 3.0 / 1440);
    EXPECT_NEAR(moscow.foundSunDay(At(2025, 1, 1)), At(2025, 3, 21, 12, 1), 3.0 / 1440);
    EXPECT_EQ(moscow.CountSunDays(At(2024, 3, 20)), 1);
    EXPECT_EQ(moscow.CountSunDays(At(2025, 3, 20)), 6);  // 2024 was a year of 366 days
    EXPECT_EQ(moscow.SunMonthSection(At(2025, 3, 20)), 136);
    EXPECT_EQ(moscow.CountSunDays(At(2025, 3, 21)), 1);
}

TEST(SunDays, MonthsOfThirtyDaysAndTheThirteenthMonth)
{
    SunDays::SolarCalendar c = Fixed(-1);  // every year starts on 20 March
    struct Case { double date; int day, month, section; };
    const Case cases[] = {
        {At(2026, 3, 20), 1, 1, 1},   {At(2026, 4, 18), 30, 1, 1}, {At(2026, 4, 19), 1, 2, 2},
        {At(2027, 3, 14), 30, 12, 12}, {At(2027, 3, 15), 1, 13, 131},
        {At(2027, 3, 19), 5, 13, 135},  // the last day of a year of 365 days
        {At(2027, 2, 1), 19, 11, 11},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.CountSunDays(k.date), k.day) << DateValue::formatDate(k.date).toStdString();
        EXPECT_EQ(c.CountSunMonths(k.date), k.month);
        EXPECT_EQ(c.SunMonthSection(k.date), k.section);
    }
    // In a year of 366 days (20 March 2027 to 19 March 2028 holds 29 February) day 6 exists.
    EXPECT_EQ(c.SunMonthSection(At(2028, 3, 19)), 136);
}

TEST(SunDays, RowsShowSunriseAndSunsetOrADashInPolarDayAndNight)
{
    const Cycles::ZoneOffset msk = Cycles::FixedZone(3, 0);
    SunDays::SolarCalendar c = Fixed(-1);
    auto sun = [](int, int, double) { return 275.5; };
    // Moscow on 16 December: sunrise 08:54, sunset 15:56.
    std::vector<SunDays::Row> rows = SunDays::Rows(At(2026, 12, 16), At(2026, 12, 16, 12), c, kMoscow, msk, sun);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_TRUE(rows[0].dateRow.startsWith("  1    |     16.12.2026   (Ср)    |     "));
    EXPECT_EQ(rows[0].date, At(2026, 12, 16));
    EXPECT_EQ(rows[29].date, At(2027, 1, 14));
    EXPECT_NEAR(SunDays::RiseSetOfDay(At(2026, 12, 16), kMoscow, msk, true), At(2026, 12, 16, 8, 54), 2.0 / 1440);
    EXPECT_NEAR(SunDays::RiseSetOfDay(At(2026, 12, 16), kMoscow, msk, false), At(2026, 12, 16, 15, 56), 2.0 / 1440);
    // Murmansk: the polar night and the polar day are told in place of the two times.
    const struct { double date; QString text; } polar[] = {{At(2026, 12, 21), Cycles::PolarNightText},
                                                          {At(2026, 6, 21), Cycles::PolarDayText}};
    for (const auto& p : polar) {
        rows = SunDays::Rows(p.date, p.date + 0.5, c, kMurmansk, msk, sun);
        EXPECT_TRUE(rows[0].riseSetRow.endsWith(p.text)) << rows[0].riseSetRow.toStdString();
    }
    // In a far eastern zone the sunrise is that of the local date (the day before in UT).
    const Cycles::Place vladivostok{43, 7, 0, 131, 54, 0, false, false};
    const double rise = SunDays::RiseSetOfDay(At(2026, 12, 16), vladivostok, Cycles::FixedZone(10, 0), true);
    EXPECT_EQ(std::floor(rise), At(2026, 12, 16));
    EXPECT_NEAR(rise, At(2026, 12, 16, 8, 34), 15.0 / 1440);
}

TEST(SunDays, EveryDayWithoutSunriseAndSunsetNamesItsPolarNight)
{
    // Across the end of Murmansk's polar night no row shows two dashes: the days the rising
    // routines find no crossing are the polar night's, and then the times follow.
    SunDays::SolarCalendar c = Fixed(-1);
    auto sun = [](int, int, double) { return 275.5; };
    const std::vector<SunDays::Row> rows =
        SunDays::Rows(At(2026, 12, 20), At(2026, 12, 20, 12), c, kMurmansk, Cycles::FixedZone(3, 0), sun);
    int polar = 0;
    for (const SunDays::Row& r : rows) {
        EXPECT_FALSE(r.riseSetRow.endsWith("—           —")) << r.riseSetRow.toStdString();
        polar += r.riseSetRow.endsWith(Cycles::PolarNightText);
    }
    EXPECT_GT(polar, 15);
    EXPECT_LT(polar, 30);
}
