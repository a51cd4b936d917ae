#pragma once
#include "CyclesCommon.h"

#include <QMap>
#include <QString>
#include <functional>
#include <vector>

// The solar calendar: the solar year starts on the day of the March equinox (the next day
// when the equinox comes after that day's sunrise) and is cut into twelve months of 30 days
// and a 13th month of the 5 or 6 days left.
namespace SunDays {

// The years the window computes: a solar year begun before the date's March equinox starts in
// the year before, and the event calendar finds equinoxes from 1 January 100 on; the Sun's
// place comes from the ephemeris files, which end with 5399, and the list runs 30 days on.
constexpr int FirstYear = 101, LastYear = 5398;

// The local March equinox of a year; the local sunrise of a local date (0 for none).
using EquinoxFn = std::function<double(int year)>;
using SunriseFn = std::function<double(double date)>;

// The event calendar's equinox, in a zone.
EquinoxFn MarchEquinox(const Cycles::ZoneOffset& zone);
// The sunrise component's sunrise at a place, in a zone.
SunriseFn Sunrise(const Cycles::Place& place, const Cycles::ZoneOffset& zone);

class SolarCalendar {
public:
    SolarCalendar(EquinoxFn equinox, SunriseFn sunrise);

    // The start of the solar year Y of the date, with its time of day.
    double foundSunDay(double targetDate);
    // The day of the solar year (1 = its start day).
    int DayOfYear(double date);
    int CountSunDays(double date);    // 1..30
    int CountSunMonths(double date);  // 1..13
    // The section of "SunMonth.txt": the month 1..12; 131..136 for the days of month 13.
    int SunMonthSection(double date);

private:
    double startDay(int year);
    EquinoxFn m_equinox;
    SunriseFn m_sunrise;
    QMap<int, double> m_starts;
};

// Local sunrise or sunset of a local date by the rising routines; 0 where the Sun does not
// rise or set that day.
double RiseSetOfDay(double date, const Cycles::Place& place, const Cycles::ZoneOffset& zone, bool rise);

struct Row {
    double date = 0;
    int solarDay = 0;
    QString dateRow;     // the row of the date list
    QString riseSetRow;  // the row of the Sun's sign, sunrise and sunset
};

// 30 rows from a local start date; the Sun's position at each date plus the clock time of
// `now` (local). `sunPosition` gives the Sun's longitude at a local moment in a zone of hours
// and minutes; the window passes the ephemeris.
using SunPositionFn = std::function<double(int zoneHours, int zoneMinutes, double localMoment)>;
std::vector<Row> Rows(double startDate, double now, SolarCalendar& calendar, const Cycles::Place& place,
                      const Cycles::ZoneOffset& zone, const SunPositionFn& sunPosition);

// The list headings.
QStringList DateListHead();
QStringList RiseSetListHead();

}  // namespace SunDays
