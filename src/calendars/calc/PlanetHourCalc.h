#pragma once
#include "CyclesCommon.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class TStrList;

// Planetary hours: the day from sunrise to sunset and the night from sunset to the next
// sunrise, each in twelve equal hours, the ruler of each hour from "planethour.ini".
namespace PlanetHours {

// The years the window computes: the sunrise component and the March equinox of the year
// ruler take every date the program has, and the night runs into the next day.
constexpr int FirstYear = 1, LastYear = 9999;

// The section of "PlanetHour.txt" of a planet's name (upper-cased, blanks removed): Sun 1,
// Moon 2, Mercury and Uranus 3, Venus and Neptune 4, Mars and Pluto 5, Jupiter 6, Saturn 7;
// 0 for any other name (no such section).
int FindNumPlanet(const QString& name);
// The ruler of the year (god 1) or of the long period (god 2) of a date; empty otherwise.
QString PlanetUpravitel(double targetDate, int god);
// The row of planetary hour n (1..24) in the window's list.
int HourRowIndex(int n);

// Sunrise (rise true) or sunset of a date at a place, in the zone's local time (universal time
// for a zone of 0); 0 where the Sun does not rise or set that day.
using SunTimeFn = std::function<double(double date, bool rise)>;
SunTimeFn SunTimes(const Cycles::Place& place, const Cycles::ZoneOffset& zone);

struct Hour {
    int number = 0;      // 1..24
    double start = 0;    // local date value
    double end = 0;      // the next hour's start; hour 12 ends at sunset, hour 24 at the next sunrise
    double startUt = 0;  // the same in universal time
    double endUt = 0;
    QString ruler;
};

struct Day {
    double sunrise = 0, sunset = 0, nextSunrise = 0;  // local; 0 where there is none
    bool complete = false;  // all three exist, so the hours do
    QString polar;          // without them: polar day or night, where the hours would stand
    double dayHourSeconds = 0, nightHourSeconds = 0;
    std::array<Hour, 24> hours{};
    int current = 0;      // the hour holding the moment, 0 for none
    int markedRow = -1;   // its row, -1 for none
    QString currentRuler;
    QStringList rows;     // the 33 rows of the list
};

// The planetary day that begins at the sunrise of `targetDate` (a local date). `sunTimeUt`
// gives the sunrises and sunsets in universal time: the day and the night are divided there, so
// a change to or from summer time in the night leaves the hours equal, and each start is shown
// in the zone's local time. `nowUt` marks the current hour (start <= now < end). `table` is
// "planethour.ini". Where a sunrise or a sunset is missing, `dayKind` tells polar day from
// polar night for the local date that lacks it, and no hour is listed.
using DayKindFn = std::function<Cycles::SunDayKind(double date)>;
Day Compute(double targetDate, const SunTimeFn& sunTimeUt, const Cycles::ZoneOffset& zone, double nowUt,
            const TStrList& table, const DayKindFn& dayKind = {});
// The polar day or night of a place.
DayKindFn DayKinds(const Cycles::Place& place);

inline const QString RulerTableName = QStringLiteral("planethour.ini");
// Checks the ruler table read from path: throws EFileError naming the file when it is empty,
// or when one of its 24 hour lines lacks the ruler of a weekday or names no planet that
// FindNumPlanet knows (the hour would show no ruler or no description).
void CheckRulerTable(const TStrList& table, const QString& path);

// The date the window opens with: today, or yesterday while today's sunrise is still ahead.
double StartDate(double nowUt, const SunTimeFn& sunTimeUt, const Cycles::ZoneOffset& zone);

// The moment (universal time) whose hour the window marks on the planetary day of `targetDate`.
// On today's date (by the zone) and while the present lies within that day (the day shown before
// today's sunrise), the present itself. On any other date, the moment of that planetary day that
// shows the present clock time: on the date itself from its sunrise on, before it on the next
// day, in the night after midnight. Where the next sunrise comes earlier on the clock than the
// date's own, the minutes between fall after the day's end: they take its last second.
double MarkedMoment(double targetDate, double nowUt, const SunTimeFn& sunTimeUt, const Cycles::ZoneOffset& zone);

// The heading line of the hour description: " 5 -й   Дн. час :  Марс".
QString HourHeading(int hour, const QString& ruler);

}  // namespace PlanetHours
