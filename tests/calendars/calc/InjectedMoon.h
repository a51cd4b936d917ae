#pragma once
// An injected moon: the new moons and moonrises of a made-up January 2030.
#include "CalendarDates.h"
#include "MoonDayCalc.h"

#include <cmath>
#include <vector>

// New moons every 29.5 days from 1 January 2030 10:00 UT; moonrises 24 h 50 min apart from
// 1 January 10:30 UT, so 18 January has none and 30 January has the thirtieth day's rise.
inline const double kNewMoon = At(2030, 1, 1, 10);
inline constexpr double kLunation = 29.5;
inline constexpr double kRiseStep = 1 + 50.0 / 1440;

// `repeat`: every moonrise is given twice, the second time two minutes late, as a search
// from the next day may find it again.
inline MoonDays::MoonSource Injected(bool repeat = false)
{
    MoonDays::MoonSource s;
    s.prevNewMoon = [](double ut) { return kNewMoon + std::floor((ut - kNewMoon) / kLunation) * kLunation; };
    s.nextNewMoon = [](double ut) { return kNewMoon + std::ceil((ut - kNewMoon) / kLunation) * kLunation; };
    s.moonrises = [repeat](double from, double to) {
        const double first = At(2030, 1, 1, 10, 30);
        std::vector<double> rises;
        for (double rise = first + std::ceil((from - first) / kRiseStep) * kRiseStep; rise < to; rise += kRiseStep) {
            rises.push_back(rise);
            if (repeat)
                rises.push_back(rise + 2.0 / 1440);
        }
        return rises;
    };
    return s;
}
