#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

// Date values: days since 30 December 1899 as a double, the time of day as the fraction,
// continuous across 1899 (floor-based). Julian day = value + 2415018.5.
namespace DateValue {

constexpr double kJulianDayOffset = 2415018.5;

struct DateParts { int year = 1899; int month = 12; int day = 30; };
struct TimeParts { int hour = 0; int minute = 0; int second = 0; int msec = 0; };

bool isValidDate(int year, int month, int day);
int daysInMonth(int year, int month);
bool isLeapYear(int year);

// Throws EConvertError with a Russian message for an impossible date or time.
double encodeDate(int year, int month, int day);
double encodeTime(int hour, int minute, int second, int msec = 0);
double encodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec = 0);

// Decoding rounds to the millisecond first, so 12:01 never decodes as 12:00:59.999.
DateParts decodeDate(double value);
TimeParts decodeTime(double value);
void decodeDateTime(double value, DateParts& date, TimeParts& time);

inline double toJulianDay(double value) { return value + kJulianDayOffset; }
inline double fromJulianDay(double jd) { return jd - kJulianDayOffset; }

double fromQDate(const QDate& date);
QDate toQDate(double value);
// A date-time in universal time: both directions treat the QDateTime as UTC.
double fromQDateTime(const QDateTime& dt);
QDateTime toQDateTimeUtc(double value);

// The Russian display forms: "dd.MM.yyyy" and "hh:mm:ss".
QString formatDate(double value);
QString formatTime(double value);
// What a date text says: the date, or why it is none.
enum class DateFault {
    None,          // a date within the years asked for
    Incomplete,    // a part missing or of the wrong length, or no date text at all
    NoSuchDay,     // the parts make no day of the calendar (31.02, month 13, year 0)
    OutsideYears,  // a day that exists outside the years asked for
};
struct DateReading {
    QDate date;  // the day read: valid when fault is None or OutsideYears
    DateFault fault = DateFault::Incomplete;
    bool ok() const { return fault == DateFault::None; }
};

// The one reader of a date typed or pasted by the user. It reads day, month and year
// separated by any of ". , / -" or blanks ("5.3.2026", "16-12-2026", "1/1/26", "5 3 2026"),
// or digits alone ("15011990", "150190"), blanks around. Day and month have one or two
// digits; the year four digits, taken as it stands ("0900" is the year 900), or two, taken
// within the hundred years that end 20 years after presentYear (with 2026: "26" is 2026,
// "46" is 2046, "47" is 1947).
DateReading readDate(const QString& text, int presentYear, int firstYear = 1, int lastYear = 9999);
// A two-digit year as readDate takes it.
int fullYear(int twoDigitYear, int presentYear);
// Whether a text may still become a date by corrections: only digits, separators and blanks,
// at most eight digits in at most three runs, at most two separator marks, and no run longer
// than four digits unless it stands alone.
bool mayBecomeDate(const QString& text);
// readDate with the present year of the system clock; throws EConvertError for a text that
// is no date.
double parseDate(const QString& text);
// What a window tells of a date field whose text is no date: "Дата: «31.02.2026» не является
// допустимой датой".
QString wrongDateMessage(const QString& text);
// What a window tells of a date (or a year) that exists but lies outside the years it
// computes: "Дата «12.04.1200» лежит вне лет, доступных для расчёта в этом окне: с 1800 по
// 2399 год"; `what` is "Дата" or "Год".
QString outsideYearsMessage(const QString& what, const QString& text, int firstYear, int lastYear);
// "с 1800 по 2399 год", with no-break spaces
QString yearsText(int firstYear, int lastYear);

}  // namespace DateValue
