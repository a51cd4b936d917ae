#pragma once
#include <QString>
#include <functional>
#include <vector>

// Calendar and angle services of the chart engine for the calendar and Chinese windows.
// Moments are date values (days since 30 December 1899); a zone of h hours and m minutes is
// the offset h + m/60 hours east of Greenwich (local = universal + offset). Nothing here reads
// the clock: the windows pass the moment with its time of day.
namespace calc {

// Western (Gregorian) Easter Sunday of a year 1..9999; EConvertError outside.
double EasterDate(int year);

// Where a lunar-day count gets its new moons and moonrises, all in universal time.
struct MoonSource {
    std::function<double(double ut)> prevNewMoon;  // the last new moon at or before
    std::function<double(double ut)> nextNewMoon;  // the first new moon at or after
    std::function<std::vector<double>(double from, double to)> moonrises;  // every one in [from, to), in order
    // Where the Moon stands in [from, to] against its rising altitude: 1 above all the time,
    // -1 below, 0 crossing. Optional: without it no stretch without moonrise is told.
    std::function<int(double from, double to)> horizonSide;
};
// The astronomy library's new moons and moonrises at a place (latitude north positive,
// longitude west positive).
MoonSource AstronomyMoon(double latitude, double longitudeWest);

// The lunar days of a lunation, universal time: lunar day 1 begins at the new moon, every
// further one at a moonrise before the next new moon.
struct Lunation {
    double newMoon = 0, nextNewMoon = 0;
    std::vector<double> starts;  // starts[d - 1] is the start of lunar day d; starts[0] = newMoon
    // The lunar day holding a universal moment of the lunation (1 before the first moonrise).
    int dayAt(double ut) const;
};
// The lunation that holds a universal moment. A moonrise within half a day of the last one
// accepted is the same rise found again.
Lunation LunationAt(double ut, const MoonSource& source);

// The number of the lunar day at a local moment and place (longitude west positive, latitude
// north positive), from the lunation's moonrises in universal time (LunationAt).
QString LunarDayNumber(double moment, double longitudeWest, double latitude, int zoneHours, int zoneMinutes);

// The year ruler of a date (the ruling year begins at the March equinox): kind 1 the ruler of
// the year, 2 the ruler of the long period, 3 the place 1..32 of the year in its cycle; any
// other kind an empty text.
QString YearRulerText(double date, int kind);

// Signed decimal degrees of "d:m:s", "d:m" or "d" (a "-" anywhere makes it negative).
// EConvertError for a field that is no integer.
double ParseDegMinSec(const QString& text);

// Decimal degrees to a DegMin number rounded to the minute (12.0833 gives 12.05; no wrap at 360).
double DegToDegMinValue(double x);

// The longitude of an ephemeris body at a local moment in the zone given, in the zodiac the
// settings choose. Writes the chart moment globals, ZoneHours and ZoneMinutes.
double CalcBodyAtDate(int body, int zoneHours, int zoneMinutes, double localMoment);

}  // namespace calc
