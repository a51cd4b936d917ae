/*
 * Turns the Earth's heliocentric position into the Sun's geocentric one by adding 180 to the
 * longitude and negating the latitude, then applies the FK5 correction.
 */
#include "AASun.h"

#include "AACoordinateTransformation.h"
#include "AAEarth.h"
#include "AAFK5.h"
#include "AANutation.h"

double SunGeometricLongitude(double JD)
{
    return AAMap360(EarthLongitude(JD) + 180.0);
}

double SunGeometricLatitude(double JD)
{
    return -EarthLatitude(JD);
}

double SunFK5Longitude(double JD)
{
    const double lon = SunGeometricLongitude(JD);
    return lon + FK5LongitudeCorrection(lon, SunGeometricLatitude(JD), JD);
}

double SunApparentLongitude(double JD)
{
    // Nutation and aberration, 20.4898 over the distance R, both come in arc-seconds, hence the
    // division by 3600.
    return SunFK5Longitude(JD) + NutationLongitude(JD) / 3600.0 - (20.4898 / EarthRadius(JD)) / 3600.0;
}
