#include "CyclesCommon.h"

#include "Calc_sweRu.h"
#include "ChartData.h"
#include "Convert.h"
#include "DateValue.h"
#include "Folders.h"
#include "StrList.h"
#include "SunTime.h"
#include "SystemClock.h"
#include "TextSection.h"
#include "TextFile.h"

#include <cmath>

namespace Cycles {

ZoneOffset SystemZone()
{
    return [](double ut) { return SystemClock::zoneOffsetMinutes(DateValue::toQDateTimeUtc(ut)); };
}

ZoneOffset FixedZone(int hours, int minutes)
{
    const int offset = hours * 60 + minutes;
    return [offset](double) { return offset; };
}

double ToLocal(const ZoneOffset& zone, double ut) { return ut + zone(ut) / 1440.0; }

double ToUniversal(const ZoneOffset& zone, double local)
{
    const double guess = local - zone(local) / 1440.0;
    return local - zone(guess) / 1440.0;
}

void SplitOffset(int offsetMinutes, int& hours, int& minutes)
{
    hours = Convert::floorDiv(offsetMinutes, 60);
    minutes = Convert::floorMod(offsetMinutes, 60);
}

double NowUt() { return DateValue::fromQDateTime(SystemClock::nowUtc()); }
double NowLocal() { return ToLocal(SystemZone(), NowUt()); }
double TodayLocal() { return std::floor(NowLocal()); }

double Place::latitude() const
{
    const double v = latDeg + latMin / 60.0 + latSec / 3600.0;
    return south ? -v : v;
}

double Place::longitudeWest() const
{
    const double v = lonDeg + lonMin / 60.0 + lonSec / 3600.0;
    return west ? v : -v;
}

Place LoadNatalPlace()
{
    using namespace ChartDataFile;
    loadDataFile(TransitResultList, userFilePath(NatalFileName));
    DataFileList.LoadFromFile(Folders::findFile(QStringLiteral("planethour.ini")));
    const TStrList& l = TransitResultList;
    const Moment m = readMoment(l);
    const ChartDataFile::Place p = readPlace(l);
    ChartDay = static_cast<std::uint16_t>(m.day);
    ChartMonth = static_cast<std::uint16_t>(m.month);
    ChartYear = static_cast<std::uint16_t>(m.year);
    ChartHour = static_cast<std::uint16_t>(m.hour);
    ChartMinute = static_cast<std::uint16_t>(m.minute);
    ChartSecond = static_cast<std::uint16_t>(m.second);
    ChartLonDeg = p.signedLonDeg();
    ChartLonMin = p.lonMin;
    ChartLonSec = p.lonSec;
    ChartLatDeg = p.signedLatDeg();
    ChartLatMin = p.latMin;
    ChartLatSec = p.latSec;
    ZoneHours = intLine(l, ZoneHoursLine);
    TimeScaleIndex = static_cast<std::uint16_t>(intLine(l, TimeScale));
    LonDir = p.west ? 1 : 0;
    LatDir = p.south ? 1 : 0;
    HouseSystemIndex = static_cast<std::uint16_t>(readHouseSystem(l));
    ChartLine18 = static_cast<std::uint16_t>(l.Count() > Flag ? intLine(l, Flag) : 0);

    Place place;
    place.latDeg = p.latDeg;
    place.latMin = p.latMin;
    place.latSec = p.latSec;
    place.lonDeg = p.lonDeg;
    place.lonMin = p.lonMin;
    place.lonSec = p.lonSec;
    place.south = p.south;
    place.west = p.west;
    return place;
}

void SetSunTimePlace(TSunTime& sun, const Place& place)
{
    sun.Latitude().Put(static_cast<std::uint16_t>(place.latDeg), static_cast<std::uint16_t>(place.latMin),
                       static_cast<std::uint16_t>(place.latSec), place.south ? dSouth : dNorth);
    sun.Longitude().Put(static_cast<std::uint16_t>(place.lonDeg), static_cast<std::uint16_t>(place.lonMin),
                        static_cast<std::uint16_t>(place.lonSec), place.west ? dWest : dEast);
    sun.ZenithDistance().Put(90, 50, 0);
}

QString DateTimeText(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return NoTime;
    return DateValue::formatDate(value) + QLatin1Char(' ') + DateValue::formatTime(value);
}

QString TimeText(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return NoTime;
    return DateValue::formatTime(value);
}

QStringList ReadSection(const QString& fileName, int n)
{
    QStringList lines;
    calc::AppendRequiredTextSection(lines, n, fileName);
    // The rest of the marker's line, and the empty line of an empty section.
    if (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace Cycles
