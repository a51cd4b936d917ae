/*
 * Builds a solar calendar from two functions, one that finds the March equinox and one that finds
 * the sunrise. From them it gives a date's solar day, month and text section, plus 30-row lists of
 * dates, Sun signs, sunrises and sunsets. MarchEquinox and Sunrise wrap the astronomy event search
 * and the sunrise component into those functions. SolarCalendar keeps each year's start day in
 * m_starts, computed once with the functions it was built with. DayOfYear underlies the day, month
 * and section counts, and Rows asks the calendar and RiseSetOfDay for each of 30 consecutive local
 * days.
 */
#include "SunDayCalc.h"

#include "Calc_sweRu.h"
#include "DateValue.h"
#include "SunTime.h"
#include "calc.h"
#include "moon.h"
#include "xcalAstroEvents.h"

#include <cmath>

namespace SunDays {

EquinoxFn MarchEquinox(const Cycles::ZoneOffset& zone)
{
    // The search runs in universal time (TimeZone 0) over the whole calendar year, and the
    // earliest event found is taken as the March equinox. With no event, ut stays 0 and that 0 is
    // still converted to local time.
    return [zone](int year) {
        TXCalendarAstroEvents events;
        events.MoonPhases.Enabled = false;
        events.Eclipses.Enabled = false;
        events.Equinoxes.Enabled = true;
        events.TimeZone = 0;
        TXCalEventOccurenceList list;
        events.FindIntervalEvents(DateValue::encodeDate(year, 1, 1), DateValue::encodeDate(year, 12, 31), list);
        double ut = list.Count() > 0 ? list[0].Date : 0;
        for (int i = 1; i < list.Count(); ++i)
            ut = std::min(ut, list[i].Date);
        return Cycles::ToLocal(zone, ut);
    };
}

SunriseFn Sunrise(const Cycles::Place& place, const Cycles::ZoneOffset& zone)
{
    return [place, zone](double date) {
        TSunTime sun(date, [zone](double ut) { return -double(zone(ut)); });
        Cycles::SetSunTimePlace(sun, place);
        sun.SetUseSysTimeZone(true);
        return sun.Sunrise();
    };
}

SolarCalendar::SolarCalendar(EquinoxFn equinox, SunriseFn sunrise)
    : m_equinox(std::move(equinox)), m_sunrise(std::move(sunrise))
{
}

double SolarCalendar::foundSunDay(double targetDate)
{
    const double e = m_equinox(DateValue::decodeDate(targetDate).year);
    // Sunrise is taken on the equinox's own local date. An equinox after it moves the start to the
    // next day: equinox 20 March 10:00 after sunrise 06:12 gives e + 1, while 03:00 keeps 20
    // March. A sunrise of 0 (none) keeps e.
    const double r = m_sunrise(std::floor(e));
    return r != 0 && e > r ? e + 1 : e;
}

double SolarCalendar::startDay(int year)
{
    auto it = m_starts.constFind(year);
    if (it != m_starts.constEnd())
        return *it;
    // Asking from 1 June makes decodeDate yield this year, so its March equinox is found. The
    // floor drops the time of day, so DayOfYear counts whole days.
    const double s = std::floor(foundSunDay(DateValue::encodeDate(year, 6, 1)));
    m_starts.insert(year, s);
    return s;
}

int SolarCalendar::DayOfYear(double date)
{
    const double day = std::floor(date);
    const int year = DateValue::decodeDate(day).year;
    double start = startDay(year);
    // A date before this year's start, such as 10 March, belongs to the solar year begun the March
    // before.
    if (day < start)
        start = startDay(year - 1);
    // With a start of 21 March, 21 March gives 1 and 20 April gives 31.
    return static_cast<int>(day - start) + 1;
}

int SolarCalendar::CountSunDays(double date)
{
    // Day 30 gives 0 and is shown as 30; day 31 gives 1.
    const int d = DayOfYear(date) % 30;
    return d == 0 ? 30 : d;
}

// Rounds up by thirties: days 1..30 give 1, 31 gives 2, and 361..366 give 13.
int SolarCalendar::CountSunMonths(double date) { return (DayOfYear(date) + 29) / 30; }

int SolarCalendar::SunMonthSection(double date)
{
    const int m = CountSunMonths(date);
    // Days 361..366 of month 13 have CountSunDays 1..6, hence sections 131..136.
    return m <= 12 ? m : 130 + CountSunDays(date);
}

double RiseSetOfDay(double date, const Cycles::Place& place, const Cycles::ZoneOffset& zone, bool rise)
{
    // The local day overlaps two universal days: take the event that falls on it.
    const double day = std::floor(date);
    // Tries the universal days before, of and after the local day; the first event whose local
    // time falls on that day wins. A day whose routine throws E_NoRiseSet is skipped, and no match
    // gives 0.
    for (double ut = day - 1; ut <= day + 1; ut += 1) {
        double t = 0;
        try {
            t = rise ? CalcSunrise(ut, place.latitude(), place.longitudeWest())
                     : CalcSunset(ut, place.latitude(), place.longitudeWest());
        } catch (const E_NoRiseSet&) {
            continue;
        }
        const double local = Cycles::ToLocal(zone, t);
        if (std::floor(local) == day)
            return local;
    }
    return 0;
}

QStringList DateListHead()
{
    const QString dashes(52, QLatin1Char('-'));
    return {dashes, QStringLiteral(" №  |             Дата                  |   День "), dashes};
}

QStringList RiseSetListHead()
{
    const QString dashes(98, QLatin1Char('-'));
    return {dashes,
            QStringLiteral(" №  |                   Зодиак                     |       Восход       |       Заход       |     "),
            dashes};
}

std::vector<Row> Rows(double startDate, double now, SolarCalendar& calendar, const Cycles::Place& place,
                      const Cycles::ZoneOffset& zone, const SunPositionFn& sunPosition)
{
    std::vector<Row> rows;
    // The fraction of the day of now, e.g. 0.75 at 18:00; every row's Sun position is taken at
    // that clock time on its own date.
    const double clock = now - std::floor(now);
    const double first = std::floor(startDate);
    for (int i = 0; i < 30; ++i) {
        Row r;
        r.date = first + i;
        r.solarDay = calendar.CountSunDays(r.date);
        // Numbers below 10 get two spaces so that "  9" and "10" line up.
        const QString label = (i < 9 ? QStringLiteral("  ") : QString()) + QString::number(i + 1);
        r.dateRow = label + QStringLiteral("    |     ") + DateValue::formatDate(r.date) + QStringLiteral("   (") +
                    calc::WeekdayAbbrev(r.date) + QStringLiteral(")    |     ") + QString::number(r.solarDay);
        const double moment = r.date + clock;
        int h = 0, m = 0;
        // The offset at the local moment is found through its universal instant, then split into
        // the hours and minutes sunPosition expects.
        Cycles::SplitOffset(zone(Cycles::ToUniversal(zone, moment)), h, m);
        const QString position = FormatSignPosition(sunPosition(h, m, moment));
        // Both being 0 is what selects the polar text below.
        const double rise = RiseSetOfDay(r.date, place, zone, true);
        const double set = RiseSetOfDay(r.date, place, zone, false);
        // A polar day or night is told in place of the two times.
        const QString polar =
            rise == 0 && set == 0 ? Cycles::PolarText(Cycles::SunDayKindOf(r.date, place)) : QString();
        r.riseSetRow = label + QStringLiteral("    |     ") + position + QString(15, QLatin1Char(' ')) +
                       (polar.isEmpty() ? Cycles::TimeText(rise) + QString(11, QLatin1Char(' ')) + Cycles::TimeText(set)
                                        : polar);
        rows.push_back(r);
    }
    return rows;
}

}  // namespace SunDays
