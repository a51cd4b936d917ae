#pragma once

// Heliocentric position of the Earth from the abridged VSOP87 series (dynamical time JD),
// referred to the mean dynamical ecliptic and equinox of the date.
double EarthLongitude(double JD);  // degrees, 0..360
double EarthLatitude(double JD);   // degrees
double EarthRadius(double JD);     // astronomical units
