#include "MoonDayCalc.h"

#include "calc.h"
#include "calc_calendar.h"

#include <cmath>

namespace MoonDays {

namespace {
QString row(int day, double local)
{
    return QLatin1Char(' ') + QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')) + QStringLiteral("        ") +
           Cycles::DateTimeText(local) + QStringLiteral("   ") + calc::WeekdayAbbrev(local);
}
}  // namespace

Lunation ShowMoonDay(double moment, const Cycles::ZoneOffset& zone, const MoonSource& source)
{
    Lunation l;
    const double now = Cycles::ToUniversal(zone, moment);
    const calc::Lunation walk = calc::LunationAt(now, source);
    l.newMoon = Cycles::ToLocal(zone, walk.newMoon);
    l.nextNewMoon = Cycles::ToLocal(zone, walk.nextNewMoon);
    for (std::size_t i = 0; i < walk.starts.size(); ++i) {
        const LunarDay d{static_cast<int>(i) + 1, Cycles::ToLocal(zone, walk.starts[i])};
        l.days.push_back(d);
        l.rows << row(d.number, d.start);
    }
    l.current = walk.dayAt(now);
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
