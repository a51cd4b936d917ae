#pragma once

// Dynamical minus universal time, in seconds, at the Julian day JD: before 1620 the
// published formulas, up to 2008 the table of even years, up to 2026 the observed values of
// each year, then the Espenak-Meeus polynomials joined to the last observation.
double DeltaT(double JD);
