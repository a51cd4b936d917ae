#include "ChinaZodiakYears.h"

#include "DateValue.h"
#include "Errors.h"
#include "moon.h"

#include <QLocale>

const char16_t* const ZodiakAnimalNames[12] = {
    u"Крыса [Zi]",  u"Бык [Chou]",   u"Тигр [Yin]",      u"Кролик [Mao]", u"Дракон [Chen]", u"Змея [Si]",
    u"Лошадь [Wu]", u"Коза [Wei]",   u"Обезьяна [Shen]", u"Петух [You]",  u"Собака [Xu]",   u"Свинья [Hai]"};

const char16_t* const ZodiakElementNames[10] = {
    u"Дерево Ян [Jia]", u"Дерево Инь [Yi]", u"Огонь Ян [Bing]",  u"Огонь Инь [Ding]", u"Земля Ян [Wu]",
    u"Земля Инь [Ji]",  u"Металл Ян [Geng]", u"Металл Инь [Xin]", u"Вода Ян [Ren]",    u"Вода Инь [Gui]"};

TZodiakYear ZodiakYear(int year)
{
    TZodiakYear y;
    y.Year = year;
    const double d = ChineseNewYearDate(year);
    const TChineseCalendarDate c = CalcChineseDate(d);
    y.NewYear = HistoricToDateTime(d);
    y.Branch = c.yearBranch % 12;
    y.Stem = c.yearStem % 10;
    return y;
}

QString ZodiakRowText(const TZodiakYear& y)
{
    const DateValue::DateParts d = DateValue::decodeDate(y.NewYear);
    // The full month name as the platform gives it: nominative, capitalised.
    QString month = QLocale(QLocale::Russian).standaloneMonthName(d.month, QLocale::LongFormat);
    if (!month.isEmpty())
        month[0] = month[0].toUpper();
    return QStringLiteral("    %1  %2  %3  ").arg(d.day).arg(month).arg(d.year, 4, 10, QLatin1Char('0')) +
           QString(15, QLatin1Char(' ')) + QString::fromUtf16(ZodiakAnimalNames[y.Branch]) + QStringLiteral("  -  ") +
           QString::fromUtf16(ZodiakElementNames[y.Stem]);
}

QStringList ZodiakRows(int chosenYear)
{
    if (chosenYear < ZodiakFirstYear || chosenYear > ZodiakLastYear)
        throw ERangeError(DateValue::outsideYearsMessage(QStringLiteral("Год"), QString::number(chosenYear),
                                                         ZodiakFirstYear, ZodiakLastYear));
    QStringList rows;
    const int first = chosenYear - ZodiakChosenRow;
    for (int i = 0; i < ZodiakRowCount; ++i)
        rows.append(ZodiakRowText(ZodiakYear(first + i)));
    return rows;
}
