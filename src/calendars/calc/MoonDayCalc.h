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

// Local days on end without a moonrise on which the Moon stays above (or below) the horizon.
struct MoonStay {
    double firstDay = 0, lastDay = 0;  // local dates
    bool above = false;
};
// What the list says of such days, as planetary hours and solar days tell a polar day or night.
inline const QString MoonAboveText = QStringLiteral("Луна не заходит");
inline const QString MoonBelowText = QStringLiteral("Луна не восходит");

struct Lunation {
    double newMoon = 0, nextNewMoon = 0;  // local
    std::vector<LunarDay> days;
    std::vector<MoonStay> stays;
    int current = 0;  // the lunar day holding the moment
    // A row per lunar day; after a lunar day, a row per stretch of its days without moonrise
    // on which the Moon does not set or does not rise.
    QStringList rows;
    int markedRow = -1;  // the row of the current lunar day
};

// The lunation that holds the local moment `moment` in the zone. The days told as staying
// are the local days from the new moon's to the next new moon's that hold no moonrise and on
// which the source finds the Moon on one side of the horizon all day.
Lunation ShowMoonDay(double moment, const Cycles::ZoneOffset& zone, const MoonSource& source);

// The sign 1 (Aries) .. 12 (Pisces) of a longitude, rounded to the minute (360°00' is Aries).
int SignOfLongitude(double longitude);

// The title of the day page: "5-й Лунный день ".
QString DayTitle(int day);

}  // namespace MoonDays
