/*
 * Checks the value helpers with fixed inputs. Convert parses and prints numbers, DateValue counts
 * days as one continuous real and reads typed date text, and Colors maps names and numbers to
 * colour values. ScopedLocale holds the users' locale for one test, to show that the text of reals
 * ignores it.
 */
#include "Colors.h"
#include "Convert.h"
#include "DateValue.h"
#include "Errors.h"
#include "ScopedLocale.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(Convert, RealsWithPointOrCommaWhateverTheLocale)
{
    EXPECT_DOUBLE_EQ(Convert::toDouble("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(Convert::toDouble("12,5"), 12.5);
    EXPECT_DOUBLE_EQ(Convert::toDouble(" -0,25 "), -0.25);
    // Empty text, letters, a second separator, the non-finite words and a hex prefix are all
    // refused with EConvertError.
    for (const char* bad : {"", "abc", "1.2.3", "inf", "nan", "0x10"})
        EXPECT_THROW(Convert::toDouble(bad), EConvertError) << bad;
}

TEST(Convert, IntegersAsThePlatformConvertsThem)
{
    struct Case { const char* text; bool ok; int value; };
    // Leading blanks and a sign are allowed but trailing characters are not, and "$" or "0x" marks
    // hex. Hex is read as a 32-bit pattern, so $80000000 gives the lowest int and -$FFFFFFFF is
    // minus (-1), that is 1, while -$80000000 is refused. Decimal 2147483648 overflows and fails.
    const Case cases[] = {{"12", true, 12},     {"-12", true, -12},   {"+7", true, 7},   {"  5", true, 5},
                          {"$FF", true, 255},   {"0x10", true, 16},   {"5 ", false, 0},  {"1,5", false, 0},
                          {"5-", false, 0},     {"", false, 0},       {"-", false, 0},   {"2147483648", false, 0},
                          {"-2147483648", true, -2147483647 - 1}, {"$80000000", true, -2147483647 - 1},
                          {"-$80000000", false, 0}, {"-$FFFFFFFF", true, 1}};
    for (const Case& c : cases) {
        int v = 0;
        EXPECT_EQ(Convert::tryToInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // toInt throws on the same text that tryToInt rejects.
    EXPECT_THROW(Convert::toInt("1,5"), EConvertError);
}

TEST(Convert, RoundingModAndTextOfReals)
{
    // Ties go to the even neighbour; rounding half away from zero would have given 3, -3 and 47
    // instead.
    EXPECT_EQ(Convert::roundHalfEven(2.5), 2);
    EXPECT_EQ(Convert::roundHalfEven(3.5), 4);
    EXPECT_EQ(Convert::roundHalfEven(-2.5), -2);
    EXPECT_EQ(Convert::roundHalfEven(46.5), 46);
    // floorMod takes the divisor's sign and pairs with floorDiv, since -7 = 3 × (-3) + 2; truncMod
    // keeps the dividend's sign, as C++ % does.
    EXPECT_EQ(Convert::floorMod(-7, 3), 2);
    EXPECT_EQ(Convert::truncMod(-7, 3), -1);
    EXPECT_EQ(Convert::floorDiv(-7, 3), -3);
    // The text is the short decimal form, the second argument writes a comma for the point, and
    // negative zero loses its sign.
    EXPECT_EQ(Convert::fromDouble(1.12 + 10), "11.12");
    EXPECT_EQ(Convert::fromDouble(1.12 + 10, true), "11,12");
    EXPECT_EQ(Convert::fromDouble(-0.0), "0");
    // Values beyond the 64-bit range (1e19 exceeds about 9.22e18) and NaN throw ERangeError;
    // others drop their fraction toward zero.
    EXPECT_THROW(Convert::truncToInt64(1e19), ERangeError);
    EXPECT_THROW(Convert::truncToInt64(NAN), ERangeError);
    EXPECT_EQ(Convert::truncToInt64(-2.9), -2);
}

// The text of a real never takes the decimal comma of the users' locale (nor the point the
// displayed form asks for a comma).
TEST(Convert, TextOfRealsIsTheSameInTheUsersLocale)
{
    const ScopedLocale session(RussianLocale);
    struct Case { double value; const char* text; };
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so reading "0.3" shows the last binary digits
    // are rounded away. Very large and very small values switch to an exponent with a sign and two
    // digits.
    const Case cases[] = {{1.12 + 10, "11.12"}, {-0.25, "-0.25"}, {7.5, "7.5"}, {1e20, "1e+20"}, {1.5e-7, "1.5e-07"},
                          {0.1 + 0.2, "0.3"}, {123456789.125, "123456789.125"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Convert::fromDouble(c.value), c.text);
        EXPECT_EQ(Convert::fromDouble(c.value, true), QString::fromLatin1(c.text).replace('.', ','));
    }
}

TEST(DateValue, ContinuousDaysSince1899AndJulianDay)
{
    // Day 0 is 30 December 1899, so 1 January 2000 is day 36526, and the Julian day of its noon is
    // 36526.5 + 2415018.5 = 2451545.
    EXPECT_EQ(DateValue::encodeDate(1899, 12, 30), 0);
    EXPECT_EQ(DateValue::encodeDate(1900, 1, 1), 2);
    EXPECT_EQ(DateValue::encodeDate(2000, 1, 1), 36526);
    EXPECT_DOUBLE_EQ(DateValue::toJulianDay(DateValue::encodeDateTime(2000, 1, 1, 12, 0, 0)), 2451545.0);
    // Before 1899 the value is negative and the time of day still counts forward.
    const double v = DateValue::encodeDateTime(1899, 12, 29, 18, 0, 0);
    // 18:00 on the day before day 0 is -1 + 0.75; the fraction counts forward from that day's
    // midnight instead of mirroring the sign, so decoding gives the 29th at 18.
    EXPECT_DOUBLE_EQ(v, -0.25);
    const auto d = DateValue::decodeDate(v);
    const auto t = DateValue::decodeTime(v);
    EXPECT_EQ(d.day, 29);
    EXPECT_EQ(t.hour, 18);
    // The day before 15 October 1582 decodes as the 14th, so no calendar gap is skipped.
    EXPECT_EQ(DateValue::decodeDate(DateValue::encodeDate(1582, 10, 15) - 1).day, 14);  // proleptic Gregorian
}

TEST(DateValue, DecodeRoundsToTheMillisecondAndRejectsImpossibleDates)
{
    const double noon = DateValue::encodeDateTime(2001, 3, 1, 12, 1, 0);
    const auto t = DateValue::decodeTime(noon);
    EXPECT_EQ(t.hour, 12);
    EXPECT_EQ(t.minute, 1);
    EXPECT_EQ(t.second, 0);
    // A value a hair below midnight is midnight of the next day.
    const auto d = DateValue::decodeDate(DateValue::encodeDate(2001, 2, 28) + 1 - 1e-10);
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.day, 1);
    EXPECT_THROW(DateValue::encodeDate(2001, 2, 29), EConvertError);
    EXPECT_THROW(DateValue::encodeDate(2000, 13, 1), EConvertError);
    EXPECT_THROW(DateValue::encodeTime(24, 0, 0), EConvertError);
    EXPECT_EQ(DateValue::formatDate(DateValue::parseDate("5.3.1977")), "05.03.1977");
    EXPECT_THROW(DateValue::parseDate("31.02.1977"), EConvertError);
}

TEST(Colors, NamesNumbersAndSystemColours)
{
    using namespace Colors;
    // Colour numbers keep red in the low byte and blue in the high one: clRed is 0x0000FF, and
    // 0x336699 becomes red 0x99, blue 0x33. Names are matched regardless of case.
    EXPECT_EQ(stringToColor("clRed"), 0x0000FF);
    EXPECT_EQ(stringToColor("CLOLIVE"), 0x008080);
    EXPECT_EQ(stringToColor("16711680"), clBlue);
    EXPECT_EQ(stringToColor("$00FBFBFB"), 0xFBFBFB);
    EXPECT_EQ(stringToColor("-16777201"), clBtnFace);
    EXPECT_EQ(colorToString(clFuchsia), "clFuchsia");
    EXPECT_EQ(colorToString(0xFBFBFB), "$00FBFBFB");
    EXPECT_THROW(stringToColor("clPink"), EConvertError);
    EXPECT_EQ(toQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(0x336699), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(fromQColor(QColor(0x99, 0x66, 0x33)), 0x336699);
    // A negative system colour value still converts to a valid QColor.
    EXPECT_TRUE(toQColor(clBtnFace).isValid());
}

TEST(DateValue, OneReaderForEveryFormOfADateText)
{
    using DateValue::DateFault;
    struct Case {
        const char* text;
        int first, last;  // the years asked for
        DateFault fault;
        QDate want;
    };
    // Each case gives the text, the years allowed and the fault expected. want stays empty unless
    // a date was read, and OutsideYears still carries the date it found.
    const Case cases[] = {
        // The forms typed and pasted.
        {"15011990", 1, 9999, DateFault::None, QDate(1990, 1, 15)},
        {"15.01.1990", 1, 9999, DateFault::None, QDate(1990, 1, 15)},
        {"5.3.1990", 1, 9999, DateFault::None, QDate(1990, 3, 5)},
        {"1/1/2026", 1, 9999, DateFault::None, QDate(2026, 1, 1)},
        {"16-12-2026", 1, 9999, DateFault::None, QDate(2026, 12, 16)},
        {"16,12,2026", 1, 9999, DateFault::None, QDate(2026, 12, 16)},
        {"16 12 2026", 1, 9999, DateFault::None, QDate(2026, 12, 16)},
        {"5. 3. 2026", 1, 9999, DateFault::None, QDate(2026, 3, 5)},
        {" 5.3.2026 ", 1, 9999, DateFault::None, QDate(2026, 3, 5)},
        {"150190", 1, 9999, DateFault::None, QDate(1990, 1, 15)},
        {"15.01.90", 1, 9999, DateFault::None, QDate(1990, 1, 15)},
        {"1.1.26", 1, 9999, DateFault::None, QDate(2026, 1, 1)},
        // The two-digit years end 20 years after the present one (2026).
        {"1.1.46", 1, 9999, DateFault::None, QDate(2046, 1, 1)},
        {"1.1.47", 1, 9999, DateFault::None, QDate(1947, 1, 1)},
        {"1.1.50", 1, 9999, DateFault::None, QDate(1950, 1, 1)},
        {"1.1.00", 1, 9999, DateFault::None, QDate(2000, 1, 1)},
        {"311299", 1, 9999, DateFault::None, QDate(1999, 12, 31)},
        // Four digits stand as they are.
        {"01.01.0001", 1, 9999, DateFault::None, QDate(1, 1, 1)},
        {"01.01.0100", 1, 9999, DateFault::None, QDate(100, 1, 1)},
        {"12.04.1200", 1, 9999, DateFault::None, QDate(1200, 4, 12)},
        {"31.12.9999", 1, 9999, DateFault::None, QDate(9999, 12, 31)},
        {"05.07.0006", 1, 9999, DateFault::None, QDate(6, 7, 5)},
        // Incomplete: a part missing, a year of one or three digits, too many digits, letters.
        {"", 1, 9999, DateFault::Incomplete, {}},
        {"05.07.197", 1, 9999, DateFault::Incomplete, {}},
        {"05.07.6", 1, 9999, DateFault::Incomplete, {}},
        {"31.02.", 1, 9999, DateFault::Incomplete, {}},
        {"1501199", 1, 9999, DateFault::Incomplete, {}},
        {"150119905", 1, 9999, DateFault::Incomplete, {}},
        {"16.12.202631022026", 1, 9999, DateFault::Incomplete, {}},
        {"5..3.2026", 1, 9999, DateFault::Incomplete, {}},
        {"5.3.2026.1", 1, 9999, DateFault::Incomplete, {}},
        {"123.1.2026", 1, 9999, DateFault::Incomplete, {}},
        {"a5.3.2026", 1, 9999, DateFault::Incomplete, {}},
        {"-5.3.2026", 1, 9999, DateFault::Incomplete, {}},
        {"５.3.2026", 1, 9999, DateFault::Incomplete, {}},
        // No such day.
        {"31.02.2026", 1, 9999, DateFault::NoSuchDay, {}},
        {"29.02.2100", 1, 9999, DateFault::NoSuchDay, {}},
        {"00.01.2026", 1, 9999, DateFault::NoSuchDay, {}},
        {"01.13.2026", 1, 9999, DateFault::NoSuchDay, {}},
        {"01.01.0000", 1, 9999, DateFault::NoSuchDay, {}},
        // Outside the years asked for.
        {"31.12.0100", 101, 5398, DateFault::OutsideYears, QDate(100, 12, 31)},
        {"01.01.5399", 101, 5398, DateFault::OutsideYears, QDate(5399, 1, 1)},
        {"01.01.0101", 101, 5398, DateFault::None, QDate(101, 1, 1)},
        {"0900", 101, 5398, DateFault::Incomplete, {}},
    };
    for (const Case& c : cases) {
        // The present year is passed in, so the two-digit window is fixed at 2026 here whatever
        // the clock says.
        const DateValue::DateReading r = DateValue::readDate(QString::fromUtf8(c.text), 2026, c.first, c.last);
        EXPECT_EQ(int(r.fault), int(c.fault)) << c.text;
        EXPECT_EQ(r.date, c.want) << c.text;
        EXPECT_EQ(r.ok(), c.fault == DateFault::None) << c.text;
    }
    // The window of two-digit years moves with the present year.
    EXPECT_EQ(DateValue::fullYear(46, 2026), 2046);
    // fullYear gives the latest year ending in those two digits that is not after present + 20.
    // With 1990 the limit is 2010, so 00 gives 2000 rather than 1900.
    EXPECT_EQ(DateValue::fullYear(47, 2026), 1947);
    EXPECT_EQ(DateValue::fullYear(80, 2060), 2080);
    EXPECT_EQ(DateValue::fullYear(81, 2060), 1981);
    EXPECT_EQ(DateValue::fullYear(0, 1990), 2000);
}

TEST(DateValue, WhatMayStillBecomeADateAsItIsTyped)
{
    // Text passes while more typing could still make it a date, incomplete parts included, even
    // when the finished date would not exist.
    for (const char* text : {"", "1", "15", "150", "15011990", "5.", "5.3", "5.3.", "5.3.20", "5.3.2026", "05.07.197",
                             "31.02.2026", ".02.1985", "07.01.", "073.01.198", " 5 3 2026 "})
        EXPECT_TRUE(DateValue::mayBecomeDate(QString::fromLatin1(text))) << text;
    // Text fails once no added characters can repair it: a fifth year digit, a fourth part, a
    // letter, or a three-digit day before a full year.
    for (const char* text : {"150119905", "5.3.20261", "16.12.202631022026", "073.01.1985", "1.1.1.1", "x", "5.3.2026a", "1.1.1 1"})
        EXPECT_FALSE(DateValue::mayBecomeDate(QString::fromLatin1(text))) << text;
}
