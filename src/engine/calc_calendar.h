#pragma once
#include <QString>

// Calendar and angle services of the chart engine for the calendar and Chinese windows.
// Moments are date values (days since 30 December 1899); a zone of h hours and m minutes is
// the offset h + m/60 hours east of Greenwich (local = universal + offset). Nothing here reads
// the clock: the windows pass the moment with its time of day.
namespace calc {

// Western (Gregorian) Easter Sunday of a year 1..9999; EConvertError outside.
double EasterDate(int year);

// The number of the lunar day at a local moment and place (longitude west positive, latitude
// north positive): the lunar day counts from the new moon and a new one begins at each
// moonrise. Passes on E_NoRiseSet where the Moon does not rise.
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
