#pragma once

// Correction in degrees that takes a VSOP87 ecliptic longitude (degrees) at latitude
// (degrees) to the FK5 system, at the dynamical time JD.
double FK5LongitudeCorrection(double longitude, double latitude, double JD);
