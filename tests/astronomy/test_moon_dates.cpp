#include "astro_datevalue.h"
#include "moon.h"

#include <gtest/gtest.h>

TEST(MoonDates, CalendarToJulianDay)
{
    EXPECT_DOUBLE_EQ(GregorianCalToJD(2000, 1, 1), 2451544.5);
    EXPECT_DOUBLE_EQ(JulianCalToJD(1582, 10, 4), 2299159.5);
    EXPECT_DOUBLE_EQ(CalendarToJulian(1582, 10, 15), 2299160.5);
    EXPECT_DOUBLE_EQ(CalendarToJulian(1582, 10, 4), 2299159.5);
    // Meeus example 7.b: 333 January 27, Julian calendar.
    EXPECT_DOUBLE_EQ(CalendarToJulian(333, 1, 27), 1842712.5);
    EXPECT_DOUBLE_EQ(EncodeHistoricDate(2000, 1, 1), 36526);
    EXPECT_DOUBLE_EQ(EncodeHistoricDate(1999, 1, 1), 36161);
}

TEST(MoonDates, InvalidCalendarDatesRaise)
{
    auto message = [](auto f) {
        try {
            f();
        } catch (const EAstroConvertError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([] { CalendarToJulian(1582, 10, 10); }), "Date invalid due to calendar change");
    EXPECT_EQ(message([] { GregorianCalToJD(2023, 2, 29); }), "Invalid day");
    EXPECT_EQ(message([] { GregorianCalToJD(2023, 4, 31); }), "Invalid day");
    EXPECT_EQ(message([] { GregorianCalToJD(0, 1, 1); }), "Invalid year");
    EXPECT_EQ(message([] { GregorianCalToJD(2000, 13, 1); }), "Invalid month");
    EXPECT_EQ(message([] { JDToGregorianCal(-1); }), "Negative julian dates not supported");
    EXPECT_NO_THROW(GregorianCalToJD(2024, 2, 29));
    EXPECT_NO_THROW(JulianCalToJD(1900, 2, 29));
    EXPECT_THROW(GregorianCalToJD(1900, 2, 29), EAstroConvertError);
}

TEST(MoonDates, JulianDayToCalendarAcrossTheReform)
{
    const struct { double jd; int y, m, d; } cases[] = {
        {2299160.5, 1582, 10, 15},
        {2299159.5, 1582, 10, 4},
        {2436116.31, 1957, 10, 4},  // Meeus example 7.c
        {1842713.0, 333, 1, 27},    // Meeus example 7.c
        {2451544.5, 2000, 1, 1},
    };
    for (const auto& c : cases) {
        const TCalendarDate d = JulianToCalendar(c.jd);
        EXPECT_EQ(d.year, c.y) << c.jd;
        EXPECT_EQ(d.month, c.m) << c.jd;
        EXPECT_EQ(d.day, c.d) << c.jd;
    }
}

TEST(MoonDates, HistoricToDateTimeKeepsTheNamedDayAndTime)
{
    // From the reform on the linear date is the date value itself, also before 1900.
    EXPECT_DOUBLE_EQ(HistoricToDateTime(-1.25), -1.25);  // 28 December 1899, 18:00
    EXPECT_DOUBLE_EQ(HistoricToDateTime(36526.75), 36526.75);
    // 4 October 1582 (Julian) is shown as the same-named proleptic Gregorian day.
    const double d = HistoricToDateTime(EncodeHistoricDate(1582, 10, 4) + 0.5);
    EXPECT_DOUBLE_EQ(d, AstroDate::EncodeDate(1582, 10, 4) + 0.5);
}

TEST(MoonDates, DateValueDecodeIsFloorBasedAndRoundsToTheMillisecond)
{
    const AstroDate::TDateParts d = AstroDate::DecodeDate(-1.25);
    EXPECT_EQ(d.year, 1899);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 28);
    EXPECT_EQ(AstroDate::DecodeTime(-1.25).hour, 18);
    const AstroDate::TTimeParts t = AstroDate::DecodeTime(36526 + (12 * 60 + 1) / 1440.0);
    EXPECT_EQ(t.hour, 12);
    EXPECT_EQ(t.minute, 1);
    EXPECT_EQ(t.second, 0);
    EXPECT_DOUBLE_EQ(AstroDate::EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(AstroDate::EncodeDate(1, 1, 1), -693593);
    EXPECT_THROW(AstroDate::EncodeDate(2023, 2, 29), EAstroConvertError);
}
