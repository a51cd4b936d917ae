#include "TestUnitCalc.h"

#include "Calc_sweRu.h"
#include "Convert.h"
#include "DateValue.h"
#include "Errors.h"
#include "Zyqini.h"
#include "moon.h"

#include <QLocale>
#include <swephexp.h>

namespace TestUnitCalc {

namespace {
int zodiacFlag(int zodiacIndex)
{
    switch (zodiacIndex) {
    case 0: return 16;
    case 1: return 65536;
    case 2: return 8;
    case 3: return 4096;
    case 4: return 8192;
    case 5: return 2048;
    case 6: return 8192 + 2048;
    default: return 0;
    }
}
}  // namespace

QString RiseSetText(int day, int month, int year, double hour, double longitude, double latitude, double height,
                    int mode)
{
    double geopos[3] = {longitude, latitude, height};
    const int flag = 2 + zodiacFlag(ReadChartSwitch(1));
    Swe::SetEphePath();
    const double jd = swe_julday(year, month, day, hour, SE_GREG_CAL);
    double event = 0;
    char serr[AS_MAXCH] = {0};
    const int rsmi = mode == 2 ? SE_CALC_SET : SE_CALC_RISE;
    // The pressure is left to the library (0: estimated from the height), so the refraction
    // is that of an ordinary atmosphere at that height.
    const int rc = swe_rise_trans(jd, SE_SUN, nullptr, flag, rsmi, geopos, 0, 0, &event, serr);
    if (rc == -2 || rc == 1 || event == 0)
        return QString();  // the Sun does not rise or set that day
    if (rc < 0)
        throw EOrbiscaError(QStringLiteral("Восход и заход не вычислены: %1").arg(QString::fromLatin1(serr)));
    int y = 0, m = 0, d = 0;
    double h = 0;
    swe_revjul(event, SE_GREG_CAL, &y, &m, &d, &h);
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
