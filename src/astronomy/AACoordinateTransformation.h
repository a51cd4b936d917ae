#pragma once

// Angle conversions of the AA algorithm units. Angles are degrees unless a name says otherwise.
double AADegToRad(double x);
double AARadToDeg(double x);
// Brings x into 0..360 by whole turns; 360 itself (and any positive multiple of it) gives 360.
// NaN and infinities come back as NaN rather than looping.
double AAMap360(double x);
// degrees + minutes / 60 + seconds / 3600, negated when positive is false.
double AADmsToDeg(double degrees, double minutes, double seconds, bool positive = true);
