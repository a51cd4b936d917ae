#pragma once

// Lunation numbers k: 0 is the new moon of 6 January 2000; whole numbers are new moons,
// k + 0.25 first quarters, k + 0.5 full moons, k + 0.75 last quarters. Results are JD in
// dynamical time.

// The lunation number nearest to a fractional year, to the nearest quarter (halves to even).
double MoonPhaseK(double fractionalYear);
double MeanPhaseJD(double k);
// The true phase of k; raises E_OutOfAlgorithmRange for any other fraction of k (taken as
// k - floor(k), so -5.25 is the last quarter of lunation -6).
double TruePhaseJD(double k);

// The quarter of k: 0 new moon, 1 first quarter, 2 full moon, 3 last quarter, or -1 when
// k - floor(k) is none of 0, 0.25, 0.5, 0.75.
int MoonPhaseQuarter(double k);
