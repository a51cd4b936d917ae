#include "HebHolyDays.h"

#include "Convert.h"
#include "DateValue.h"
#include "julian_day.h"

#include <cmath>

namespace HebHolyDays {

const int YearLengths[6] = {353, 354, 355, 383, 384, 385};

const int MonthLengthTable[14][6] = {
    {0, 0, 0, 0, 0, 0},
    {30, 30, 30, 30, 30, 30},  // Nisan
    {29, 29, 29, 29, 29, 29},  // Iyar
    {30, 30, 30, 30, 30, 30},  // Sivan
    {29, 29, 29, 29, 29, 29},  // Tammuz
    {30, 30, 30, 30, 30, 30},  // Av
    {29, 29, 29, 29, 29, 29},  // Elul
    {30, 30, 30, 30, 30, 30},  // Tishrei
    {29, 29, 30, 29, 29, 30},  // Cheshvan
    {29, 30, 30, 29, 30, 30},  // Kislev
    {29, 29, 29, 29, 29, 29},  // Tevet
    {30, 30, 30, 30, 30, 30},  // Shevat
    {29, 29, 29, 30, 30, 30},  // Adar (Adar I in a leap year)
    {0, 0, 0, 29, 29, 29},     // Adar II
};

const THoliday HolidayTable[10] = {
    {"Rosh HaShanah", Tishrei, 1, 2}, {"Yom Kippur", Tishrei, 10, 1}, {"Sukkot", Tishrei, 15, 8},
    {"Hanukkah", Kislev, 25, 8},      {"Tu Bishvat", Shevat, 15, 1},  {"Purim", AdarII, 14, 2},
    {"Pesach", Nisan, 15, 7},         {"Lag Ba'omer", Iyar, 18, 1},   {"Shavuot", Sivan, 6, 1},
    {"Tisha B'Av", Av, 9, 1},
};

namespace {

// Julian day of the date value 0, taken from 1 January 2000 (JD 2451544.5).
const double JulianDayOffset = 2451544.5 - DateValue::encodeDate(2000, 1, 1);

// Tishrei is the first month of the year, 163 days after 15 Nisan.
constexpr int DaysFromPassoverToTishrei = 163;

double Trunc(double x) { return std::trunc(x); }

void SetCalendarDate(const TMeeusCalendarDate& date, int& year, int& month, int& day)
{
    year = int(date.year);
    month = int(date.month);
    day = int(date.day);
}

// The holiday whose days cover `date`, or nullptr. Only the date's own Hebrew year is searched.
const THoliday* HolidayAt(double date)
{
    int h = 0, m = 0, d = 0;
    DateTimeToHebrew(date, h, m, d);
    const double day = std::floor(date);
    for (const THoliday& row : HolidayTable) {
        double start = 0;
        if (!HebrewToDateTime(h, row.Month, row.Day, start))
            HebrewToDateTime(h, row.Month - 1, row.Day, start);  // Purim in a common year: Adar
        const double end = start + row.Length - 1;
        if (start <= day && day <= end)
            return &row;
    }
    return nullptr;
}

}  // namespace

double DateTimeToJulianDay(double date) { return date + JulianDayOffset; }
double JulianDayToDateTime(double jd) { return jd - JulianDayOffset; }

double JulianCalendarToJulianDay(int year, int month, int day)
{
    return MeeusCalendarToJulianDay(year, month, day, false, Trunc);
}

double GregorianCalendarToJulianDay(int year, int month, int day)
{
    return MeeusCalendarToJulianDay(year, month, day, true, Trunc);
}

double CalendarToJulianDay(int year, int month, int day, double cutover)
{
    const double j = JulianCalendarToJulianDay(year, month, day);
    if (j < cutover)
        return j;
    const double g = GregorianCalendarToJulianDay(year, month, day);
    return g < cutover ? 0 : g;
}

double CalendarToJulianDay(int year, int month, int day)
{
    return CalendarToJulianDay(year, month, day, GregorianCutover);
}

double CivilDateToDateTime(int year, int month, int day)
{
    return JulianDayToDateTime(CalendarToJulianDay(year, month, day));
}

void JulianDayToJulianCalendar(double jd, int& year, int& month, int& day)
{
    if (jd < 0)
        return;
    SetCalendarDate(MeeusJulianDayToCalendar(std::trunc(jd + 0.5), false, Trunc), year, month, day);
}

void JulianDayToGregorianCalendar(double jd, int& year, int& month, int& day)
{
    if (jd < 0)
        return;
    SetCalendarDate(MeeusJulianDayToCalendar(std::trunc(jd + 0.5), true, Trunc), year, month, day);
}

void JulianDayToCalendar(double jd, int& year, int& month, int& day, double cutover)
{
    if (jd < 0)
        return;
    if (jd < cutover)
        JulianDayToJulianCalendar(jd, year, month, day);
    else
        JulianDayToGregorianCalendar(jd, year, month, day);
}

void JulianDayToCalendar(double jd, int& year, int& month, int& day)
{
    JulianDayToCalendar(jd, year, month, day, GregorianCutover);
}

void DateTimeToCivilDate(double date, int& year, int& month, int& day)
{
    JulianDayToCalendar(DateTimeToJulianDay(date), year, month, day);
}

double PassoverDate(int y)
{
    const int s = y >= 1583 ? (y / 100 * 3 - 5) / 4 : 0;
    const int a = Convert::floorMod(12 * y + 12, 19);
    const int b = Convert::floorMod(y, 4);
    const double q = 1.554241796621 * a + 0.25 * b - 0.003177794022 * y + s - 1.904412361576;
    // The whole part is the floor: before 1583 Q can be negative.
    const double wholeQ = std::floor(q);
    const int bigM = int(wholeQ);
    const double m = q - wholeQ;
    const int c = Convert::floorMod(bigM + 3 * y + 5 * b + 2 - s, 7);
    int d = bigM + 22;
    if (c == 2 || c == 4 || c == 6)
        d = bigM + 23;
    else if (c == 1 && a > 6 && m >= 0.63287037)
        d = bigM + 24;
    else if (c == 0 && a > 11 && m >= 0.897723765)
        d = bigM + 23;
    return d <= 31 ? CivilDateToDateTime(y, 3, d) : CivilDateToDateTime(y, 4, d - 31);
}

int HebrewYearType(int hebrewYear)
{
    const double n = Convert::roundHalfEven(PassoverDate(hebrewYear - 3760) - PassoverDate(hebrewYear - 3761));
    for (int t = 0; t < 6; ++t)
        if (YearLengths[t] == int(n))
            return t;
    return 0;
}

bool HebrewToDateTime(int hebrewYear, int month, int day, double& date)
{
    const int t = HebrewYearType(hebrewYear);
    const bool valid = month >= 1 && month <= 13 && !(month == AdarII && t < 3) && day >= 1 &&
                       day <= MonthLengthTable[month][t];
    int days = day - 1;
    // The months before `month` in the year's order, from Tishrei on.
    const int before = Convert::floorMod(month + 6, 13);
    for (int k = 0; k < before; ++k)
        days += MonthLengthTable[(Tishrei - 1 + k) % 13 + 1][t];
    date = PassoverDate(hebrewYear - 3761) + DaysFromPassoverToTishrei + days;
    return valid;
}

void DateTimeToHebrew(double date, int& hebrewYear, int& month, int& day)
{
    // The calendar day: a time of day past noon stays on its own day.
    const double x = std::floor(date);
    int y = 0, m = 0, d = 0;
    DateTimeToCivilDate(x, y, m, d);
    double r = PassoverDate(y) + DaysFromPassoverToTishrei;
    int h = y + 3761;
    if (x < r) {
        r = PassoverDate(y - 1) + DaysFromPassoverToTishrei;
        h = y + 3760;
    }
    const int t = HebrewYearType(h);
    int mm = Tishrei;
    int dd = int(x - r) + 1;
    while (dd > MonthLengthTable[mm][t]) {
        dd -= MonthLengthTable[mm][t];
        mm = mm % 13 + 1;
    }
    hebrewYear = h;
    month = mm;
    day = dd;
}

double AddDays(double date, int n) { return date + n; }

QString HolidayNameAt(double date, int& length)
{
    const THoliday* row = HolidayAt(date);
    if (!row)
        return QString();
    length = row->Length;
    return QString::fromLatin1(row->Name);
}

bool IsHolidayAt(double date) { return HolidayAt(date) != nullptr; }

}  // namespace HebHolyDays
