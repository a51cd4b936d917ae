#pragma once
#include <QString>
#include <array>

class TStrList;

// The 19 Arabic points of the natal chart. Each point is X + Y - Z on the circle, by day;
// the night formula swaps Y and Z. Values are DegMin numbers (degrees + minutes / 100).
namespace ArabicPoints {

enum : int { PointCount = 19, DayCode = 13, NightCode = 23, WorkCount = 15 };

struct Point {
    QString title;      // the table's first column
    QString dayText;    // the day formula as the table shows it
    QString nightText;  // the night formula
    double day = 0;     // DegMin
    double night = 0;   // DegMin
};

struct Result {
    int formulaCode = DayCode;  // 13 day birth (the Sun above the horizon), 23 night birth
    std::array<Point, PointCount> points;
    // W0..W14: the bodies Sun..Pluto by item number (W10, W11 unused), the ascendant, the
    // midheaven and the cusp of house 8, as DegMin values.
    std::array<double, WorkCount> work{};
    double fourthCusp = 0;  // the cusp of house 4, DegMin (the compass chart's turn)
    // The value of point k (1..19) that the formula code selects.
    double value(int k) const;
};

// The points of the chart whose data lines are given (a chart data file's lines). The bodies
// and cusps are computed afresh from them and found by item number, whatever the body table
// shows. Throws for bad data lines and when a body the points need cannot be computed.
Result Compute(const TStrList& chartData);

// The titles and formula texts of point k (1..19), values 0.
Point Describe(int k);

// "120°50′" for the DegMin value 120.50.
QString FormatValue(double degMin);

}  // namespace ArabicPoints

namespace Compass {
// The compass chart's turn in degrees for the fourth cusp (a DegMin value): 270 - cusp,
// within 0..360, so that the cusp stands at 12 o'clock where the dial reads 360.
double Turn(double cusp4DegMin);
}  // namespace Compass

// The points of the natal data file: fills ArabicWork, ArabicGrid ([k][0] by day, [0][k] by
// night) and ArabicLots, leaves the natal data lines in RadixResultList and the natal moment
// and place in the chart-state globals. Returns the formula code (13 or 23); `result`, when
// given, receives the whole computation.
int CalcArabicPoints(ArabicPoints::Result* result = nullptr);
