#include "ChartData.h"

#include "Convert.h"
#include "DateValue.h"
#include "Errors.h"
#include "Folders.h"
#include "StrList.h"
#include "StringFn.h"
#include "TextFile.h"

#include <QFileInfo>
#include <cmath>
#include <cstdlib>

namespace ChartDataFile {

QString userFilePath(const QString& fileName) { return Folders::userPath(fileName); }

int intLine(const TStrList& lines, int line)
{
    if (line < 0 || line >= lines.Count())
        throw ERangeError(QStringLiteral("В файле данных карты нет строки %1 (строк в файле: %2)").arg(line + 1).arg(lines.Count()));
    const QString text = RemoveBlanks(lines.GetItem(line));
    int v = 0;
    if (!Convert::tryToInt(text, v))
        throw EConvertError(QStringLiteral("Строка %1 файла данных карты: «%2» не является целым числом").arg(line + 1).arg(text));
    return v;
}

int sexLine(const TStrList& lines) { return lines.Count() > Sex ? intLine(lines, Sex) : 0; }

int zoneHoursNatal(const TStrList& lines)
{
    return lines.Count() > ZoneHours2 ? intLine(lines, ZoneHours2) : intLine(lines, ZoneHoursLine);
}

int zoneMinutesNatal(const TStrList& lines) { return lines.Count() > ZoneMinutesLine ? intLine(lines, ZoneMinutesLine) : 0; }

Moment readMoment(const TStrList& lines)
{
    Moment m{intLine(lines, Year), intLine(lines, Month), intLine(lines, Day),
             intLine(lines, Hour), intLine(lines, Minute), intLine(lines, Second)};
    if (!DateValue::isValidDate(m.year, m.month, m.day) || m.hour < 0 || m.hour > 23 || m.minute < 0 || m.minute > 59 ||
        m.second < 0 || m.second > 59)
        throw ERangeError(QStringLiteral("Недопустимая дата в файле данных карты: %1.%2.%3 %4:%5:%6")
                              .arg(m.day).arg(m.month).arg(m.year).arg(m.hour).arg(m.minute, 2, 10, QLatin1Char('0'))
                              .arg(m.second, 2, 10, QLatin1Char('0')));
    return m;
}

double Place::longitude() const { return (west ? -1.0 : 1.0) * (lonDeg + lonMin / 60.0); }
double Place::latitude() const { return (south ? -1.0 : 1.0) * (latDeg + latMin / 60.0); }
int Place::signedLonDeg() const { return west ? -lonDeg : lonDeg; }
int Place::signedLatDeg() const { return south ? -latDeg : latDeg; }
int Place::signedLonMin() const { return west && lonDeg == 0 ? -lonMin : lonMin; }
int Place::signedLatMin() const { return south && latDeg == 0 ? -latMin : latMin; }

Place readPlace(const TStrList& lines)
{
    const int lonDeg = intLine(lines, LonDeg), latDeg = intLine(lines, LatDeg);
    Place p;
    p.lonDeg = std::abs(lonDeg);
    p.lonMin = std::abs(intLine(lines, LonMin));
    p.lonSec = std::abs(intLine(lines, LonSec));
    p.latDeg = std::abs(latDeg);
    p.latMin = std::abs(intLine(lines, LatMin));
    p.latSec = std::abs(intLine(lines, LatSec));
    p.west = lonDeg < 0 || (lines.Count() > EastWest && intLine(lines, EastWest) == 1);
    p.south = latDeg < 0 || (lines.Count() > NorthSouth && intLine(lines, NorthSouth) == 1);
    if (p.lonMin > 59 || p.latMin > 59 || p.lonSec > 59 || p.latSec > 59 || std::fabs(p.longitude()) > 180.0 ||
        std::fabs(p.latitude()) > 90.0)
        throw ERangeError(QStringLiteral("Недопустимые координаты в файле данных карты: долгота %1°%2', широта %3°%4'")
                              .arg(lonDeg).arg(p.lonMin).arg(latDeg).arg(p.latMin));
    return p;
}

int readHouseSystem(const TStrList& lines)
{
    const int h = intLine(lines, HouseSystem);
    if (h < 0 || h > 14)
        throw ERangeError(QStringLiteral("Номер системы домов %1 в файле данных карты вне пределов 0..14").arg(h));
    return h;
}

double zoneOffsetHours(double h, double m) { return h + m / 60.0; }

namespace {
Moment shift(const Moment& m, double hours)
{
    const double v = DateValue::encodeDateTime(m.year, m.month, m.day, m.hour, m.minute, m.second) + hours / 24.0;
    const DateValue::DateParts d = DateValue::decodeDate(v);
    const DateValue::TimeParts t = DateValue::decodeTime(v);
    return {d.year, d.month, d.day, t.hour, t.minute, t.second};
}
}  // namespace

Moment localToUniversal(const Moment& local, double zoneHours, double zoneMinutes)
{
    return shift(local, -zoneOffsetHours(zoneHours, zoneMinutes));
}

Moment universalToLocal(const Moment& ut, double zoneHours, double zoneMinutes)
{
    return shift(ut, zoneOffsetHours(zoneHours, zoneMinutes));
}

QStringList defaultLines()
{
    return {QStringLiteral("1"),  QStringLiteral("1"),  QStringLiteral("1990"), QStringLiteral("12"),
            QStringLiteral("0"),  QStringLiteral("0"),  QStringLiteral("37"),   QStringLiteral("35"),
            QStringLiteral("0"),  QStringLiteral("55"), QStringLiteral("45"),   QStringLiteral("0"),
            QStringLiteral("3"),  QStringLiteral("1"),  QStringLiteral("0"),    QStringLiteral("0"),
            QStringLiteral("3"),  QStringLiteral("Новый пользователь"), QStringLiteral("1")};
}

namespace {
QStringList withDate(QStringList lines, const QDate& date)
{
    lines[Day] = QString::number(date.day());
    lines[Month] = QString::number(date.month());
    lines[Year] = QString::number(date.year());
    return lines;
}

QStringList completeNatal(QStringList lines)
{
    lines << QStringLiteral("0") << lines[ZoneHoursLine] << QStringLiteral("0");
    return lines;
}
}  // namespace

QStringList defaultNatalLines(const QDate& today) { return completeNatal(withDate(defaultLines(), today)); }

void ensureDefaultFiles(const QDate& today)
{
    QStringList minit = defaultLines();
    const QString natal = Folders::userPath(NatalFileName);
    if (!QFileInfo::exists(natal)) {
        minit = withDate(minit, today);
        TextFile::writeLines(natal, completeNatal(minit));
    }
    const QString transit = Folders::userPath(TransitFileName);
    if (!QFileInfo::exists(transit))
        TextFile::writeLines(transit, minit);
}

void setMoment(TStrList& lines, const Moment& m)
{
    lines.SetItem(Day, QString::number(m.day));
    lines.SetItem(Month, QString::number(m.month));
    lines.SetItem(Year, QString::number(m.year));
    lines.SetItem(Hour, QString::number(m.hour));
    lines.SetItem(Minute, QString::number(m.minute));
    lines.SetItem(Second, QString::number(m.second));
}

}  // namespace ChartDataFile
