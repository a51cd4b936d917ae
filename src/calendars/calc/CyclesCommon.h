#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QDateTime;
class TStrList;
class TSunTime;

// What the planetary-hour, solar-day, lunar-day and circle-of-time windows share: the natal
// place, the zone, the clock, date texts and the sectioned text files.
namespace Cycles {

// A zone: its offset from universal time in minutes east of Greenwich at a universal-time
// date value (summer time included where the zone has it).
using ZoneOffset = std::function<int(double ut)>;
// The system zone through the clock's one zone service.
ZoneOffset SystemZone();
// A fixed zone by the zone rule: h hours and m minutes, offset h + m/60 (3:30 west is h = -4,
// m = 30).
ZoneOffset FixedZone(int hours, int minutes);
// Local date value of a universal one, and back (the offset taken at the universal instant;
// back converts through the offset at the local value's own instant, then corrects once).
double ToLocal(const ZoneOffset& zone, double ut);
double ToUniversal(const ZoneOffset& zone, double local);
// The zone rule's hours and minutes of an offset in minutes: 180 is 3:0, -210 is -4:30.
void SplitOffset(int offsetMinutes, int& hours, int& minutes);

// The present moment, universal and local in the system zone, from the one clock.
double NowUt();
double NowLocal();
double TodayLocal();

// A place of the natal data file: degrees, minutes and seconds without sign, the hemisphere
// from the flags or from negative degrees.
struct Place {
    int latDeg = 0, latMin = 0, latSec = 0, lonDeg = 0, lonMin = 0, lonSec = 0;
    bool south = false, west = false;
    double latitude() const;       // north positive
    double longitudeWest() const;  // west positive, as the rising routines take it
};

// The place of natal data lines 6..11, 14 and 15.
Place PlaceOfLines(const TStrList& lines);

// Copies natal data lines 0..16 and 18 into the chart-state globals, all or none (the error of
// the first bad line is thrown and nothing is written). The globals keep one meaning whichever
// window wrote them: the degrees carry the sign of the hemisphere (west and south negative),
// the minutes count in their direction (negative only beside 0 degrees), and LonDir and LatDir
// hold the hemisphere of the place (1 west, 1 south), from the sign or the flag alike.
void StoreNatalInChartState(const TStrList& lines);

// Loads the natal data file into TransitResultList and "planethour.ini" into DataFileList
// (EFileError when either is missing), copies natal lines 0..16 and 18 into the chart-state
// globals and returns the place. EConvertError or ERangeError for a bad line.
Place LoadNatalPlace();

// Whether the Sun rises and sets on a day at a place, or stays above or below the horizon
// (by its height at its culminations, against the sunrise zenith distance of 90°50'). A day
// whose Sun grazes the horizon within a degree counts to the polar day or night it borders.
enum class SunDayKind { RisesAndSets, PolarDay, PolarNight };
SunDayKind SunDayKindOf(double date, const Place& place);
// What the calendar windows show where the Sun does not rise or set.
inline const QString PolarDayText = QStringLiteral("Полярный день: Солнце не заходит");
inline const QString PolarNightText = QStringLiteral("Полярная ночь: Солнце не восходит");
// The text of a polar day or night; empty for a day with a sunrise and a sunset.
QString PolarText(SunDayKind kind);

// A sunrise component set to a place, a zenith of 90°50' and a zone.
void SetSunTimePlace(TSunTime& sun, const Place& place);

// "dd.MM.yyyy hh:mm:ss"; "—" for a time that does not exist (0, no rise or no set).
QString DateTimeText(double value);
QString TimeText(double value);
inline const QString NoTime = QStringLiteral("—");

// Section n of a sectioned text file of the program (the user folder first, then the data
// folder): the lines between the marker "[n]" and the first marker "[n+1]" after it, without
// the rest of the marker's line and the line break before the next marker; empty for a section
// with no text between its markers. EFileError naming the file when it is missing or empty, or
// when either marker is missing: a window never shows an empty page without a word.
QStringList ReadSection(const QString& fileName, int n);

}  // namespace Cycles
