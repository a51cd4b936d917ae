/*
 * Angle helpers for the AA routines: scaling between degrees and radians, reduction to 0..360 by
 * whole turns, and degrees-minutes-seconds to decimal degrees. Each function is a pure
 * calculation.
 */
#include "AACoordinateTransformation.h"

#include <cmath>

double AADegToRad(double x)
{
    return x * 0.017453292519943295;
}

double AARadToDeg(double x)
{
    return x * 57.29577951308232;
}

double AAMap360(double x)
{
    if (!std::isfinite(x))
        return std::nan("");
    // Closed form of "add 360 while below 0, subtract 360 while above 360".
    if (x < 0) {
        const double r = std::fmod(x, 360.0);
        // A negative exact multiple of 360 leaves r at -0 or 0, which maps to 0, so -720 gives 0
        // while -30 gives 330.
        return r < 0 ? r + 360.0 : 0.0;
    }
    if (x > 360.0) {
        const double r = std::fmod(x, 360.0);
        return r == 0.0 ? 360.0 : r;
    }
    return x;
}

double AADmsToDeg(double degrees, double minutes, double seconds, bool positive)
{
    const double v = degrees + minutes / 60.0 + seconds / 3600.0;
    return positive ? v : -v;
}
