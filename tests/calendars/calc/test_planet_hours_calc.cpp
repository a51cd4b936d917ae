// The planetary hours without a window: rulers, the current hour, summer time, polar day and night.
#include "CalendarDates.h"
#include "DateValue.h"
#include "PlanetHourCalc.h"
#include "StrList.h"

#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>

namespace {
TStrList hourTable()
{
    TStrList t;
    t.LoadFromFile(QStringLiteral(ORBISCA_SOURCE_DATA) + "/planethour.ini");
    return t;
}

// Sunrise 06:00, sunset 18:00, next sunrise 06:00: hours of exactly 60 minutes.
double evenDay(double date, bool rise) { return std::floor(date) + (rise ? 0.25 : 0.75); }

const Cycles::Place kMoscow{55, 45, 0, 37, 35, 0, false, false};
const Cycles::ZoneOffset kUtc = Cycles::FixedZone(0, 0);
}  // namespace

TEST(PlanetHours, RulersFollowTheChaldeanOrderFromTheDayRuler)
{
    const TStrList t = hourTable();
    // 13 December 2026 is a Sunday: the Sun rules its first hour, Jupiter the first night hour,
    // and the Moon the first hour of Monday.
    const PlanetHours::Day d = PlanetHours::Compute(At(2026, 12, 13), evenDay, kUtc, At(2026, 12, 13, 12, 30), t);
    EXPECT_EQ(d.hours[0].ruler, "Солнце");
    EXPECT_EQ(d.hours[1].ruler, "Венера");
    EXPECT_EQ(d.hours[12].ruler, "Юпитер");
    EXPECT_EQ(d.hours[23].ruler, "Меркурий");
    const PlanetHours::Day monday = PlanetHours::Compute(At(2026, 12, 14), evenDay, kUtc, 0, t);
    EXPECT_EQ(monday.hours[0].ruler, "Луна");
    // 12:30 is in day hour 7 (12:00..13:00), row 12.
    EXPECT_EQ(d.current, 7);
    EXPECT_EQ(d.markedRow, 12);
    EXPECT_EQ(d.rows.size(), 33);
    EXPECT_EQ(d.rows[2], "Длит. дневного часа :  60 мин.");
    EXPECT_EQ(d.rows[12], "   7   13.12.2026 12:00:00     " + d.hours[6].ruler);
    EXPECT_EQ(d.rows[32], "Восход:  14.12.2026 06:00:00");
}

TEST(PlanetHours, TheCurrentHourIsFoundInHalfOpenIntervalsUpToTheNextSunrise)
{
    const TStrList t = hourTable();
    const double day = At(2026, 12, 13);
    struct Case { double now; int hour; };
    const Case cases[] = {
        {day + 0.25, 1},                  // at sunrise
        {day + 0.25 + 1 / 24.0 - 1e-7, 1},
        {day + 0.25 + 1 / 24.0, 2},       // an hour's start belongs to it
        {day + 0.75 - 1e-7, 12},          // hour 12 ends at sunset
        {day + 0.75, 13},
        {day + 1.1, 21},                  // after midnight, still the same planetary day
        {day + 1.25 - 1e-7, 24},
        {day + 1.25, 0},                  // the next sunrise ends hour 24
        {day + 0.2, 0},                   // before sunrise
        {day + 7.5, 0},                   // a week later
    };
    for (const Case& c : cases) {
        const PlanetHours::Day d = PlanetHours::Compute(day, evenDay, kUtc, c.now, t);
        EXPECT_EQ(d.current, c.hour) << DateValue::formatTime(c.now).toStdString();
        EXPECT_EQ(d.markedRow, c.hour ? PlanetHours::HourRowIndex(c.hour) : -1);
    }
    // After midnight the night hours keep the rulers of the sunrise's weekday.
    const PlanetHours::Day d = PlanetHours::Compute(day, evenDay, kUtc, day + 1.1, t);
    EXPECT_EQ(d.currentRuler, "Марс");
    EXPECT_EQ(PlanetHours::HourHeading(21, d.currentRuler), " 21 -й   Нч. час :  Марс");
}

TEST(PlanetHours, AnotherDateMarksThePresentClockTimeWithinItsPlanetaryDay)
{
    const TStrList t = hourTable();
    // Sunday 13 December 2026, sunrise 06:00, sunset 18:00 (universal time).
    const double day = At(2026, 12, 13);
    // The next sunrise ten minutes earlier on the clock than this one.
    auto earlierNext = [](double date, bool rise) {
        return std::floor(date) + (rise ? (std::floor(date) == At(2026, 12, 13) ? 0.25 : 0.25 - 10 / 1440.0) : 0.75);
    };
    struct Case {
        const char* what;
        double target;
        double now;
        int zoneHours;
        bool earlier;
        double moment;  // universal time
        int hour;
    };
    const Case cases[] = {
        {"after its sunrise on the clock", day, At(2026, 12, 17, 12, 30), 0, false, At(2026, 12, 13, 12, 30), 7},
        {"in its evening", day, At(2026, 12, 17, 20, 0), 0, false, At(2026, 12, 13, 20, 0), 15},
        {"before its sunrise on the clock: the night after midnight", day, At(2026, 12, 17, 3, 0), 0, false,
         At(2026, 12, 14, 3, 0), 22},
        {"a date ahead", day, At(2026, 12, 10, 9, 0), 0, false, At(2026, 12, 13, 9, 0), 4},
        {"the clock of the zone", day, At(2026, 12, 17, 9, 30), 3, false, At(2026, 12, 13, 9, 30), 4},
        {"between the next sunrise and its own on the clock", day, At(2026, 12, 17, 5, 55), 0, true,
         At(2026, 12, 14, 5, 50) - 1 / 86400.0, 24},
        {"today before sunrise: the present, no hour", day, At(2026, 12, 13, 5, 0), 0, false, At(2026, 12, 13, 5, 0), 0},
        {"today", day, At(2026, 12, 13, 12, 30), 0, false, At(2026, 12, 13, 12, 30), 7},
        {"yesterday before today's sunrise: the present", day - 1, At(2026, 12, 13, 5, 30), 0, false,
         At(2026, 12, 13, 5, 30), 24},
    };
    for (const Case& c : cases) {
        const PlanetHours::SunTimeFn sun = c.earlier ? PlanetHours::SunTimeFn(earlierNext) : PlanetHours::SunTimeFn(evenDay);
        const Cycles::ZoneOffset zone = Cycles::FixedZone(c.zoneHours, 0);
        const double moment = PlanetHours::MarkedMoment(c.target, c.now, sun, zone);
        EXPECT_NEAR(moment, c.moment, 1e-3 / 86400) << c.what;
        const PlanetHours::Day d = PlanetHours::Compute(c.target, sun, zone, moment, t);
        EXPECT_EQ(d.current, c.hour) << c.what;
    }
}

TEST(PlanetHours, MoscowOnAWinterDay)
{
    // 16 December 2026 at Moscow (UTC+3): sunrise 08:54, sunset 15:56.
    const PlanetHours::Day d = PlanetHours::Compute(At(2026, 12, 16), PlanetHours::SunTimes(kMoscow, kUtc), Cycles::FixedZone(3, 0),
                                                    At(2026, 12, 16, 9, 0), hourTable());
    ASSERT_TRUE(d.complete);
    EXPECT_NEAR(d.sunrise, At(2026, 12, 16, 8, 54), 2.0 / 1440);
    EXPECT_NEAR(d.sunset, At(2026, 12, 16, 15, 56), 2.0 / 1440);
    EXPECT_NEAR(d.nextSunrise, At(2026, 12, 17, 8, 55), 2.0 / 1440);
    EXPECT_NEAR(d.dayHourSeconds, 7 * 3600 / 12.0, 60);
    // A Wednesday: Mercury rules the first hour; the hours join without gaps.
    EXPECT_EQ(d.hours[0].ruler, "Меркурий");
    for (int n = 1; n < 24; ++n)
        EXPECT_DOUBLE_EQ(d.hours[n - 1].end, d.hours[n].start);
    // Noon lies in the sixth day hour (hours of 35 minutes from 08:54).
    EXPECT_EQ(d.current, 6);
}

TEST(PlanetHours, TheNightSummerTimeBeginsIsDividedInUniversalTime)
{
    // Berlin, 28 to 29 March 2026: the clocks go from 02:00 CET to 03:00 CEST (01:00 UT).
    const Cycles::Place berlin{52, 31, 0, 13, 24, 0, false, false};
    const QTimeZone tz("Europe/Berlin");
    const Cycles::ZoneOffset zone = [tz](double ut) { return tz.offsetFromUtc(DateValue::toQDateTimeUtc(ut)) / 60; };
    const double switchUt = At(2026, 3, 29, 1);
    const PlanetHours::Day d =
        PlanetHours::Compute(At(2026, 3, 28), PlanetHours::SunTimes(berlin, kUtc), zone, switchUt, hourTable());
    ASSERT_TRUE(d.complete);
    // Sunset about 18:32 CET, sunrise about 06:50 CEST: 11 h 15 min of night (hours of
    // 3372.6 s, cut to whole seconds), not 12 h 15 min.
    EXPECT_EQ(d.nightHourSeconds, 3372);
    EXPECT_EQ(d.rows[3], "Длит. ночного часа   :  56,2 мин.");
    for (int n = 13; n <= 24; ++n) {
        const PlanetHours::Hour& h = d.hours[n - 1];
        EXPECT_NEAR(h.endUt - h.startUt, 3372.6 / 86400.0, 12 / 86400.0) << n;
        // Each start on the clock of its own instant: CET before the switch, CEST after it.
        EXPECT_NEAR(h.start - h.startUt, (h.startUt < switchUt ? 1 : 2) / 24.0, 1e-9) << n;
    }
    EXPECT_NEAR(d.hours[23].end, d.nextSunrise, 1e-9);
    // The moment of the switch lies in the night hour that began before it.
    EXPECT_LT(d.hours[d.current - 1].startUt, switchUt);
    EXPECT_GE(d.current, 19);
}

TEST(PlanetHours, RulersOfTheYearTurnOnTheMarchEquinox)
{
    for (double date : {At(2026, 2, 15), At(2026, 3, 19)}) {
        EXPECT_EQ(PlanetHours::PlanetUpravitel(date, 1), "Планета-управитель года Венера");
        EXPECT_EQ(PlanetHours::PlanetUpravitel(date, 2), "Планета-управитель длит. периода Сатурн");
    }
    EXPECT_EQ(PlanetHours::PlanetUpravitel(At(2026, 3, 20), 1), "Планета-управитель года Меркурий");
    EXPECT_EQ(PlanetHours::PlanetUpravitel(At(2026, 3, 20), 2), "Планета-управитель длит. периода Сатурн");
    EXPECT_EQ(PlanetHours::PlanetUpravitel(At(2026, 3, 20), 3), "");
}

TEST(PlanetHours, PlanetNamesSelectTheirSections)
{
    EXPECT_EQ(PlanetHours::FindNumPlanet(" солнце "), 1);
    EXPECT_EQ(PlanetHours::FindNumPlanet("Луна"), 2);
    EXPECT_EQ(PlanetHours::FindNumPlanet("Уран"), 3);
    EXPECT_EQ(PlanetHours::FindNumPlanet("Нептун"), 4);
    EXPECT_EQ(PlanetHours::FindNumPlanet("Плутон"), 5);
    EXPECT_EQ(PlanetHours::FindNumPlanet("Сатурн"), 7);
    EXPECT_EQ(PlanetHours::FindNumPlanet(""), 0);
    EXPECT_EQ(PlanetHours::HourRowIndex(1), 6);
    EXPECT_EQ(PlanetHours::HourRowIndex(12), 17);
    EXPECT_EQ(PlanetHours::HourRowIndex(13), 19);
    EXPECT_EQ(PlanetHours::HourRowIndex(24), 30);
}

TEST(PlanetHours, PolarDayAndNightAreToldWhereTheHoursWouldStand)
{
    const Cycles::Place murmansk{68, 58, 0, 33, 5, 0, false, false};
    const struct { double date; QString text; } cases[] = {
        {At(2026, 6, 21), Cycles::PolarDayText},
        {At(2026, 12, 21), Cycles::PolarNightText},
    };
    for (const auto& c : cases) {
        const PlanetHours::Day d = PlanetHours::Compute(c.date, PlanetHours::SunTimes(murmansk, kUtc), Cycles::FixedZone(3, 0),
                                                        c.date + 0.5, hourTable(), PlanetHours::DayKinds(murmansk));
        EXPECT_FALSE(d.complete);
        EXPECT_EQ(d.polar, c.text);
        EXPECT_EQ(d.current, 0);
        EXPECT_EQ(d.markedRow, -1);
        EXPECT_TRUE(d.rows.contains(c.text)) << d.rows.join('|').toStdString();
        // No hour without a time, so no ruler either: no planet but the Sun of the text.
        for (const QString& row : d.rows) {
            QString rest = row;
            rest.remove(c.text);
            for (const char* planet : {"Солнце", "Луна", "Марс", "Меркурий", "Юпитер", "Венера", "Сатурн"})
                EXPECT_FALSE(rest.contains(QString::fromUtf8(planet))) << row.toStdString();
        }
    }
    // In March Murmansk has its day and its night: hours, and no polar text.
    const double spring = At(2026, 3, 21);
    EXPECT_TRUE(PlanetHours::Compute(spring, PlanetHours::SunTimes(murmansk, kUtc), Cycles::FixedZone(3, 0), spring + 0.5,
                                     hourTable(), PlanetHours::DayKinds(murmansk))
                    .polar.isEmpty());
}
