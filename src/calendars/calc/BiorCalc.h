#pragma once
#include <QColor>
#include <QString>
#include <array>
#include <vector>

// Biorhythms: the physical, emotional and intellectual curves of a birth date over 41 days
// from ten days before a reference date, and a marker at the reference date.
namespace Bior {

// The years the window computes: the curves take every date the program has.
inline constexpr int FirstYear = 1, LastYear = 9999;

// The periods are 5, 6 and 7 times q days.
inline constexpr double kQuarter = 4.7376875;
inline constexpr std::array<double, 3> kPeriods = {5 * kQuarter, 6 * kQuarter, 7 * kQuarter};

struct Point {
    double x = 0;  // date value
    double y = 0;
};

struct Curve {
    QString title;
    QColor colour;  // of the line, its points and its legend entry
    std::vector<Point> points;
};

// 100 sin(2 pi t / period) at t days after birth.
double Value(int curve, double daysSinceBirth);

// Curves 0..2 and the marker (3) for a birth date and a reference date (date values).
std::array<Curve, 4> Compute(double birth, double reference);

}  // namespace Bior
