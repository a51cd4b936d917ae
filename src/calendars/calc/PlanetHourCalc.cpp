/*
 * Computes a planetary day. Compute takes sunrise, sunset and the next sunrise from a SunTimeFn
 * and splits day and night into twelve equal hours each. It looks up each hour's ruler in the
 * ruler table by weekday, then builds the 33 list rows and marks the current hour. SunTimes and
 * DayKinds build the functions Compute takes from a place, and StartDate and MarkedMoment choose
 * the date and the moment to mark. CheckRulerTable validates the table with the same lookup that
 * ruler uses.
 */
#include "PlanetHourCalc.h"

#include "CryptUtils.h"
#include "Convert.h"
#include "StrList.h"
#include "SunTime.h"
#include "TextFile.h"
#include "calc.h"
#include "calc_calendar.h"

#include <algorithm>
#include <cmath>

namespace PlanetHours {

int FindNumPlanet(const QString& name)
{
    static const struct { const char16_t* name; int section; } table[] = {
        {u"СОЛНЦЕ", 1}, {u"ЛУНА", 2},   {u"МЕРКУРИЙ", 3}, {u"УРАН", 3},   {u"ВЕНЕРА", 4},
        {u"НЕПТУН", 4}, {u"МАРС", 5},   {u"ПЛУТОН", 5},   {u"ЮПИТЕР", 6}, {u"САТУРН", 7},
    };
    // Case and blanks are ignored; a name matching no entry gives 0.
    QString key = name.toUpper();
    key.remove(QLatin1Char(' '));
    for (const auto& e : table)
        if (key == QString::fromUtf16(e.name))
            return e.section;
    return 0;
}

QString PlanetUpravitel(double targetDate, int god)
{
    return god == 1 || god == 2 ? calc::YearRulerText(targetDate, god) : QString();
}

// Rows 0..4 hold the sun lines and a blank, 5 the day heading, 6..17 the day hours, 18 the night
// heading and 19..30 the night hours.
int HourRowIndex(int n) { return n <= 12 ? n + 5 : n + 6; }

SunTimeFn SunTimes(const Cycles::Place& place, const Cycles::ZoneOffset& zone)
{
    // place and zone are captured by value, so the function outlives its arguments. Each call
    // builds its own TSunTime.
    return [place, zone](double date, bool rise) {
        TSunTime sun(date, [zone](double ut) { return -double(zone(ut)); });
        Cycles::SetSunTimePlace(sun, place);
        sun.SetUseSysTimeZone(true);
        return rise ? sun.Sunrise() : sun.Sunset();
    };
}

QString HourHeading(int hour, const QString& ruler)
{
    return QLatin1Char(' ') + QString::number(hour) + QStringLiteral(" -й ") +
           (hour <= 12 ? QStringLiteral("  Дн. час :  ") : QStringLiteral("  Нч. час :  ")) + ruler;
}

namespace {
QString minutesText(double seconds) { return Convert::fromDouble(RoundTo(seconds / 60.0, 2), true); }

QString ruler(const TStrList& table, int weekday, int hour)
{
    // A missing line or field reads as an empty name.
    return hour - 1 < table.Count() ? calc::ListItemField(table, weekday, hour - 1) : QString();
}
}  // namespace

void CheckRulerTable(const TStrList& table, const QString& path)
{
    if (table.Text().trimmed().isEmpty())
        throw TextFile::emptyFileError(path);
    // Hours form the outer loop, so the fault reported is the first in the table's line order. The
    // hour serves as the line number in the message.
    for (int hour = 1; hour <= 24; ++hour)
        for (int weekday = 1; weekday <= 7; ++weekday) {
            const QString name = ruler(table, weekday, hour);
            if (FindNumPlanet(name) == 0)
                throw EFileError(QStringLiteral("Таблица «%1» повреждена, строка %2: правитель %3-го часа дня недели %4 %5")
                                     .arg(path)
                                     .arg(hour)
                                     .arg(hour)
                                     .arg(weekday)
                                     .arg(name.trimmed().isEmpty() ? QStringLiteral("не указан")
                                                                   : QuoteValue(name) + QStringLiteral(" не планета")));
        }
}

DayKindFn DayKinds(const Cycles::Place& place)
{
    return [place](double date) { return Cycles::SunDayKindOf(date, place); };
}

Day Compute(double targetDate, const SunTimeFn& sunTimeUt, const Cycles::ZoneOffset& zone, double nowUt,
            const TStrList& table, const DayKindFn& dayKind)
{
    Day d;
    const double date = std::floor(targetDate);
    const double sunrise = sunTimeUt(date, true);
    const double sunset = sunTimeUt(date, false);
    const double nextSunrise = sunTimeUt(date + 1, true);
    // 0 marks a missing time and stays 0 instead of being converted.
    auto local = [&zone](double ut) { return ut != 0 ? Cycles::ToLocal(zone, ut) : 0.0; };
    d.sunrise = local(sunrise);
    d.sunset = local(sunset);
    d.nextSunrise = local(nextSunrise);
    // All three times must exist in strict order; otherwise no hour gets a time.
    d.complete = sunrise != 0 && sunset != 0 && nextSunrise != 0 && sunrise < sunset && sunset < nextSunrise;
    if (d.complete) {
        // Hour lengths are truncated to whole seconds. E.g. 14 hours of daylight: 50400 s / 12 =
        // 4200 s, or 70 minutes.
        d.dayHourSeconds = std::trunc((sunset - sunrise) * 86400.0 / 12.0);
        d.nightHourSeconds = std::trunc((nextSunrise - sunset) * 86400.0 / 12.0);
    }
    // The weekday of the sunrise rules the night hours too, also after midnight.
    const int w = calc::IsoWeekday(d.complete ? d.sunrise : date);
    for (int n = 1; n <= 24; ++n) {
        Hour& h = d.hours[n - 1];
        h.number = n;
        if (d.complete) {
            h.startUt = n <= 12 ? sunrise + (n - 1) * d.dayHourSeconds / 86400.0
                                : sunset + (n - 13) * d.nightHourSeconds / 86400.0;
            h.start = local(h.startUt);
        }
        // A day hour takes the weekday of its own local start. Night hours, and every hour of an
        // incomplete day, take the sunrise weekday w.
        h.ruler = ruler(table, n <= 12 && d.complete ? calc::IsoWeekday(h.start) : w, n);
    }
    for (int n = 1; n <= 24; ++n) {
        Hour& h = d.hours[n - 1];
        // Hours 12 and 24 end exactly at sunset and the next sunrise, so the seconds lost to
        // truncation go to the last hour of each half. This also keeps hour 24 from reading past
        // the array.
        h.endUt = n == 12 ? sunset : n == 24 ? nextSunrise : d.hours[n].startUt;
        h.end = local(h.endUt);
    }

    d.rows << QStringLiteral("Восход :  ") + Cycles::DateTimeText(d.sunrise)
           << QStringLiteral("Заход :  ") + Cycles::DateTimeText(d.sunset)
           << QStringLiteral("Длит. дневного часа :  ") +
                  (d.complete ? minutesText(d.dayHourSeconds) + QStringLiteral(" мин.") : Cycles::NoTime)
           << QStringLiteral("Длит. ночного часа   :  ") +
                  (d.complete ? minutesText(d.nightHourSeconds) + QStringLiteral(" мин.") : Cycles::NoTime)
           << QStringLiteral(" ");
    if (d.complete) {
        d.rows << QStringLiteral("---------------  Дневные часы  ---------------");
        for (int n = 1; n <= 24; ++n) {
            if (n == 13)
                d.rows << QStringLiteral("----------------  Ночные часы  ----------------");
            const Hour& h = d.hours[n - 1];
            d.rows << QStringLiteral("   ") + QString::number(n) + QStringLiteral("   ") + Cycles::DateTimeText(h.start) +
                          QStringLiteral("     ") + h.ruler;
        }
    } else {
        // No hour has a time, so none is listed: the line says why. The day that lacks its
        // sunrise or sunset is this one, or else the next (the night does not end).
        const double lacking = sunrise == 0 || sunset == 0 ? date : date + 1;
        // Without dayKind the day counts as one on which the Sun rises and sets. If PolarText
        // gives no text, NoTime fills the line.
        d.polar = Cycles::PolarText(dayKind ? dayKind(lacking) : Cycles::SunDayKind::RisesAndSets);
        d.rows << (d.polar.isEmpty() ? Cycles::NoTime : d.polar);
    }
    d.rows << QStringLiteral("--------------------------------------------------------")
           << QStringLiteral("Восход:  ") + Cycles::DateTimeText(d.nextSunrise);

    if (d.complete) {
        for (const Hour& h : d.hours) {
            // Half-open bounds put a moment on a boundary into the later hour.
            if (h.startUt <= nowUt && nowUt < h.endUt) {
                d.current = h.number;
                d.markedRow = HourRowIndex(h.number);
                d.currentRuler = h.ruler;
                break;
            }
        }
    }
    return d;
}

double StartDate(double nowUt, const SunTimeFn& sunTimeUt, const Cycles::ZoneOffset& zone)
{
    const double today = std::floor(Cycles::ToLocal(zone, nowUt));
    const double rise = sunTimeUt(today, true);
    // Before today's sunrise the present belongs to the planetary day begun yesterday. Where today
    // has no sunrise, today is used.
    return rise != 0 && rise > nowUt ? today - 1 : today;
}

double MarkedMoment(double targetDate, double nowUt, const SunTimeFn& sunTimeUt, const Cycles::ZoneOffset& zone)
{
    const double date = std::floor(targetDate);
    const double local = Cycles::ToLocal(zone, nowUt);
    const double today = std::floor(local);
    const double sunrise = sunTimeUt(date, true);
    const double nextSunrise = sunTimeUt(date + 1, true);
    if (date == today || sunrise == 0 || nextSunrise == 0 || (sunrise <= nowUt && nowUt < nextSunrise))
        return nowUt;
    // This is the present local clock time as a fraction of a day. E.g. clock 03:00 with sunrise
    // 06:30: 03:00 on the date is before sunrise, so 03:00 on the next date is used.
    const double clock = local - today;
    double moment = Cycles::ToUniversal(zone, date + clock);
    if (moment < sunrise)
        moment = Cycles::ToUniversal(zone, date + 1 + clock);
    // One second (1/86400 day) before the next sunrise is the last moment still inside the day.
    return std::min(moment, nextSunrise - 1.0 / 86400.0);
}

}  // namespace PlanetHours
