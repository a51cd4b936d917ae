#pragma once
// The Hebrew calendar as the holiday planner uses it: conversions between date values,
// Julian days, civil dates (Julian calendar before the reform of October 1582, Gregorian from
// it) and Hebrew dates, all built on the date of Passover by Gauss's formula, and the ten
// Jewish holidays. Plain routines, no windows.
#include <QString>

namespace HebHolyDays {

// The start of 15 October 1582, the first Gregorian day.
constexpr double GregorianCutover = 2299160.5;

// Hebrew months counted from Nisan; the year begins with Tishrei (7) and runs 7..13, 1..6.
enum HebrewMonth {
    Nisan = 1, Iyar, Sivan, Tammuz, Av, Elul, Tishrei, Cheshvan, Kislev, Tevet, Shevat, Adar, AdarII
};

// Year types 0..5: 353, 354, 355 days (common years), 383, 384, 385 days (leap years).
extern const int YearLengths[6];
// Days of month 1..13 (row 0 unused) for each year type; Adar II has 0 days in a common year.
extern const int MonthLengthTable[14][6];

struct THoliday {
    const char* Name;
    int Month;
    int Day;
    int Length;  // days
};
// In search order; Purim is entered under Adar II and moves to Adar in a common year.
extern const THoliday HolidayTable[10];

double DateTimeToJulianDay(double date);
double JulianDayToDateTime(double jd);

double JulianCalendarToJulianDay(int year, int month, int day);
double GregorianCalendarToJulianDay(int year, int month, int day);
// The JD of a civil date; 0 for a date the reform skipped (5 to 14 October 1582).
double CalendarToJulianDay(int year, int month, int day, double cutover);
double CalendarToJulianDay(int year, int month, int day);
double CivilDateToDateTime(int year, int month, int day);

// The outputs stay as they were for a negative JD.
void JulianDayToJulianCalendar(double jd, int& year, int& month, int& day);
void JulianDayToGregorianCalendar(double jd, int& year, int& month, int& day);
void JulianDayToCalendar(double jd, int& year, int& month, int& day, double cutover);
void JulianDayToCalendar(double jd, int& year, int& month, int& day);
void DateTimeToCivilDate(double date, int& year, int& month, int& day);

// The date value of 15 Nisan in the civil year.
double PassoverDate(int year);
// 0..5; 0 also when the distance between two Passovers is none of the six lengths.
int HebrewYearType(int hebrewYear);
// True when the Hebrew date exists; `date` is set in either case.
bool HebrewToDateTime(int hebrewYear, int month, int day, double& date);
// The Hebrew date of the calendar day of `date` (its time of day plays no part).
void DateTimeToHebrew(double date, int& hebrewYear, int& month, int& day);

double AddDays(double date, int n);

// The holiday that covers the date, with its length in days; an empty text, and `length`
// left as it was, when none does. Only the holidays of the date's Hebrew year are searched.
QString HolidayNameAt(double date, int& length);
bool IsHolidayAt(double date);

}  // namespace HebHolyDays
