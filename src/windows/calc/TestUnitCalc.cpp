/*
 * Computes the two results of the test form through the ephemeris wrapper. RiseSetText sets the
 * ephemeris path, turns the date and hour into a Julian day and asks for the Sun's rise or set.
 * ChineseNewYear finds the New Year day, reads the year's branch and stem from the Chinese
 * calendar and words them with a Russian month name and the two name lists.
 */
#include "TestUnitCalc.h"

#include "Calc_sweRu.h"
#include "Convert.h"
#include "DateValue.h"
#include "Errors.h"
#include "Zyqini.h"
#include "moon.h"

#include <QLocale>

namespace TestUnitCalc {

namespace {
// Maps chart switch 1 to an extra ephemeris flag; index 6 combines radians and equatorial, and any
// other index adds none.
int zodiacFlag(int zodiacIndex)
{
    switch (zodiacIndex) {
    case 0: return SEFLG_TRUEPOS_;
    case 1: return SEFLG_SIDEREAL_;
    case 2: return SEFLG_HELCTR_;
    case 3: return SEFLG_XYZ_;
    case 4: return SEFLG_RADIANS_;
    case 5: return SEFLG_EQUATORIAL_;
    case 6: return SEFLG_RADIANS_ + SEFLG_EQUATORIAL_;
    default: return 0;
    }
}
}  // namespace

QString RiseSetText(int day, int month, int year, double hour, double longitude, double latitude, double height,
                    int mode)
{
    // The Swiss ephemeris flag is always set; the switch only adds to it.
    const int flag = SEFLG_SWIEPH_ + zodiacFlag(ReadChartSwitch(1));
    Swe::SetEphePath();
    const double jd = Swe::JulDay(year, month, day, hour);
    // The pressure is left to the library (0: estimated from the height), so the refraction
    // is that of an ordinary atmosphere at that height.
    const Swe::RiseOrSet which = mode == 2 ? Swe::RiseOrSet::Set : Swe::RiseOrSet::Rise;
    const Swe::RiseResult event = Swe::RiseTrans(jd, SE_SUN_, flag, which, longitude, latitude, height);
    // Only a failure other than a missing event throws, and it carries the library's error text.
    if (event.none)
        return QString();  // the Sun does not rise or set that day
    if (!event.ok)
        throw EOrbiscaError(QStringLiteral("Восход и заход не вычислены. %1").arg(event.error));
    int y = 0, m = 0, d = 0;
    double h = 0;
    Swe::RevJul(event.jdUt, y, m, d, h);
    // The first number is the Julian day of the query, not of the event; only the hour and the
    // date after the dot come from the event, with day and month unpadded, as in ".5.3.2024".
    return Convert::fromDouble(jd, true) + QStringLiteral("   ") + Convert::fromDouble(h, true) +
           QStringLiteral("    .") + QString::number(d) + QLatin1Char('.') + QString::number(m) + QLatin1Char('.') +
           QString::number(y);
}

const QStringList& BranchNames()
{
    static const QStringList names = {
        QStringLiteral("Крыса [Zi]"),     QStringLiteral("Бык [Chou]"),   QStringLiteral("Тигр [Yin]"),
        QStringLiteral("Кролик [Mao]"),   QStringLiteral("Дракон [Chen]"), QStringLiteral("Змея [Si]"),
        QStringLiteral("Лошадь [Wu]"),    QStringLiteral("Коза [Wei]"),   QStringLiteral("Обезьяна [Shen]"),
        QStringLiteral("Петух [You]"),    QStringLiteral("Собака [Xu]"),  QStringLiteral("Свинья [Hai]")};
    return names;
}

const QStringList& StemNames()
{
    static const QStringList names = {
        QStringLiteral("Дерево Янь [Jia]"), QStringLiteral("Дерево Инь [Yi]"),  QStringLiteral("Огонь Янь [Bing]"),
        QStringLiteral("Огонь Инь [Ding]"), QStringLiteral("Земля Янь [Wu]"),   QStringLiteral("Земля Инь [Ji]"),
        QStringLiteral("Металл Янь [Geng]"), QStringLiteral("Металл Инь [Xin]"), QStringLiteral("Вода Янь [Ren]"),
        QStringLiteral("Вода Инь [Gui]")};
    return names;
}

NewYear ChineseNewYear(int year)
{
    NewYear n;
    n.date = ChineseNewYearDate(year);
    const TChineseCalendarDate c = CalcChineseDate(n.date);
    // floorMod keeps a negative calendar value in range: -1 gives branch 11 or stem 9.
    n.branch = Convert::floorMod(int(c.yearBranch), 12);
    n.stem = Convert::floorMod(int(c.yearStem), 10);
    const QDate d = DateValue::toQDate(n.date);
    const QString month = QLocale(QLocale::Russian).monthName(d.month(), QLocale::LongFormat);
    n.text = QStringLiteral("%1 %2 %3 (%4  %5)")
                 .arg(d.day())
                 .arg(month)
                 .arg(d.year())
                 .arg(BranchNames().value(n.branch), StemNames().value(n.stem));
    return n;
}

}  // namespace TestUnitCalc
