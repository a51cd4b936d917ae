#pragma once

// Dynamical minus universal time, in seconds, at the Julian day JD.
double DeltaT(double JD);
