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
    for (const char* bad : {"", "abc", "1.2.3", "inf", "nan", "0x10"})
        EXPECT_THROW(Convert::toDouble(bad), EConvertError) << bad;
}

TEST(Convert, IntegersAsThePlatformConvertsThem)
{
    struct Case { const char* text; bool ok; int value; };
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
    EXPECT_THROW(Convert::toInt("1,5"), EConvertError);
}

TEST(Convert, RoundingModAndTextOfReals)
{
    EXPECT_EQ(Convert::roundHalfEven(2.5), 2);
    EXPECT_EQ(Convert::roundHalfEven(3.5), 4);
    EXPECT_EQ(Convert::roundHalfEven(-2.5), -2);
    EXPECT_EQ(Convert::roundHalfEven(46.5), 46);
    EXPECT_EQ(Convert::floorMod(-7, 3), 2);
    EXPECT_EQ(Convert::truncMod(-7, 3), -1);
    EXPECT_EQ(Convert::floorDiv(-7, 3), -3);
    EXPECT_EQ(Convert::fromDouble(1.12 + 10), "11.12");
    EXPECT_EQ(Convert::fromDouble(1.12 + 10, true), "11,12");
    EXPECT_EQ(Convert::fromDouble(-0.0), "0");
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
    const Case cases[] = {{1.12 + 10, "11.12"}, {-0.25, "-0.25"}, {7.5, "7.5"}, {1e20, "1e+20"}, {1.5e-7, "1.5e-07"},
                          {0.1 + 0.2, "0.3"}, {123456789.125, "123456789.125"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Convert::fromDouble(c.value), c.text);
        EXPECT_EQ(Convert::fromDouble(c.value, true), QString::fromLatin1(c.text).replace('.', ','));
    }
}

TEST(DateValue, ContinuousDaysSince1899AndJulianDay)
{
    EXPECT_EQ(DateValue::encodeDate(1899, 12, 30), 0);
    EXPECT_EQ(DateValue::encodeDate(1900, 1, 1), 2);
    EXPECT_EQ(DateValue::encodeDate(2000, 1, 1), 36526);
    EXPECT_DOUBLE_EQ(DateValue::toJulianDay(DateValue::encodeDateTime(2000, 1, 1, 12, 0, 0)), 2451545.0);
    // Before 1899 the value is negative and the time of day still counts forward.
    const double v = DateValue::encodeDateTime(1899, 12, 29, 18, 0, 0);
    EXPECT_DOUBLE_EQ(v, -0.25);
    const auto d = DateValue::decodeDate(v);
    const auto t = DateValue::decodeTime(v);
    EXPECT_EQ(d.day, 29);
    EXPECT_EQ(t.hour, 18);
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
    EXPECT_TRUE(toQColor(clBtnFace).isValid());
}
