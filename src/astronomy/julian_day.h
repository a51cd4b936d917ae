#pragma once

// Meeus's conversions between a calendar date and a Julian day (Astronomical Algorithms,
// chapter 7), the one arithmetic beneath the date routines of the moon unit, of TAADate and of
// the Hebrew calendar. IntPart is the whole part the caller's formulas take: std::trunc, or
// TAADate's INT, which is one less for negative whole numbers. Neither routine checks its input.

// The Julian day of a date of the Gregorian or the Julian calendar; a fraction of the day is
// carried into the result.
template <typename IntPart>
double MeeusCalendarToJulianDay(int year, int month, double day, bool gregorian, IntPart intPart)
{
    if (month < 3) {
        year -= 1;
        month += 12;
    }
    double B = 0;
    if (gregorian) {
        const double A = intPart(year / 100.0);
        B = 2 - A + intPart(A / 4.0);
    }
    return intPart(365.25 * (year + 4716.0)) + intPart(30.6001 * (month + 1)) + day + B - 1524.5;
}

// Year, month and day, whole numbers held as doubles.
struct TMeeusCalendarDate {
    double year, month, day;
};

// The calendar date of the day number Z, the whole part of JD + 0.5; the fraction of the day
// is dropped.
template <typename IntPart>
TMeeusCalendarDate MeeusJulianDayToCalendar(double Z, bool gregorian, IntPart intPart)
{
    double A = Z;
    if (gregorian) {
        const double alpha = intPart((Z - 1867216.25) / 36524.25);
        A = Z + 1 + alpha - intPart(alpha / 4.0);
    }
    const double B = A + 1524;
    const double C = intPart((B - 122.1) / 365.25);
    const double D = intPart(365.25 * C);
    const double E = intPart((B - D) / 30.6001);
    // E is 14 or 15 for January and February, which belong to the year after.
    const bool januaryOrFebruary = E > 13;
    return {januaryOrFebruary ? C - 4715 : C - 4716, januaryOrFebruary ? E - 13 : E - 1,
            B - D - intPart(30.6001 * E)};
}
