#pragma once

// Nutation in longitude (IAU 1980 series) at the dynamical time JD, in arc-seconds.
double NutationLongitude(double JD);
