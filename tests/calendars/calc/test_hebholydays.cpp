// The Hebrew calendar arithmetic and the ten holidays. Reference dates: the worked values of
// the holiday tables for 5784/5785 and, for the other years, the arithmetic Hebrew calendar
// (molad of Tishrei with the four postponements), which is independent of Gauss's formula.
#include "DateValue.h"
#include "HebHolyDays.h"

#include <gtest/gtest.h>

using namespace HebHolyDays;

namespace {

struct Civil {
    int y, m, d;
};

// A civil date: Julian calendar before 15 October 1582, Gregorian from it.
double At(Civil c) { return CivilDateToDateTime(c.y, c.m, c.d); }

// Shows a date as day.month.year through the civil conversion. Comparing two Show strings
// therefore compares calendar days and ignores the time of day.
std::string Show(double date)
{
    int y = 0, m = 0, d = 0;
    DateTimeToCivilDate(date, y, m, d);
    return std::to_string(d) + "." + std::to_string(m) + "." + std::to_string(y);
}

}  // namespace

TEST(HebrewCalendar, JulianDaysAcrossTheGregorianReform)
{
    // 4 and 15 October 1582 are consecutive Julian days. The ten days between them do not exist,
    // so asking for one of them returns 0.
    EXPECT_DOUBLE_EQ(CalendarToJulianDay(1582, 10, 4), 2299159.5);
    EXPECT_DOUBLE_EQ(CalendarToJulianDay(1582, 10, 15), 2299160.5);
    EXPECT_DOUBLE_EQ(CalendarToJulianDay(1582, 10, 10), 0) << "a day the reform skipped";
    EXPECT_DOUBLE_EQ(CalendarToJulianDay(2000, 1, 1), 2451544.5);
    // Year -4712 is astronomical numbering, with no year zero skipped.
    EXPECT_DOUBLE_EQ(CalendarToJulianDay(-4712, 1, 1), -0.5) << "Meeus: the start of the Julian period";
    // Date value 0 and JD 2415018.5 map to each other both ways.
    EXPECT_DOUBLE_EQ(DateTimeToJulianDay(0), 2415018.5);
    EXPECT_DOUBLE_EQ(JulianDayToDateTime(2415018.5), 0);

    const struct {
        double jd;
        Civil date;
    } inverse[] = {{2299160.5, {1582, 10, 15}}, {2299159.5, {1582, 10, 4}}, {2451544.5, {2000, 1, 1}},
                   {1721423.5, {1, 1, 1}},      {2086307.5, {1000, 1, 1}},  {2816786.5, {2999, 12, 31}}};
    // Each pair is checked in both directions, from year 1 to 2999 and on both sides of the
    // reform.
    for (const auto& c : inverse) {
        int y = 0, m = 0, d = 0;
        JulianDayToCalendar(c.jd, y, m, d);
        // Packing y × 10000 + m × 100 + d compares all three outputs at once and prints a single
        // number on failure. For example, 15 October 1582 gives 15821015.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.date.y * 10000 + c.date.m * 100 + c.date.d) << c.jd;
        EXPECT_DOUBLE_EQ(CalendarToJulianDay(c.date.y, c.date.m, c.date.d), c.jd);
    }
    // Presetting the outputs to 7 detects any write: a negative JD must leave all three untouched.
    int y = 7, m = 7, d = 7;
    JulianDayToCalendar(-1, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 70707) << "a negative JD leaves the outputs alone";
}

TEST(HebrewCalendar, PassoverAlsoBeforeTheReform)
{
    // Before 1583 the formula's Q is negative: its whole part must be the floor.
    const struct {
        int year;
        Civil passover;
    } cases[] = {{2000, {2000, 4, 20}}, {2012, {2012, 4, 7}},  {2024, {2024, 4, 23}}, {2025, {2025, 4, 13}},
                 {2026, {2026, 4, 2}},  {1584, {1584, 3, 27}}, {1583, {1583, 4, 7}},  {1493, {1493, 4, 2}},
                 {1001, {1001, 4, 12}}, {34, {34, 3, 23}},     {2, {2, 4, 16}},       {9999, {9999, 5, 25}},
                 {1500, {1500, 3, 15}}, {1581, {1581, 3, 19}},  {18, {18, 3, 20}}};
    // Show compares days only, so any time part of PassoverDate is ignored. The years run from 2
    // to 9999 and include 1581, 1583 and 1584 around the reform.
    for (const auto& c : cases)
        EXPECT_EQ(Show(PassoverDate(c.year)), Show(At(c.passover))) << c.year;
}

TEST(HebrewCalendar, EveryYearHasOneOfTheSixLengths)
{
    // Two Passovers a day too early or too late would give a year of 352 or 356 days.
    for (int h = 3762; h <= 13759; ++h) {
        // Rosh HaShanah lies 163 days after Passover, so Hebrew year h runs from the Passover of
        // civil year h-3761 plus 163 days to that of h-3760 plus 163. The Passover difference is
        // therefore the length of year h: 353 to 355 days if common, 383 to 385 if leap.
        const double n = PassoverDate(h - 3760) - PassoverDate(h - 3761);
        ASSERT_TRUE(n == 353 || n == 354 || n == 355 || n == 383 || n == 384 || n == 385) << h << ": " << n;
    }
}

// Rosh HaShanah and the year type of leap and common years of every length, modern and
// before the reform (Julian dates).
TEST(HebrewCalendar, NewYearsAndYearTypes)
{
    const struct {
        int hebrewYear;
        Civil roshHaShanah;
        int type;
    } years[] = {
        {5779, {2018, 9, 10}, 5}, {5780, {2019, 9, 30}, 2}, {5781, {2020, 9, 19}, 0}, {5782, {2021, 9, 7}, 4},
        {5783, {2022, 9, 26}, 2}, {5784, {2023, 9, 16}, 3}, {5785, {2024, 10, 3}, 2}, {5786, {2025, 9, 23}, 1},
        {5343, {1582, 9, 17}, 2}, {5344, {1583, 9, 17}, 2}, {5253, {1492, 9, 22}, 2}, {4761, {1000, 9, 2}, 5},
        {3794, {33, 9, 14}, 0},   {3762, {1, 9, 8}, 3},
    };
    // The year types are the values the implementation returns; the test only pins them for known
    // years.
    for (const auto& c : years) {
        SCOPED_TRACE(c.hebrewYear);
        const double rh = At(c.roshHaShanah);
        EXPECT_EQ(HebrewYearType(c.hebrewYear), c.type);
        double date = 0;
        EXPECT_TRUE(HebrewToDateTime(c.hebrewYear, Tishrei, 1, date));
        EXPECT_EQ(Show(date), Show(rh));
        int h = 0, m = 0, d = 0;
        DateTimeToHebrew(rh, h, m, d);
        // Rosh HaShanah packs as month 7, day 1, so Tishrei is month 7 in this numbering. The day
        // before it is 29 Elul, month 6, of the previous year.
        EXPECT_EQ(h * 10000 + m * 100 + d, c.hebrewYear * 10000 + 701);
        DateTimeToHebrew(rh - 1, h, m, d);
        EXPECT_EQ(h * 10000 + m * 100 + d, (c.hebrewYear - 1) * 10000 + 629) << "29 Elul of the year before";
        // The year ends where the next one begins.
        EXPECT_TRUE(HebrewToDateTime(c.hebrewYear, Elul, 29, date));
        // The day after 29 Elul is the next Rosh HaShanah, which lies 163 days after the Passover
        // of the following civil year. For 5785 that is 13 April 2025 + 163 = 23 September 2025.
        EXPECT_EQ(Show(date + 1), Show(PassoverDate(c.roshHaShanah.y + 1) + 163));
    }
}

TEST(HebrewCalendar, DatesRoundTripDayByDay)
{
    // Every day of these spans maps to a valid Hebrew date that maps back, and consecutive
    // days give consecutive Hebrew dates; the spans cross the reform and leap years.
    const Civil spans[][2] = {{{998, 1, 1}, {1003, 1, 1}}, {{1580, 6, 1}, {1585, 6, 1}}, {{2019, 1, 1}, {2027, 1, 1}}};
    for (const auto& span : spans) {
        // ph and pd hold the previous day's Hebrew year and day. A ph of 0 marks the first day of
        // a span, where nothing is compared.
        int ph = 0, pd = 0;
        for (double x = At(span[0]); x < At(span[1]); x += 1) {
            int h = 0, m = 0, d = 0;
            DateTimeToHebrew(x, h, m, d);
            double back = 0;
            ASSERT_TRUE(HebrewToDateTime(h, m, d, back)) << Show(x);
            ASSERT_DOUBLE_EQ(back, x) << Show(x);
            // When the day number does not advance by one, the new day must be day 1 of a new
            // month. The Hebrew year may advance only when that month is Tishrei.
            if (ph != 0 && d != pd + 1) {
                ASSERT_EQ(d, 1) << Show(x);
                ASSERT_EQ(m == Tishrei ? h - 1 : h, ph) << Show(x);
            }
            ph = h;
            pd = d;
        }
    }
}

TEST(HebrewCalendar, InvalidHebrewDatesAndTheAdarOfLeapYears)
{
    double date = 0;
    EXPECT_FALSE(HebrewToDateTime(5785, AdarII, 1, date)) << "no Adar II in a common year";
    // 5785 has 355 days, so 30 Cheshvan exists and falls on 1 December 2024. The next two checks
    // find that 5786 and 5784 lack that day.
    EXPECT_TRUE(HebrewToDateTime(5785, Cheshvan, 30, date)) << "Cheshvan has 30 days in a 355-day year";
    EXPECT_EQ(Show(date), "1.12.2024");
    EXPECT_FALSE(HebrewToDateTime(5786, Cheshvan, 30, date));
    EXPECT_FALSE(HebrewToDateTime(5784, Cheshvan, 30, date));
    // Months outside 1 to 13 and days 0 or 31 are rejected, and the output date is then not relied
    // on.
    EXPECT_FALSE(HebrewToDateTime(5785, 0, 1, date));
    EXPECT_FALSE(HebrewToDateTime(5785, 14, 1, date));
    EXPECT_FALSE(HebrewToDateTime(5785, Nisan, 31, date));
    EXPECT_FALSE(HebrewToDateTime(5785, Nisan, 0, date));

    int h = 0, m = 0, d = 0;
    DateTimeToHebrew(At({2024, 10, 3}), h, m, d);
    EXPECT_EQ(h * 10000 + m * 100 + d, 57850701);
    DateTimeToHebrew(At({2024, 10, 2}), h, m, d);
    EXPECT_EQ(h * 10000 + m * 100 + d, 57840629);
    // In the leap year 5784, the 14th of Adar II is packed as month 13. In the common year 5785,
    // plain Adar is month 12.
    DateTimeToHebrew(At({2024, 3, 24}), h, m, d);
    EXPECT_EQ(h * 10000 + m * 100 + d, 57841314) << "14 Adar II in a leap year";
    DateTimeToHebrew(At({2025, 3, 14}), h, m, d);
    EXPECT_EQ(h * 10000 + m * 100 + d, 57851214) << "14 Adar in a common year";
}

TEST(HebrewCalendar, ATimeOfDayKeepsItsCalendarDay)
{
    int h = 0, m = 0, d = 0;
    // The day fraction is dropped: 18:00 (0.75) and 23:58 (0.999) keep their civil day. The Hebrew
    // date therefore does not change in the evening here.
    DateTimeToHebrew(At({2024, 10, 2}) + 0.75, h, m, d);
    EXPECT_EQ(h * 10000 + m * 100 + d, 57840629) << "18:00 is still 29 Elul";
    DateTimeToHebrew(At({2024, 10, 3}) + 0.999, h, m, d);
    EXPECT_EQ(h * 10000 + m * 100 + d, 57850701);
    int length = 0;
    // The holiday lookups take the civil day of a moment as well: 14:24 on 4 October is the second
    // day of Rosh HaShanah.
    EXPECT_EQ(HolidayNameAt(At({2024, 10, 4}) + 0.6, length), "Rosh HaShanah");
    EXPECT_FALSE(IsHolidayAt(At({2024, 10, 2}) + 0.6));
    EXPECT_FALSE(IsHolidayAt(At({2024, 10, 5}) + 0.01));
}

namespace {
struct HolidaySpan {
    const char* name;
    Civil first, last;
};

void ExpectHolidays(const std::vector<HolidaySpan>& spans)
{
    // Every day of a span must give the holiday's name and its full length in days. The days just
    // outside the span must give another name, so a span one day too long or too short fails.
    for (const HolidaySpan& s : spans) {
        SCOPED_TRACE(s.name);
        const double first = At(s.first), last = At(s.last);
        for (double x = first; x <= last; x += 1) {
            // The preset -1 shows that HolidayNameAt writes the length on holiday days.
            int length = -1;
            EXPECT_EQ(HolidayNameAt(x, length).toStdString(), s.name) << Show(x);
            EXPECT_EQ(length, int(last - first) + 1);
            EXPECT_TRUE(IsHolidayAt(x));
        }
        // Outside the span only the name is checked; the length written there is not compared.
        int length = -7;
        EXPECT_NE(HolidayNameAt(first - 1, length).toStdString(), s.name) << Show(first - 1);
        EXPECT_NE(HolidayNameAt(last + 1, length).toStdString(), s.name) << Show(last + 1);
    }
}
}  // namespace

TEST(JewishHolidays, TheTenHolidaysOfACommonYear)
{
    // The Hebrew year 5785, a common year. Hanukkah runs eight days across the civil new year, and
    // Purim covers 14 and 15 Adar.
    ExpectHolidays({{"Rosh HaShanah", {2024, 10, 3}, {2024, 10, 4}},
                    {"Yom Kippur", {2024, 10, 12}, {2024, 10, 12}},
                    {"Sukkot", {2024, 10, 17}, {2024, 10, 24}},
                    {"Hanukkah", {2024, 12, 26}, {2025, 1, 2}},
                    {"Tu Bishvat", {2025, 2, 13}, {2025, 2, 13}},
                    {"Purim", {2025, 3, 14}, {2025, 3, 15}},
                    {"Pesach", {2025, 4, 13}, {2025, 4, 19}},
                    {"Lag Ba'omer", {2025, 5, 16}, {2025, 5, 16}},
                    {"Shavuot", {2025, 6, 2}, {2025, 6, 2}},
                    {"Tisha B'Av", {2025, 8, 3}, {2025, 8, 3}}});
    int length = 42;
    EXPECT_TRUE(HolidayNameAt(At({2025, 7, 1}), length).isEmpty());
    EXPECT_EQ(length, 42) << "no holiday leaves the length alone";
}

TEST(JewishHolidays, PurimInAdarIIAndHolidaysBeforeTheReform)
{
    // In the leap year 5784, Purim falls on 14 and 15 Adar II, that is 24 and 25 March 2024. The
    // days on either side are checked directly as well.
    ExpectHolidays({{"Purim", {2024, 3, 24}, {2024, 3, 25}}});
    EXPECT_FALSE(IsHolidayAt(At({2024, 3, 23})));
    EXPECT_FALSE(IsHolidayAt(At({2024, 3, 26})));
    // 5253 (1492/93, common) and 4761 (1000/01, leap), in the Julian calendar.
    ExpectHolidays({{"Rosh HaShanah", {1492, 9, 22}, {1492, 9, 23}},
                    {"Yom Kippur", {1492, 10, 1}, {1492, 10, 1}},
                    {"Purim", {1493, 3, 3}, {1493, 3, 4}},
                    {"Pesach", {1493, 4, 2}, {1493, 4, 8}},
                    {"Rosh HaShanah", {1000, 9, 2}, {1000, 9, 3}},
                    {"Purim", {1001, 3, 13}, {1001, 3, 14}},
                    {"Pesach", {1001, 4, 12}, {1001, 4, 18}},
                    {"Shavuot", {1001, 6, 1}, {1001, 6, 1}}});
}
