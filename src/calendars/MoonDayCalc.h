#pragma once
#include "CyclesCommon.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Lunar days: lunar day 1 begins at the new moon, every further one at a moonrise at the
// place, up to the next new moon.
namespace MoonDays {

// Where the walk gets its new moons and moonrises, all in universal time. `moonrise` gives
// the moonrise of a universal day and throws E_NoRiseSet on a day without one.
struct MoonSource {
    std::function<double(double ut)> prevNewMoon;
    std::function<double(double ut)> nextNewMoon;
    std::function<double(double utDay)> moonrise;
};
// The astronomy library's phases and moonrises at a place (latitude north positive,
// longitude west positive).
MoonSource Astronomy(double latitude, double longitudeWest);

struct LunarDay {
    int number = 0;
    double start = 0;    // local
    double startUt = 0;  // universal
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
