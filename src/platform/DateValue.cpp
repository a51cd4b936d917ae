#include "DateValue.h"

#include "Errors.h"
#include "SystemClock.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace DateValue {
namespace {
constexpr qint64 kDayZeroJulian = 2415019;  // QDate::toJulianDay() of 30 December 1899
constexpr double kMsPerDay = 86400000.0;

// The value split into whole days and milliseconds of the day, rounded to the millisecond.
void split(double value, qint64& days, qint64& ms)
{
    const double totalMs = std::round(value * kMsPerDay);
    days = static_cast<qint64>(std::floor(totalMs / kMsPerDay));
    ms = static_cast<qint64>(totalMs - static_cast<double>(days) * kMsPerDay);
    if (ms >= 86400000) { ++days; ms -= 86400000; }
    if (ms < 0) { --days; ms += 86400000; }
}
}  // namespace

bool isLeapYear(int year) { return QDate::isLeapYear(year); }

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

bool isValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

double encodeDate(int year, int month, int day)
{
    if (!isValidDate(year, month, day))
        throw EConvertError(QStringLiteral("Недопустимая дата: %1.%2.%3")
                                .arg(day, 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')).arg(year));
    return static_cast<double>(QDate(year, month, day).toJulianDay() - kDayZeroJulian);
}

double encodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw EConvertError(QStringLiteral("Недопустимое время: %1:%2:%3")
                                .arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'))
                                .arg(second, 2, 10, QLatin1Char('0')));
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMsPerDay;
}

double encodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return encodeDate(year, month, day) + encodeTime(hour, minute, second, msec);
}

DateParts decodeDate(double value)
{
    qint64 days = 0, ms = 0;
    split(value, days, ms);
    const QDate d = QDate::fromJulianDay(days + kDayZeroJulian);
    return {d.year(), d.month(), d.day()};
}

TimeParts decodeTime(double value)
{
    qint64 days = 0, ms = 0;
    split(value, days, ms);
    TimeParts t;
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.msec = static_cast<int>(ms % 1000);
    return t;
}

void decodeDateTime(double value, DateParts& date, TimeParts& time)
{
    date = decodeDate(value);
    time = decodeTime(value);
}

double fromQDate(const QDate& date) { return static_cast<double>(date.toJulianDay() - kDayZeroJulian); }

QDate toQDate(double value)
{
    const DateParts p = decodeDate(value);
    return QDate(p.year, p.month, p.day);
}

double fromQDateTime(const QDateTime& dt)
{
    const QDateTime utc = dt.toUTC();
    const QTime t = utc.time();
    return fromQDate(utc.date()) + encodeTime(t.hour(), t.minute(), t.second(), t.msec());
}

QDateTime toQDateTimeUtc(double value)
{
    const DateParts d = decodeDate(value);
    const TimeParts t = decodeTime(value);
    return QDateTime(QDate(d.year, d.month, d.day), QTime(t.hour, t.minute, t.second, t.msec), Qt::UTC);
}

QString formatDate(double value)
{
    const DateParts d = decodeDate(value);
    return QStringLiteral("%1.%2.%3").arg(d.day, 2, 10, QLatin1Char('0')).arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.year, 4, 10, QLatin1Char('0'));
}

QString formatTime(double value)
{
    const TimeParts t = decodeTime(value);
    return QStringLiteral("%1:%2:%3").arg(t.hour, 2, 10, QLatin1Char('0')).arg(t.minute, 2, 10, QLatin1Char('0'))
        .arg(t.second, 2, 10, QLatin1Char('0'));
}

namespace {
bool isAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QLatin1Char('\t'); }
bool isMark(QChar c) { return QStringLiteral(".,/-").contains(c); }

// The runs of digits of a date text, or false where it holds anything but digits, marks and
// blanks, or two marks in one gap.
bool digitRuns(const QString& text, QStringList& runs)
{
    runs.clear();
    const QString t = text.trimmed();
    QString run;
    int marks = 0;  // marks in the gap since the last run
    for (const QChar c : t) {
        if (isAsciiDigit(c)) {
            if (run.isEmpty() && !runs.isEmpty() && marks > 1)
                return false;
            run += c;
            marks = 0;
            continue;
        }
        if (!isMark(c) && !isBlank(c))
            return false;
        if (!run.isEmpty()) {
            runs << run;
            run.clear();
        }
        if (isMark(c) && ++marks > 1)
            return false;
        if (runs.isEmpty())
            return false;  // a mark or blank before the first digit
    }
    if (!run.isEmpty())
        runs << run;
    return true;
}
}  // namespace

int fullYear(int twoDigitYear, int presentYear)
{
    const int last = presentYear + 20;
    int year = last - (last % 100) + twoDigitYear;
    if (year > last)
        year -= 100;
    return year;
}

bool mayBecomeDate(const QString& text)
{
    // Lenient, so that a part deleted to be typed anew (".02.1985") or a digit typed too many
    // into a part ("073.01.1985") stays, as typed; only what no correction makes a date goes.
    int digits = 0, marks = 0, runs = 0, run = 0, longest = 0;
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            if (run++ == 0)
                ++runs;
            ++digits;
            longest = std::max(longest, run);
            continue;
        }
        if (!isMark(c) && !isBlank(c))
            return false;
        run = 0;
        marks += isMark(c) ? 1 : 0;
    }
    return digits <= 8 && runs <= 3 && marks <= 2 && (runs <= 1 || longest <= 4);
}

DateReading readDate(const QString& text, int presentYear, int firstYear, int lastYear)
{
    QStringList runs;
    DateReading r;
    if (!digitRuns(text, runs))
        return r;
    // Digits alone: ddMMyyyy or ddMMyy.
    if (runs.size() == 1 && (runs[0].size() == 8 || runs[0].size() == 6)) {
        const QString d = runs[0];
        runs = {d.left(2), d.mid(2, 2), d.mid(4)};
    }
    if (runs.size() != 3 || runs[0].size() > 2 || runs[1].size() > 2 || (runs[2].size() != 2 && runs[2].size() != 4))
        return r;
    const int day = runs[0].toInt(), month = runs[1].toInt();
    int year = runs[2].toInt();
    if (runs[2].size() == 2)
        year = fullYear(year, presentYear);
    if (!isValidDate(year, month, day)) {
        r.fault = DateFault::NoSuchDay;
        return r;
    }
    r.date = QDate(year, month, day);
    r.fault = year < firstYear || year > lastYear ? DateFault::OutsideYears : DateFault::None;
    return r;
}

double parseDate(const QString& text)
{
    const DateReading r = readDate(text, SystemClock::today().year());
    if (!r.ok())
        throw EConvertError(QStringLiteral("«%1» не является допустимой датой").arg(text));
    return fromQDate(r.date);
}

QString wrongDateMessage(const QString& text)
{
    return QStringLiteral("Дата: %1 не является допустимой датой").arg(QuoteValue(text.trimmed()));
}

QString yearsText(int firstYear, int lastYear)
{
    // No line break after the prepositions or before "год".
    return QStringLiteral("с\u00A0%1 по\u00A0%2\u00A0год").arg(firstYear).arg(lastYear);
}

QString outsideYearsMessage(const QString& what, const QString& text, int firstYear, int lastYear)
{
    return QStringLiteral("%1 %2 лежит вне лет, доступных для расчёта в этом окне: %3")
        .arg(what, QuoteValue(text.trimmed()), yearsText(firstYear, lastYear));
}

}  // namespace DateValue
