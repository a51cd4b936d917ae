#pragma once

// The Sun's geocentric ecliptic position at the dynamical time JD, in degrees.
double SunGeometricLongitude(double JD);
double SunGeometricLatitude(double JD);
double SunFK5Longitude(double JD);
// FK5 longitude with nutation and aberration; not reduced to 0..360.
double SunApparentLongitude(double JD);
