/*
 * Computes the circle-of-time dial: three rings of six positions each, for the day, the year and
 * the lunation of a universal moment. Astronomy fills Sources from the sunrise component, the
 * event search and the moon-phase routines. Compute reaches the astronomy only through Sources,
 * converting universal results to local time with the zone before cutting them into sectors.
 */
#include "about_fullCalc.h"

#include "Convert.h"
#include "DateValue.h"
#include "PlanetHourCalc.h"
#include "moon.h"
#include "xcalAstroEvents.h"

#include <cmath>

namespace CircleOfTime {

Sources Astronomy(const Cycles::Place& place, const Cycles::ZoneOffset& zone)
{
    Sources s;
    s.sunTime = PlanetHours::SunTimes(place, zone);
    // Only events in June and December, by their universal date, are kept; a solstice not found
    // stays 0.
    s.solstices = [](int year, double& june, double& december) {
        TXCalendarAstroEvents events;
        events.MoonPhases.Enabled = false;
        events.Eclipses.Enabled = false;
        events.TimeZone = 0;
        TXCalEventOccurenceList list;
        events.FindIntervalEvents(DateValue::encodeDate(year, 1, 1), DateValue::encodeDate(year, 12, 31), list);
        june = december = 0;
        for (int i = 0; i < list.Count(); ++i) {
            const int month = DateValue::decodeDate(list[i].Date).month;
            if (month == 6)
                june = list[i].Date;
            else if (month == 12)
                december = list[i].Date;
        }
    };
    s.prevPhase = [](double ut, bool full) { return PrevMoonPhase(ut, full ? mpFullMoon : mpNewMoon); };
    s.nextNewMoon = [](double ut) { return NextMoonPhase(ut, mpNewMoon); };
    s.dayKind = PlanetHours::DayKinds(place);
    return s;
}

namespace {
int share(double from, double to, int parts)
{
    // Whole days from the first date to the second, both counted, divided and rounded half to
    // even. Solstices on 21 June and 21 December give 184 / 3 = 61.33, so 61.
    return static_cast<int>(Convert::roundHalfEven((std::floor(to) - std::floor(from) + 1) / parts));
}
}  // namespace

Circle Compute(double t0, const Cycles::ZoneOffset& zone, const Sources& sources)
{
    Circle c;
    const double local = Cycles::ToLocal(zone, t0);
    const double today = std::floor(local);
    c.R0 = sources.sunTime(today, true);
    c.S0 = sources.sunTime(today, false);
    c.R1 = sources.sunTime(today + 1, true);
    c.day[UpperLeft] = c.R0;
    c.day[UpperRight] = c.S0;
    // The day between the sunrises is split at the middle of daylight and at quarters of the
    // night. R0 06:00, S0 18:00, R1 06:00 put Top at 12:00, LowerRight at 21:00, Bottom at 00:00
    // and LowerLeft at 03:00. Otherwise those four stay 0.
    if (c.R0 != 0 && c.S0 != 0 && c.R1 != 0) {
        const double D = c.S0 - c.R0, N = c.R1 - c.S0;
        c.day[Top] = c.R0 + D / 2;
        c.day[LowerRight] = c.S0 + N / 4;
        c.day[Bottom] = c.S0 + N / 2;
        c.day[LowerLeft] = c.R1 - N / 4;
    } else {
        // The day that lacks its sunrise or sunset is today, or else tomorrow (the night does
        // not end).
        const double lacking = c.R0 == 0 || c.S0 == 0 ? today : today + 1;
        // Without a dayKind function the text is that of RisesAndSets.
        c.polar = Cycles::PolarText(sources.dayKind ? sources.dayKind(lacking) : Cycles::SunDayKind::RisesAndSets);
    }

    double june = 0, december = 0;
    sources.solstices(DateValue::decodeDate(local).year, june, december);
    c.J = Cycles::ToLocal(zone, june);
    c.W = Cycles::ToLocal(zone, december);
    c.T = share(c.J, c.W, 3);
    // In Position order: June solstice at Top, December at Bottom, and a third of the span either
    // side of each.
    c.year = {c.J, c.J + c.T, c.W - c.T, c.W, c.W + c.T, c.J - c.T};

    // The last new moon at or before t0, while M is the first at or after and F the last full
    // moon.
    c.L = Cycles::ToLocal(zone, sources.prevPhase(t0, false));
    c.M = Cycles::ToLocal(zone, sources.nextNewMoon(t0));
    c.F = Cycles::ToLocal(zone, sources.prevPhase(t0, true));
    c.X = share(c.L, c.M, 6);
    // Full moon at Top and the new moon before it at Bottom, with X either side of each.
    c.lunation = {c.F, c.F + c.X, c.L - c.X, c.L, c.L + c.X, c.F - c.X};
    return c;
}

}  // namespace CircleOfTime
