#pragma once

// Date values of the astronomy library: days since 30 December 1899 as a double, the time
// of day as the fraction, continuous before 1900 (floor-based), proleptic Gregorian.
// Julian day = value + 2415018.5.
namespace AstroDate {

constexpr double kJulianDayOffset = 2415018.5;

struct TDateParts { int year = 1899; int month = 12; int day = 30; };
struct TTimeParts { int hour = 0; int minute = 0; int second = 0; int msec = 0; };

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);

// Throws EAstroConvertError for an impossible date (year outside 1..9999).
double EncodeDate(int year, int month, int day);
double EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec = 0);

// Both round to the millisecond first, so 12:01 never decodes as 12:00:59.999.
TDateParts DecodeDate(double value);
TTimeParts DecodeTime(double value);
// The day of a value (its midnight), after the same rounding.
double DayOf(double value);

}  // namespace AstroDate
