#include "astro_datevalue.h"
#include "moon.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Chinese new year, 1900 to 2100, as month * 100 + day. Listed once with the npm package
// lunar-javascript 1.7.7 (MIT, by 6tail): Lunar.fromYmd(year, 1, 1).getSolar().
const int kNewYear1900[201] = {
    131, 219, 208, 129, 216, 204, 125, 213, 202, 122, 210, 130, 218, 206, 126,
    214, 203, 123, 211, 201, 220, 208, 128, 216, 205, 124, 213, 202, 123, 210,
    130, 217, 206, 126, 214, 204, 124, 211, 131, 219, 208, 127, 215, 205, 125,
    213, 202, 122, 210, 129, 217, 206, 127, 214, 203, 124, 212, 131, 218, 208,
    128, 215, 205, 125, 213, 202, 121, 209, 130, 217, 206, 127, 215, 203, 123,
    211, 131, 218, 207, 128, 216, 205, 125, 213, 202, 220, 209, 129, 217, 206,
    127, 215, 204, 123, 210, 131, 219, 207, 128, 216, 205, 124, 212, 201, 122,
    209, 129, 218, 207, 126, 214, 203, 123, 210, 131, 219, 208, 128, 216, 205,
    125, 212, 201, 122, 210, 129, 217, 206, 126, 213, 203, 123, 211, 131, 219,
    208, 128, 215, 204, 124, 212, 201, 122, 210, 130, 217, 206, 126, 214, 202,
    123, 211, 201, 219, 208, 128, 215, 204, 124, 212, 202, 121, 209, 129, 217,
    205, 126, 214, 203, 123, 211, 131, 219, 207, 127, 215, 205, 124, 212, 202,
    122, 209, 129, 217, 206, 126, 214, 203, 124, 210, 130, 218, 207, 127, 215,
    205, 125, 212, 201, 121, 209};

}  // namespace

TEST(MoonChinese, NewYearDates1900To2100)
{
    for (int year = 1900; year <= 2100; ++year) {
        const AstroDate::TDateParts d = AstroDate::DecodeDate(HistoricToDateTime(ChineseNewYearDate(year)));
        EXPECT_EQ(d.year, year);
        EXPECT_EQ(d.month * 100 + d.day, kNewYear1900[year - 1900]) << year;
    }
}

TEST(MoonChinese, NewYearIsAWholeBeijingDay)
{
    const double d = ChineseNewYearDate(2000);
    EXPECT_EQ(d, AstroDate::EncodeDate(2000, 2, 5));
}

TEST(MoonChinese, DatesAroundTheNewYearOf2000)
{
    const struct {
        int y, m, d;
        int year, month, day;
        int dayStem, dayBranch;
    } cases[] = {
        {2000, 2, 5, 4637, 1, 1, 9, 5},
        {2000, 2, 4, 4636, 12, 29, 8, 4},
        {2000, 1, 1, 4636, 11, 25, 4, 6},
        {1949, 10, 1, 4586, 8, 10, 0, 0},
    };
    for (const auto& c : cases) {
        const TChineseCalendarDate r = CalcChineseDate(AstroDate::EncodeDate(c.y, c.m, c.d));
        EXPECT_EQ(r.year, c.year) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r.month, c.month) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r.day, c.day) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r.dayStem, c.dayStem) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(r.dayBranch, c.dayBranch) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_FALSE(r.leapMonth);
    }
    const TChineseCalendarDate ny = CalcChineseDate(AstroDate::EncodeDate(2000, 2, 5));
    EXPECT_EQ(ny.cycle, 78);
    EXPECT_EQ(ny.yearInCycle, 17);
    EXPECT_EQ(ny.yearStem, 6);
    EXPECT_EQ(ny.yearBranch, 4);
    EXPECT_EQ(ny.monthStem, 4);
    EXPECT_EQ(ny.monthBranch, 2);
}

TEST(MoonChinese, LeapMonthOf2023)
{
    // 2023 has a leap second month: it begins on 22 March 2023 and follows month 2.
    const TChineseCalendarDate before = CalcChineseDate(AstroDate::EncodeDate(2023, 3, 19));
    EXPECT_EQ(before.month, 2);
    EXPECT_EQ(before.day, 28);
    EXPECT_FALSE(before.leapMonth);
    const TChineseCalendarDate leap = CalcChineseDate(AstroDate::EncodeDate(2023, 3, 22));
    EXPECT_EQ(leap.month, 2);
    EXPECT_TRUE(leap.leapMonth);
    EXPECT_TRUE(leap.leapYear);
    EXPECT_EQ(leap.day, 1);
    const TChineseCalendarDate after = CalcChineseDate(AstroDate::EncodeDate(2023, 4, 20));
    EXPECT_EQ(after.month, 3);
    EXPECT_FALSE(after.leapMonth);
    EXPECT_EQ(after.day, 1);
}

TEST(MoonChinese, WinterSolsticeDayStaysInMonth11)
{
    // 21 December 2000 (Beijing) is the solstice day.
    const double solstice = NextMajorTermBeijing(EncodeHistoricDate(2000, 12, 15));
    EXPECT_EQ(solstice, AstroDate::EncodeDate(2000, 12, 21));
    EXPECT_EQ(CalcChineseDate(solstice).month, 11);
}

namespace {

double BeijingDayOf(double ut) { return std::floor(UtToBeijing(ut)); }

// The new year of a Gregorian year worked out from the library's solstices, principal terms and
// new moons alone: the second new moon after the December solstice of the year before, the
// third when the year from that solstice to the next has 13 months and the first month without
// a principal term falls before the second new moon.
double NewYearFromSolsticesAndNewMoons(int year)
{
    const double w0 = BeijingDayOf(SeasonStartDate(year - 1, 0));
    const double w1 = BeijingDayOf(SeasonStartDate(year, 0));
    std::vector<double> moons;  // Beijing days of the new moons from a month before w0 on
    for (double t = PrevMoonPhase(SeasonStartDate(year - 1, 0) - 30, mpNewMoon); moons.size() < 18;
         t = NextMoonPhase(t + 1, mpNewMoon))
        moons.push_back(BeijingDayOf(t));
    std::vector<double> terms;  // the principal terms (multiples of 30 degrees) around the year
    for (int y = year - 1; y <= year + 1; ++y)
        for (int k = 0; k < 24; k += 2)
            terms.push_back(BeijingDayOf(SunLongitudeDate(y, k)));
    auto lastMoonUpTo = [&](double day) {
        std::size_t i = 0;
        while (i + 1 < moons.size() && moons[i + 1] <= day)
            ++i;
        return i;
    };
    auto hasTerm = [&](std::size_t month) {
        for (double t : terms)
            if (moons[month] <= t && t < moons[month + 1])
                return true;
        return false;
    };
    const std::size_t m11 = lastMoonUpTo(w0);
    const bool thirteenMonths = lastMoonUpTo(w1) - m11 == 13;
    const bool leapBefore = thirteenMonths && (!hasTerm(m11 + 1) || !hasTerm(m11 + 2));
    return moons[m11 + (leapBefore ? 3 : 2)];
}

}  // namespace

TEST(MoonChinese, NewYearsOfTheJulianCenturyAgreeWithTheSolsticesAndNewMoons)
{
    // Before 1583 the historic date is Julian: 24 January 1582 Julian is 3 February 1582 Gregorian.
    const double ny1582 = ChineseNewYearDate(1582);
    EXPECT_EQ(ny1582, AstroDate::EncodeDate(1582, 2, 3));
    EXPECT_EQ(HistoricToDateTime(ny1582), AstroDate::EncodeDate(1582, 1, 24));
    for (int year = 1500; year <= 1600; ++year) {
        const double ny = ChineseNewYearDate(year);
        EXPECT_EQ(ny, NewYearFromSolsticesAndNewMoons(year)) << year;
        const TChineseCalendarDate first = CalcChineseDate(ny);
        EXPECT_EQ(first.month, 1) << year;
        EXPECT_EQ(first.day, 1) << year;
        EXPECT_FALSE(first.leapMonth) << year;
        EXPECT_EQ(first.year, year + 2637) << year;
        const TChineseCalendarDate last = CalcChineseDate(ny - 1);
        EXPECT_EQ(last.month, 12) << year;
        EXPECT_EQ(last.year, year + 2636) << year;
    }
}
