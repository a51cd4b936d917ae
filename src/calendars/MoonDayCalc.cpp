#include "MoonDayCalc.h"

#include "calc.h"
#include "calc_calendar.h"
#include "moon.h"

#include <cmath>

namespace MoonDays {

MoonSource Astronomy(double latitude, double longitudeWest)
{
    MoonSource s;
    s.prevNewMoon = [](double ut) { return PrevMoonPhase(ut, mpNewMoon); };
    s.nextNewMoon = [](double ut) { return NextMoonPhase(ut, mpNewMoon); };
    s.moonrise = [latitude, longitudeWest](double day) { return CalcMoonrise(day, latitude, longitudeWest); };
    return s;
}

namespace {
QString row(int day, double local)
{
    return QLatin1Char(' ') + QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')) + QStringLiteral("        ") +
           Cycles::DateTimeText(local) + QStringLiteral("   ") + calc::WeekdayAbbrev(local);
}
// Two moonrises are never this close: a value this near the last one is the same rise again.
constexpr double kSameRise = 0.5;
}  // namespace

Lunation ShowMoonDay(double moment, const Cycles::ZoneOffset& zone, const MoonSource& source)
{
    Lunation l;
    const double now = Cycles::ToUniversal(zone, moment);
    const double start = source.prevNewMoon(now);
    const double end = source.nextNewMoon(now);
    l.newMoon = Cycles::ToLocal(zone, start);
    l.nextNewMoon = Cycles::ToLocal(zone, end);
    l.days.push_back({1, l.newMoon, start});
    double last = -1e9;  // the last accepted moonrise
    // Every universal day the lunation touches, the last one included.
    for (double day = std::floor(start); day <= std::floor(end); day += 1) {
        double rise = 0;
        try {
            rise = source.moonrise(day);
        } catch (const E_NoRiseSet&) {
            continue;  // no moonrise that day: the lunar day lasts longer
        }
        if (rise <= start || rise >= end || rise < last + kSameRise)
            continue;
        l.days.push_back({static_cast<int>(l.days.size()) + 1, Cycles::ToLocal(zone, rise), rise});
        last = rise;
    }
    for (const LunarDay& d : l.days) {
        l.rows << row(d.number, d.start);
        if (d.startUt <= now)
            l.current = d.number;
    }
    return l;
}

int SignOfLongitude(double longitude)
{
    const double v = calc::DegToDegMinValue(longitude);
    // The value is rounded to 2 decimals, so a hair below a whole degree counts as that degree.
    const int sign = static_cast<int>(std::floor((v + 1e-6) / 30.0));
    return ((sign % 12) + 12) % 12 + 1;
}

QString DayTitle(int day) { return QString::number(day) + QStringLiteral("-й") + QStringLiteral(" Лунный день "); }

}  // namespace MoonDays
