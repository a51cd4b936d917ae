#include "Calc_sweRu.h"
#include "DateValue.h"
#include "Errors.h"
#include "TestHome.h"
#include "astro_errors.h"
#include "calc_calendar.h"
#include "moon.h"

#include <QDate>
#include <cmath>
#include <string>
#include <vector>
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

namespace {
constexpr double kMinute = 1.0 / 1440.0;
double Ut(int y, int mo, int d, int h, int mi, int sec = 0) { return DateValue::encodeDateTime(y, mo, d, h, mi, sec); }

struct LunarPlace {
    const char* name;
    double latitude, longitudeWest;
    double minutes;  // how near the library's moonrises come to those from the Moon's own place
};
// The library interpolates the Moon's place over three days; where the Moon rises at a slant,
// as at Murmansk, that moves a rise by up to a few minutes.
const LunarPlace kMurmansk{"Murmansk", 68 + 58 / 60.0, -(33 + 5 / 60.0), 3};
const LunarPlace kSydney{"Sydney", -(33 + 52 / 60.0), -(151 + 13 / 60.0), 1};

// The Moon from its geocentric place at the instant itself: right ascension, declination, the
// sine of its rising altitude (the upper limb on the horizon with 34' of refraction) and the
// sidereal time.
struct MoonAt {
    double ra, dec, sinH0, theta;
};
MoonAt Moon(double ut)
{
    const TSunMoonPosition p = CalcMoonPosition(ut);
    const double rad = M_PI / 180;
    const double parallax = std::asin(std::sin(8.794 / 3600 * rad) / (p.distance / 149597870.7)) / rad;
    return {p.rightAscension, p.declination, std::sin((0.7275 * parallax - 34.0 / 60) * rad), SiderealTime(ut)};
}
// How far the Moon stands above its rising altitude at a place (in sines).
double Excess(const MoonAt& m, const LunarPlace& place)
{
    const double rad = M_PI / 180;
    const double H = (m.theta - place.longitudeWest - m.ra) * rad;
    return std::sin(place.latitude * rad) * std::sin(m.dec * rad) +
           std::cos(place.latitude * rad) * std::cos(m.dec * rad) * std::cos(H) - m.sinH0;
}
}  // namespace

TEST(CalendarServices, LunarDaysCountEveryMoonriseWhateverTheUniversalDay)
{
    // Two moonrises on one universal day at Murmansk, and the lunation of 27 April 2025 there,
    // whose second day begins the same evening and whose third only on 5 May.
    const calc::MoonSource murmansk = calc::AstronomyMoon(kMurmansk.latitude, kMurmansk.longitudeWest);
    const calc::Lunation may = calc::LunationAt(Ut(2024, 5, 30, 12, 0), murmansk);
    int onThe30th = 0;
    for (double start : may.starts)
        onThe30th += std::floor(start) == Ut(2024, 5, 30, 0, 0) ? 1 : 0;
    EXPECT_EQ(onThe30th, 2);
    const calc::Lunation april = calc::LunationAt(Ut(2025, 4, 30, 12, 0), murmansk);
    ASSERT_GE(april.starts.size(), 3u);
    EXPECT_NEAR(april.starts[1], Ut(2025, 4, 27, 23, 55, 31), 1 * kMinute);
    EXPECT_GT(april.starts[2], Ut(2025, 5, 5, 0, 0));

    struct Case {
        const LunarPlace& place;
        double local;
        int zoneHours;
        int day;
    };
    const Case cases[] = {
        {kMurmansk, Ut(2024, 5, 30, 0, 25), 0, 9},    // before the first rise of the day (00:25:16)
        {kMurmansk, Ut(2024, 5, 30, 12, 0), 0, 10},
        {kMurmansk, Ut(2024, 5, 30, 23, 53), 0, 11},  // after the second (23:52:27)
        {kMurmansk, Ut(2024, 6, 3, 23, 29), 0, 15},
        {kMurmansk, Ut(2024, 6, 28, 14, 33), 0, 12},
        {kMurmansk, Ut(2025, 4, 27, 23, 55), 0, 1},
        {kMurmansk, Ut(2025, 4, 27, 23, 57), 0, 2},
        {kMurmansk, Ut(2025, 5, 2, 3, 0), 3, 2},      // the Moon stays up for a week
        // Sydney, zone +10: the rise at 19:33 UT on the day of the new moon (18:49 UT) counts.
        {kSydney, Ut(2024, 10, 3, 5, 30), 10, 1},
        {kSydney, Ut(2024, 10, 3, 5, 40), 10, 2},
        {kSydney, Ut(2024, 10, 17, 20, 58), 10, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calc::LunarDayNumber(c.local, c.place.longitudeWest, c.place.latitude, c.zoneHours, 0).toInt(), c.day)
            << c.place.name << " " << DateValue::formatDate(c.local).toStdString() << " "
            << DateValue::formatTime(c.local).toStdString();
}

TEST(CalendarServices, TheLunarDayWalkFindsTheMoonrisesOfEveryLunationOf2024And2025)
{
    // The Moon's altitude every quarter hour from its place at that instant, each upward
    // crossing of the rising altitude narrowed down to a second: every moonrise between the
    // new moons must start one lunar day, at the same minute, and nothing else may.
    for (const LunarPlace& place : {kMurmansk, kSydney}) {
        const calc::MoonSource source = calc::AstronomyMoon(place.latitude, place.longitudeWest);
        int lunations = 0;
        for (double newMoon = PrevMoonPhase(Ut(2024, 1, 1, 0, 0), mpNewMoon); newMoon < Ut(2026, 1, 1, 0, 0);
             ++lunations) {
            const calc::Lunation l = calc::LunationAt(newMoon + 1, source);
            ASSERT_NEAR(l.newMoon, newMoon, 1e-9);
            std::vector<double> rises;
            double t = l.newMoon;
            double before = Excess(Moon(t), place);
            for (;;) {
                const double next = std::min(t + 15 * kMinute, l.nextNewMoon);
                const double after = Excess(Moon(next), place);
                if (before < 0 && after >= 0) {
                    double a = t, b = next;
                    while (b - a > 1.0 / 86400) {
                        const double m = (a + b) / 2;
                        (Excess(Moon(m), place) < 0 ? a : b) = m;
                    }
                    rises.push_back(b);
                }
                if (next >= l.nextNewMoon)
                    break;
                t = next;
                before = after;
            }
            const std::string lunation = std::string(place.name) + " " + DateValue::formatDate(newMoon).toStdString();
            ASSERT_EQ(l.starts.size(), rises.size() + 1) << lunation;
            for (std::size_t i = 0; i < rises.size(); ++i)
                EXPECT_NEAR(l.starts[i + 1], rises[i], place.minutes * kMinute) << lunation << " rise " << i;
            newMoon = l.nextNewMoon;
        }
        EXPECT_EQ(lunations, 26) << place.name;
    }
}
