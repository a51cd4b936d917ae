#pragma once
#include "CyclesCommon.h"

#include <array>
#include <functional>

// The circle of time: the present day (sunrise, sunset), the present year (the solstices)
// and the present lunation (new and full moon), each ring cut into six sectors.
namespace CircleOfTime {

// The six positions around the dial, clockwise from the top.
enum Position { Top, UpperRight, LowerRight, Bottom, LowerLeft, UpperLeft };
inline constexpr std::array<const char*, 6> SectorNumbers = {"4", "2", "6", "1", "5", "3"};

struct Sources {
    // Local sunrise (rise true) or sunset of a local date; 0 where there is none.
    std::function<double(double date, bool rise)> sunTime;
    // June and December solstices of a year, universal time.
    std::function<void(int year, double& june, double& december)> solstices;
    // Phases in universal time: the last at or before, the first at or after.
    std::function<double(double ut, bool full)> prevPhase;
    std::function<double(double ut)> nextNewMoon;
    // Polar day or night of a local date, where its sunrise or sunset is missing.
    std::function<Cycles::SunDayKind(double date)> dayKind;
};
// The sunrise component at a place and the astronomy library.
Sources Astronomy(const Cycles::Place& place, const Cycles::ZoneOffset& zone);

struct Circle {
    double R0 = 0, S0 = 0, R1 = 0;          // local; 0 where there is none
    QString polar;                          // without one of them: the polar day or night
    double J = 0, W = 0;                    // local solstices
    int T = 0;                              // a third of J..W in whole days
    double L = 0, M = 0, F = 0;             // local new moon before, after, full moon before
    int X = 0;                              // a sixth of L..M in whole days
    std::array<double, 6> day{}, year{}, lunation{};  // by Position; 0 where there is none
};

// The rings for the universal moment t0 in the zone.
Circle Compute(double t0, const Cycles::ZoneOffset& zone, const Sources& sources);

}  // namespace CircleOfTime
