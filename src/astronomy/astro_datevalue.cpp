/*
 * Converts between calendar dates and double date values through an integer day count of the
 * proleptic Gregorian calendar, shifted so that 30 December 1899 is zero. Decoding first rounds to
 * whole milliseconds and then splits with floor division, so a value before the epoch still gives
 * a time of day counted forward from its midnight.
 */
#include "astro_datevalue.h"

#include "astro_errors.h"

#include <cmath>
#include <cstdint>

namespace AstroDate {

namespace {

constexpr std::int64_t kMsPerDay = 86400000;

// Days from 1 March of year 0 style civil count (proleptic Gregorian), any year.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d)
{
    // Counting years from 1 March puts the leap day at the end of the year, so each 400-year era
    // is 146097 days; the result is 0 for 1 January 1970.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same March-based eras; January and February are moved
// back into the next civil year.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// The day count of 30 December 1899, subtracted so that date value 0 falls on that day.
const std::int64_t kEpoch = DaysFromCivil(1899, 12, 30);

// The value in whole milliseconds; values far outside the calendar are clamped.
std::int64_t ToMs(double value)
{
    const double ms = std::nearbyint(value * static_cast<double>(kMsPerDay));
    constexpr double kLimit = 4.0e17;
    // NaN fails this test and is clamped as well; the bound keeps the conversion to int64 in
    // range.
    if (!(ms > -kLimit))
        return static_cast<std::int64_t>(-kLimit);
    if (ms > kLimit)
        return static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(ms);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

double EncodeDate(int year, int month, int day)
{
    if (!IsValidDate(year, month, day))
        throw EAstroConvertError("Неверная дата");
    return static_cast<double>(DaysFromCivil(year, month, day) - kEpoch);
}

double EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return EncodeDate(year, month, day) +
           ((hour * 60.0 + minute) * 60.0 + second + msec / 1000.0) / 86400.0;
}

TDateParts DecodeDate(double value)
{
    TDateParts p;
    CivilFromDays(FloorDiv(ToMs(value), kMsPerDay) + kEpoch, p.year, p.month, p.day);
    return p;
}

TTimeParts DecodeTime(double value)
{
    const std::int64_t ms = ToMs(value);
    // Floor division keeps the remainder in 0..kMsPerDay - 1, so a value of -0.25 gives day -1 (29
    // December 1899) and 18:00.
    std::int64_t rest = ms - FloorDiv(ms, kMsPerDay) * kMsPerDay;
    TTimeParts t;
    t.hour = static_cast<int>(rest / 3600000);
    rest %= 3600000;
    t.minute = static_cast<int>(rest / 60000);
    rest %= 60000;
    t.second = static_cast<int>(rest / 1000);
    t.msec = static_cast<int>(rest % 1000);
    return t;
}

double DayOf(double value) { return static_cast<double>(FloorDiv(ToMs(value), kMsPerDay)); }

}  // namespace AstroDate
