#pragma once
#include "CyclesCommon.h"
#include "calc_calendar.h"

#include <QString>
#include <QStringList>
#include <vector>

// Lunar days: lunar day 1 begins at the new moon, every further one at a moonrise at the
// place, up to the next new moon.
namespace MoonDays {

// The years the window computes: the new moons and moonrises take every date the program has;
// the Moon's sign comes from the ephemeris files, which end with 5399.
constexpr int FirstYear = 1, LastYear = 5399;

// The new moons and moonrises the walk takes (universal time), and the astronomy's at a place
// (latitude north positive, longitude west positive).
using MoonSource = calc::MoonSource;
inline MoonSource Astronomy(double latitude, double longitudeWest) { return calc::AstronomyMoon(latitude, longitudeWest); }

struct LunarDay {
    int number = 0;
    double start = 0;    // local
};

struct Lunation {
    double newMoon = 0, nextNewMoon = 0;  // local
    std::vector<LunarDay> days;
    int current = 0;  // the lunar day holding the moment
    QStringList rows;
};

// The lunation that holds the local moment `moment` in the zone.
Lunation ShowMoonDay(double moment, const Cycles::ZoneOffset& zone, const MoonSource& source);

// The sign 1 (Aries) .. 12 (Pisces) of a longitude, rounded to the minute (360°00' is Aries).
int SignOfLongitude(double longitude);

// The title of the day page: "5-й Лунный день ".
QString DayTitle(int day);

}  // namespace MoonDays
