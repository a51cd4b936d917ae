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
#include "moon.h"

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

Place PlaceOfLines(const TStrList& lines)
{
    const ChartDataFile::Place p = ChartDataFile::readPlace(lines);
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

void StoreNatalInChartState(const TStrList& l)
{
    using namespace ChartDataFile;
    // Everything is read before anything is written.
    const Moment m = readMoment(l);
    const ChartDataFile::Place p = readPlace(l);
    const int zoneHours = intLine(l, ZoneHoursLine);
    const int timeScale = intLine(l, TimeScale);
    const int houseSystem = readHouseSystem(l);
    const int flag = l.Count() > Flag ? intLine(l, Flag) : 0;
    auto u16 = [](int x) { return static_cast<std::uint16_t>(x); };
    storeMomentInChartState(m);
    storePlaceInChartState(p);
    ZoneHours = zoneHours;
    TimeScaleIndex = u16(timeScale);
    HouseSystemIndex = u16(houseSystem);
    ChartLine18 = u16(flag);
}

Place LoadNatalPlace()
{
    using namespace ChartDataFile;
    loadDataFile(TransitResultList, userFilePath(NatalFileName));
    DataFileList.LoadFromFile(Folders::findFile(QStringLiteral("planethour.ini")));
    StoreNatalInChartState(TransitResultList);
    return PlaceOfLines(TransitResultList);
}

SunDayKind SunDayKindOf(double date, const Place& place)
{
    // The Sun's declination at the place's noon; its height at culmination 90° - |φ - δ|
    // decides whether it stays above the horizon (the sunrise zenith distance of 90°50').
    const double noonUt = std::floor(date) + 0.5 + place.longitudeWest() / 360.0;
    const double declination = CalcSunPosition(noonUt).declination;
    const double lat = place.latitude();
    const double highest = 90.0 - std::fabs(lat - declination);
    const double lowest = std::fabs(lat + declination) - 90.0;
    constexpr double kHorizon = -50.0 / 60.0;
    if (lowest > kHorizon)
        return SunDayKind::PolarDay;
    if (highest < kHorizon)
        return SunDayKind::PolarNight;
    // On the first and last days the Sun grazes the horizon at one culmination, and the rising
    // routines, with their own Sun and steps, may find no crossing: that day belongs to the
    // polar day or night it borders.
    constexpr double kGrazing = 1.0;
    if (highest - kHorizon < kGrazing && highest - kHorizon <= kHorizon - lowest)
        return SunDayKind::PolarNight;
    if (kHorizon - lowest < kGrazing)
        return SunDayKind::PolarDay;
    return SunDayKind::RisesAndSets;
}

QString PolarText(SunDayKind kind)
{
    switch (kind) {
    case SunDayKind::PolarDay:
        return PolarDayText;
    case SunDayKind::PolarNight:
        return PolarNightText;
    case SunDayKind::RisesAndSets:
        break;
    }
    return QString();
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
