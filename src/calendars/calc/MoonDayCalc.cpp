/*
 * Builds the list of lunar days for the lunation holding a moment. calc::LunationAt supplies the
 * new moons and each lunar day's start in universal time; ShowMoonDay converts them to local time
 * and formats one row per lunar day. staysOf walks the lunation's local days to find runs with no
 * moonrise on which the source's horizon test puts the Moon on one side all day. Each run's row
 * follows the lunar day it began in.
 */
#include "MoonDayCalc.h"

#include "DateValue.h"
#include "calc.h"
#include "calc_calendar.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace MoonDays {

namespace {
QString row(int day, double local)
{
    // The lunar day number is zero-padded to two digits, followed by its local start and weekday.
    return QLatin1Char(' ') + QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')) + QStringLiteral("        ") +
           Cycles::DateTimeText(local) + QStringLiteral("   ") + calc::WeekdayAbbrev(local);
}

QString stayRow(const MoonStay& s)
{
    QString days = DateValue::formatDate(s.firstDay);
    if (s.lastDay != s.firstDay)
        days += QChar(0x2013) + DateValue::formatDate(s.lastDay);
    return QString(11, QLatin1Char(' ')) + days + QStringLiteral(": ") + (s.above ? MoonAboveText : MoonBelowText);
}

// The stretches of local days without moonrise on which the Moon stays on one side of the
// horizon, each with the lunar day it falls in.
std::vector<std::pair<MoonStay, int>> staysOf(const calc::Lunation& walk, const Cycles::ZoneOffset& zone,
                                              const MoonSource& source)
{
    std::vector<std::pair<MoonStay, int>> stays;
    if (!source.horizonSide)
        return stays;
    const double last = std::floor(Cycles::ToLocal(zone, walk.nextNewMoon));
    for (double day = std::floor(Cycles::ToLocal(zone, walk.newMoon)); day <= last; day += 1.0) {
        const double from = Cycles::ToUniversal(zone, day), to = Cycles::ToUniversal(zone, day + 1.0);
        // starts[0] is the new moon, not a moonrise, so it is skipped.
        const bool rises = std::any_of(walk.starts.begin() + 1, walk.starts.end(),
                                       [&](double start) { return start >= from && start < to; });
        const int side = rises ? 0 : source.horizonSide(from, to);
        if (side == 0)
            continue;
        // A day right after a run on the same side extends that run. E.g. days 10 and 11 both
        // above give one stay, 10–11.
        if (!stays.empty() && stays.back().first.lastDay == day - 1.0 && stays.back().first.above == (side > 0))
            stays.back().first.lastDay = day;
        else
            stays.push_back({{day, day, side > 0}, walk.dayAt(from)});
    }
    return stays;
}
}  // namespace

Lunation ShowMoonDay(double moment, const Cycles::ZoneOffset& zone, const MoonSource& source)
{
    Lunation l;
    const double now = Cycles::ToUniversal(zone, moment);
    const calc::Lunation walk = calc::LunationAt(now, source);
    l.newMoon = Cycles::ToLocal(zone, walk.newMoon);
    l.nextNewMoon = Cycles::ToLocal(zone, walk.nextNewMoon);
    l.current = walk.dayAt(now);
    const std::vector<std::pair<MoonStay, int>> stays = staysOf(walk, zone, source);
    for (std::size_t i = 0; i < walk.starts.size(); ++i) {
        const LunarDay d{static_cast<int>(i) + 1, Cycles::ToLocal(zone, walk.starts[i])};
        l.days.push_back(d);
        if (d.number == l.current)
            l.markedRow = int(l.rows.size());
        l.rows << row(d.number, d.start);
        for (const auto& [stay, lunarDay] : stays)
            if (lunarDay == d.number)
                l.rows << stayRow(stay);
    }
    for (const auto& stay : stays)
        l.stays.push_back(stay.first);
    return l;
}

int SignOfLongitude(double longitude)
{
    const double v = calc::DegToDegMinValue(longitude);
    // The value is rounded to 2 decimals, so a hair below a whole degree counts as that degree.
    const int sign = static_cast<int>(std::floor((v + 1e-6) / 30.0));
    // The modulo wraps negatives and 12 back into 1..12. A rounded 360.00 gives sign 12, which
    // becomes Aries (1).
    return ((sign % 12) + 12) % 12 + 1;
}

QString DayTitle(int day) { return QString::number(day) + QStringLiteral("-й") + QStringLiteral(" Лунный день "); }

}  // namespace MoonDays
