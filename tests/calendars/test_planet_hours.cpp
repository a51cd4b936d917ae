#include "CyclesFixture.h"
#include "DateValue.h"
#include "PlanetHour.h"
#include "PlanetHourCalc.h"

#include <QCheckBox>

#include <QListWidget>
#include <QSpinBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QLabel>
#include <QTimeZone>

namespace {
double At(int y, int mo, int d, int h = 0, int mi = 0) { return DateValue::encodeDateTime(y, mo, d, h, mi, 0); }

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

TEST_F(CyclesTest, PlanetHourWindowTellsPolarDayAndNight)
{
    writeNatal(33, 5, false, 68, 58, false);  // Murmansk
    setClock(QDateTime(QDate(2026, 6, 21), QTime(9, 0), Qt::UTC), "Europe/Moscow");
    TPlanetHourFrm w;
    w.FormShow();
    auto rows = [&w] {
        QStringList l;
        for (int i = 0; i < w.Phour->count(); ++i)
            l << w.Phour->item(i)->text();
        return l;
    };
    EXPECT_TRUE(rows().contains(Cycles::PolarDayText)) << rows().join('|').toStdString();
    EXPECT_TRUE(w.pdescr->toPlainText().isEmpty());
    w.TargetDate->setDate(QDate(2026, 12, 21));
    EXPECT_TRUE(rows().contains(Cycles::PolarNightText)) << rows().join('|').toStdString();
    EXPECT_EQ(w.MarkedRow(), -1);
}

TEST_F(CyclesTest, PlanetHourWindowOpensOnYesterdayBeforeSunrise)
{
    // 06:00 Moscow time on 16 December 2026 (Wednesday), before the sunrise at 08:54.
    setClock(QDateTime(QDate(2026, 12, 16), QTime(3, 0), Qt::UTC), "Europe/Moscow");
    TPlanetHourFrm w;
    w.FormShow();
    EXPECT_EQ(w.TargetDate->date(), QDate(2026, 12, 15));
    const int hour = w.LastDay().current;
    EXPECT_GE(hour, 13);
    EXPECT_EQ(w.MarkedRow(), PlanetHours::HourRowIndex(hour));
    EXPECT_TRUE(w.pdescr->toPlainText().startsWith(PlanetHours::HourHeading(hour, w.LastDay().currentRuler)));
    // The day page is that of the calendar day: Wednesday, section 4.
    EXPECT_TRUE(w.pDescrDay->toPlainText().startsWith("Среда")) << w.pDescrDay->toPlainText().toStdString();
    EXPECT_EQ(w.Label1->text(), "Планета-управитель года Меркурий");

    // Today chosen by hand before sunrise: nothing marked, both pages empty.
    w.TargetDate->setDate(QDate(2026, 12, 16));
    EXPECT_EQ(w.MarkedRow(), -1);
    EXPECT_TRUE(w.pdescr->toPlainText().isEmpty());
    EXPECT_TRUE(w.pDescrDay->toPlainText().isEmpty());
}

TEST_F(CyclesTest, PlanetHourZoneFollowsTheSystemUntilTheUserSetsOne)
{
    // Noon of 1 July 2026 in Berlin: summer time, 2 hours east.
    setClock(QDateTime(QDate(2026, 7, 1), QTime(10, 0), Qt::UTC), "Europe/Berlin");
    auto sunrise = [](TPlanetHourFrm& w) { return w.Phour->item(0)->text(); };
    TPlanetHourFrm w;
    EXPECT_TRUE(w.UseSysTimeZone->isChecked());
    w.FormShow();
    EXPECT_EQ(std::make_pair(w.TimeZoneHours->value(), w.TimeZoneMin->value()), std::make_pair(2, 0));
    const QString summer = sunrise(w);
    // A zone set by hand unticks the box and is the zone of the next computation.
    w.TimeZoneHours->setValue(5);
    EXPECT_FALSE(w.UseSysTimeZone->isChecked());
    w.Button1Click();
    EXPECT_NE(sunrise(w), summer);
    EXPECT_EQ(w.TimeZoneHours->value(), 5);
    // Ticked again, the fields follow the system zone of the moment.
    setClock(QDateTime(QDate(2026, 7, 1), QTime(10, 0), Qt::UTC), "Asia/Kolkata");
    w.UseSysTimeZone->setChecked(true);
    EXPECT_EQ(std::make_pair(w.TimeZoneHours->value(), w.TimeZoneMin->value()), std::make_pair(5, 30));
    EXPECT_TRUE(w.UseSysTimeZone->isChecked());
    // The window keeps no field between openings: the next one follows the system again.
    TPlanetHourFrm again;
    EXPECT_TRUE(again.UseSysTimeZone->isChecked());
}
