#include "EasterFeasts.h"

#include "DateValue.h"
#include "Errors.h"
#include "calc_calendar.h"
#include "moon.h"

#include <cmath>

namespace EasterFeasts {
namespace {

const Feast kFeasts[] = {
    {QStringLiteral("  Прощенное воскресение                 "), -49},
    {QStringLiteral("  Начало Великого поста                   "), -48},
    {QStringLiteral("  Вербное воскресение                       "), -7},
    {QStringLiteral("  Воскресение Господне ПАСХА     "), 0},
    {QStringLiteral("  Вознесение Господне                      "), 39},
    {QStringLiteral("  Троица. Пятидесятница                   "), 49},
    {QStringLiteral("  Начало Петрова поста                     "), 57},
};

QString separator() { return QString(128, QLatin1Char('-')); }

QString dateText(int year, int month, int day)
{
    return QStringLiteral("%1.%2.%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}

void checkYear(int year)
{
    if (year < 1 || year > 9999)
        throw EConvertError(QStringLiteral("Недопустимый год: %1").arg(year));
}

}  // namespace

const Feast* FeastTable(int& count)
{
    count = static_cast<int>(std::size(kFeasts));
    return kFeasts;
}

double OrthodoxEasterJD(int year)
{
    checkYear(year);
    const int a = (19 * (year % 19) + 15) % 30;
    const int b = a + ((2 * (year % 4) + 4 * (year % 7) + 6 * a + 6) % 7);
    return b <= 9 ? JulianCalToJD(year, 3, b + 22) : JulianCalToJD(year, 4, b - 9);
}

QString GregorianDateText(double jd)
{
    const TCalendarDate d = JDToGregorianCal(jd);
    return dateText(d.year, d.month, d.day);
}

QString JulianDateText(double jd)
{
    const TCalendarDate d = JDToJulianCal(jd);
    return dateText(d.year, d.month, d.day);
}

QStringList EasterLines(int year, Kind kind)
{
    checkYear(year);
    QStringList lines;
    lines << separator();
    if (kind == Western) {
        lines << QStringLiteral("КАТОЛИЧЕСКАЯ ПАСХА   ") + DateValue::formatDate(calc::EasterDate(year));
        lines << separator();
        return lines;
    }
    const double easter = OrthodoxEasterJD(year);
    for (const Feast& f : kFeasts) {
        const double jd = easter + f.offsetDays;
        lines << f.label + (kind == OrthodoxNewStyle ? GregorianDateText(jd) : JulianDateText(jd));
        lines << separator();
    }
    return lines;
}

}  // namespace EasterFeasts
