/*
 * Handles time arithmetic for stepping a chart. A moment is a double in which one unit is one day,
 * so whole days come from floor and times of day from the fraction, decoded through DateValue.
 * StepMoment moves a moment by minutes, hours, days, months or years and refuses results outside
 * the years 1..9999. The arc and direction functions derive arcs and day counts from the birth
 * moment and the current one. ArcText and FormatMoment turn values into text, and TurnedChartLines
 * turns every chart line by an arc through ChartEngine.
 */
#include "SkyMapStepCalc.h"

#include "ChartList.h"
#include "Convert.h"
#include "CryptUtils.h"
#include "DateValue.h"
#include "Errors.h"

#include <algorithm>
#include <cmath>

namespace SkyMapStep {

namespace {
// Rounds to the nearest millisecond, at 86,400,000 per day.
double toMillisecond(double t) { return std::round(t * 86400000.0) / 86400000.0; }

// The same time of day in another month: the day clamped to the month's length.
double withMonth(double t, int year, int month)
{
    const DateValue::DateParts d = DateValue::decodeDate(t);
    const DateValue::TimeParts tm = DateValue::decodeTime(t);
    if (year < 1 || year > 9999)
        throw EConvertError(QStringLiteral("Шаг выводит дату за пределы 1..9999 годов"));
    // Example: the 31st of January moved one month lands on the last day of February.
    const int day = std::min(d.day, DateValue::daysInMonth(year, month));
    return DateValue::encodeDateTime(year, month, day, tm.hour, tm.minute, tm.second, tm.msec);
}

double wholeDays(double t) { return std::floor(t); }
}  // namespace

double StepMoment(double t, int unit, double amount)
{
    double out = t;
    switch (unit) {
    case Minutes: out = t + amount / 1440.0; break;
    case Hours: out = t + amount / 24.0; break;
    case Days: out = t + amount; break;
    case Months:
    case Years: {
        const DateValue::DateParts d = DateValue::decodeDate(t);
        const double n = std::trunc(amount);
        // A step of more than 120000 months (10000 years) cannot land in 1..9999, so it is refused
        // before the integer arithmetic.
        if (std::fabs(n) > 120000)
            throw EConvertError(QStringLiteral("Шаг выводит дату за пределы 1..9999 годов"));
        // Counts months from year 0. March 2000 plus 11 months gives 2000 × 12 + 2 + 11 = 24013,
        // which is year 2001 and month 2, February.
        const long long months = (unit == Months ? static_cast<long long>(n) : static_cast<long long>(n) * 12) +
                                 static_cast<long long>(d.year) * 12 + (d.month - 1);
        // Floor division, so a negative count gives month 1..12 in the year before: -1 gives year
        // -1, month 12, which is then rejected.
        const long long year = months >= 0 ? months / 12 : -((-months + 11) / 12);
        const int month = static_cast<int>(months - year * 12) + 1;
        if (year < 1 || year > 9999)
            throw EConvertError(QStringLiteral("Шаг выводит дату за пределы 1..9999 годов"));
        out = withMonth(t, static_cast<int>(year), month);
        break;
    }
    default: break;
    }
    // Minute, hour and day steps reach this point unchecked, so the range test after rounding
    // covers them.
    out = toMillisecond(out);
    const DateValue::DateParts d = DateValue::decodeDate(out);
    if (!std::isfinite(out) || d.year < 1 || d.year > 9999)
        throw EConvertError(QStringLiteral("Шаг выводит дату за пределы 1..9999 годов"));
    return out;
}

double ProfectionArc(double nowDirect, double myDate)
{
    const DateValue::DateParts age = DateValue::decodeDate(nowDirect - myDate);
    const int y = age.year - 1900;
    const int m = age.month - 1;
    const int d = age.day;
    // 30° per full year of age, taken modulo 12 years, plus 2.5° per month and 30/365.25° per day
    // of the age, which is read as a date with 1900 subtracted from its year.
    return Convert::truncMod(y, 12) * 30.0 + m * 30.0 / 12.0 + d * 30.0 / 365.25;
}

double PrimaryArc(double natalMoment, double now, double sumGradus)
{
    const DateValue::DateParts birth = DateValue::decodeDate(natalMoment);
    const DateValue::DateParts today = DateValue::decodeDate(now);
    auto birthdayIn = [&](int year) {
        const int day = std::min(birth.day, DateValue::daysInMonth(year, birth.month));
        return DateValue::encodeDate(year, birth.month, day);
    };
    int year = today.year;
    double b = birthdayIn(year);
    // If this year's birthday is still ahead, the previous year's is used. A birth on 29 February
    // counts from the 28th in other years.
    if (wholeDays(now) < b && year > 1) {
        --year;
        b = birthdayIn(year);
    }
    const int y = std::max(0, year - birth.year);
    // Days since the last birthday, counting the birthday itself. It is 0 when the current day is
    // before the birth day in the birth year.
    const double d = y == 0 && wholeDays(now) < wholeDays(natalMoment)
                         ? 0.0
                         : std::max(0.0, wholeDays(now) - wholeDays(b) + 1);
    // Example: y = 30, d = 100 and sumGradus 0 give 30 + 100/365.25 ≈ 30.274.
    return y + (d + sumGradus) / 365.25;
}

int SecondaryDayNumber(double date1TwoDirect, double myDate)
{
    // An inclusive day count: the same day gives 1, and it is never negative.
    return static_cast<int>(std::max(0.0, wholeDays(date1TwoDirect) - wholeDays(myDate) + 1));
}

DirectionValues DirectionValuesFor(double natalMoment, double now)
{
    DirectionValues v;
    v.myDate = natalMoment;
    v.nowDirect = now;
    // Nonzero only when now is on or before the natal day: a natal day 10 days after now gives
    // 11/360.
    v.sumGradusDirect = std::max(0.0, wholeDays(natalMoment) - wholeDays(now) + 1) / 360.0;
    v.countYear = DateValue::decodeDate(now - natalMoment).year - 1900;
    // A day for each year of age, at the time of birth.
    v.date1TwoDirect = natalMoment + v.countYear;
    return v;
}

QString ArcText(double arc)
{
    // RoundTo's power of ten through exp and ln leaves the rounded value some 1e-12 off its
    // four decimals, more than 15 significant digits hide (56.898 would read 56,8979999999999):
    // the text is that of the four-decimal number itself.
    const double rounded = RoundTo(arc, 4);
    // Scaling by 10000 and rounding half to even leaves the exact four-decimal value for the text.
    return Convert::fromDouble(Convert::roundHalfEven(rounded * 10000.0) / 10000.0, true);
}

QString FormatMoment(double t) { return DateValue::formatDate(t) + QLatin1Char(' ') + DateValue::formatTime(t); }

QStringList TurnedChartLines(const QStringList& lines, double arc)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines)
        out << ChartEngine::TurnChartLine(line, arc);
    return out;
}

}  // namespace SkyMapStep
