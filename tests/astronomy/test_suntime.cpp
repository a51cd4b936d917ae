/*
 * Exercises the angle types and the sun-time component: degree, minute and second parts that carry
 * and reduce, sign and direction, one change notice for each real update, and the noon, sunrise
 * and sunset that TSunTime gives in a fixed or system zone. The component recomputes when the
 * zone, the place or the choice of zone changes, and reports 0.0 for a rise or set that does not
 * happen.
 */
#include "SunTime.h"
#include "astro_datevalue.h"

#include <gtest/gtest.h>

namespace {
constexpr double kMinute = 1.0 / 1440.0;
double Day(int y, int m, int d) { return AstroDate::EncodeDate(y, m, d); }
}  // namespace

TEST(SunTimeAngle, PartsCarryIntoOneAnother)
{
    TAngle a;
    a.Put(10, 0, 0);
    // 75 minutes carry one degree: 10°75' reads back as 11°15'.
    a.SetMinutes(75);
    EXPECT_EQ(a.Degrees(), 11);
    EXPECT_EQ(a.Minutes(), 15);

    TAngle b;
    // 3700" is 3600 + 60 + 40, so 1°1'40".
    b.SetSeconds(3700);
    EXPECT_EQ(b.Degrees(), 1);
    EXPECT_EQ(b.Minutes(), 1);
    EXPECT_EQ(b.Seconds(), 40);

    TAngle c;
    // Degrees beyond a turn are reduced: 400 reads back as 40.
    c.SetDegrees(400);
    EXPECT_EQ(c.Degrees(), 40);
}

TEST(SunTimeAngle, LatitudeAndLongitudeReduceTheirDegrees)
{
    TLatitude lat;
    lat.SetDegrees(100);
    EXPECT_EQ(lat.Degrees(), 10);
    lat.SetDegrees(180);
    EXPECT_EQ(lat.Degrees(), 90);
    TLongitude lon;
    lon.SetDegrees(190);
    EXPECT_EQ(lon.Degrees(), 10);

    // The sign goes into the direction, the magnitude into the parts: 12°30' South.
    lat.SetValue(-12.5);
    EXPECT_EQ(lat.Degrees(), 12);
    EXPECT_EQ(lat.Minutes(), 30);
    EXPECT_EQ(lat.Dir(), dSouth);
    lon.Put(37, 36, 0, dEast);
    // East is negative: 37°36' E gives -37.6.
    EXPECT_DOUBLE_EQ(lon.Value(), -37.6);
}

TEST(SunTimeAngle, UpdateSendsOneNotice)
{
    TAngle a;
    int notices = 0;
    a.OnChange = [&] { ++notices; };
    // Put sets every part in one update, so OnChange fires once; a set to the current value fires
    // nothing.
    a.Put(-5, 10, 20);
    EXPECT_EQ(notices, 1);
    a.SetMinutes(10);  // unchanged
    EXPECT_EQ(notices, 1);
    a.SetNegative(false);
    EXPECT_EQ(notices, 2);
    TAngle b;
    b.Assign(a);
    EXPECT_DOUBLE_EQ(b.Value(), a.Value());
}

TEST(SunTime, NewComponentDefaults)
{
    TSunTime s(Day(2000, 3, 21));
    // 90°50' is the zenith distance of the Sun's upper limb at rise, with 34' of refraction and
    // 16' of semidiameter.
    EXPECT_EQ(s.ZenithDistance().Degrees(), 90);
    EXPECT_EQ(s.ZenithDistance().Minutes(), 50);
    EXPECT_TRUE(s.UseSysTimeZone());
    EXPECT_EQ(s.Date(), Day(2000, 3, 21));
}

TEST(SunTime, EquatorOnTheMarchEquinox)
{
    TSunTime s(Day(2000, 3, 21) + 0.4);
    s.SetTimeZone(0.5);
    s.SetTimeZone(0);
    // Setting an explicit zone drops the system zone.
    EXPECT_FALSE(s.UseSysTimeZone());
    const double day = Day(2000, 3, 21);
    EXPECT_NEAR(s.Noon(), day + (12 * 60 + 7) * kMinute, 1 * kMinute);
    EXPECT_NEAR(s.Sunrise(), day + (6 * 60 + 4) * kMinute, 1 * kMinute);
    EXPECT_NEAR(s.Sunset(), day + (18 * 60 + 11) * kMinute, 1 * kMinute);
}

TEST(SunTime, ZoneAndPlaceChangesRecompute)
{
    const double day = Day(2000, 3, 21);
    TSunTime s(day);
    s.SetTimeZone(3);
    const double sunrise = s.Sunrise();
    s.SetTimeZone(14);  // accepted
    // Results are local times, so moving from zone 3 to 14 shifts sunrise by 11 hours.
    EXPECT_NEAR(s.Sunrise() - sunrise, 11.0 / 24, 1e-9);
    s.SetTimeZone(15);  // ignored
    s.SetTimeZone(-13);
    // Both 15 and -13 are rejected, so the zone stays 14.
    EXPECT_EQ(s.TimeZone(), 14);
    s.Longitude().Put(15, 0, 0, dEast);
    // 15° east puts sunrise an hour earlier, one hour per 15 degrees.
    EXPECT_NEAR(s.Sunrise() - sunrise, 11.0 / 24 - 1.0 / 24, 1 * kMinute);
}

TEST(SunTime, SystemZoneComesFromTheProvider)
{
    const double day = Day(2000, 7, 1);
    // A zone three hours east: universal time = local time - 180 minutes.
    TSunTime s(day, [](double) { return -180.0; });
    // The provider's -180 minutes reads back as zone +3.
    EXPECT_EQ(s.TimeZone(), 3);
    const double withSystem = s.Sunrise();
    s.SetUseSysTimeZone(false);
    s.SetTimeZone(0);
    EXPECT_NEAR(withSystem - s.Sunrise(), 3.0 / 24, 1e-9);

    // The system zone moves to two hours east after the component took one hour as its
    // zone; switching to the fixed zone must drop the results computed with the system's.
    double bias = -60.0;
    TSunTime t(day, [&](double) { return bias; });
    EXPECT_EQ(t.TimeZone(), 1);
    bias = -120.0;
    // Sunrise uses the provider's current two hours while TimeZone still holds the one hour read
    // at construction, so the fixed-zone result is an hour earlier.
    const double system = t.Sunrise();
    t.SetUseSysTimeZone(false);
    EXPECT_NEAR(system - t.Sunrise(), 1.0 / 24, 1e-9);
}

TEST(SunTime, PolarDayNightAndPolesGiveZero)
{
    const struct { int m, d; int lat; } cases[] = {{6, 21, 80}, {12, 21, 80}, {6, 21, 90}, {3, 21, 90}};
    for (const auto& c : cases) {
        TSunTime s(Day(2000, c.m, c.d));
        s.SetTimeZone(1);
        s.Latitude().Put(static_cast<std::uint16_t>(c.lat), 0, 0, dNorth);
        // At 80° near the solstices, and at the pole, there is no rise or set; the component gives
        // 0.0 instead of raising, yet noon is still found.
        EXPECT_EQ(s.Sunrise(), 0.0) << c.lat << " " << c.m;
        EXPECT_EQ(s.Sunset(), 0.0) << c.lat << " " << c.m;
        EXPECT_NE(s.Noon(), 0.0);
    }
}
