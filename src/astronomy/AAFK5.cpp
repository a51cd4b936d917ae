/*
 * Applies the small VSOP87-to-FK5 longitude correction, a constant plus a term scaled by the
 * tangent of the latitude, worked out in arc-seconds and returned in degrees.
 */
#include "AAFK5.h"

#include "AACoordinateTransformation.h"

#include <cmath>

double FK5LongitudeCorrection(double longitude, double latitude, double JD)
{
    const double T = (JD - 2451545.0) / 36525.0;
    const double L1 = AADegToRad(longitude - 1.397 * T - 0.00031 * T * T);
    const double arcsec = -0.09033 + 0.03916 * (std::cos(L1) + std::sin(L1)) * std::tan(AADegToRad(latitude));
    return arcsec / 3600.0;
}
