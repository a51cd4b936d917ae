#pragma once

// Instants (JD, dynamical time) at which the Sun's apparent longitude is 0, 90, 180 and
// 270 degrees in the given year.
double MarchEquinoxJD(int year);
double JuneSolsticeJD(int year);
double SeptemberEquinoxJD(int year);
double DecemberSolsticeJD(int year);
