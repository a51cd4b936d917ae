#pragma once

// Solar and lunar eclipses at new and full moons (Meeus's method). Lunation numbers as in
// AAMoonPhases; JD in dynamical time.

struct TSolarEclipseInfo {
    bool bEclipse = false;
    double TimeOfMaximumEclipse = 0;  // JD
    double F = 0;                     // argument of latitude, degrees
    double u = 0;
    double gamma = 0;
    double GreatestMagnitude = 0;     // partial eclipses only
};

struct TLunarEclipseInfo {
    bool bEclipse = false;
    double TimeOfMaximumEclipse = 0;  // JD
    double F = 0;
    double u = 0;
    double gamma = 0;
    double PenumbralRadii = 0;        // u + 1.2848
    double UmbralRadii = 0;           // 0.7403 - u
    double PenumbralMagnitude = 0;
    double UmbralMagnitude = 0;
    double PartialPhaseSemiDuration = 0;     // minutes, 0 when the phase does not occur
    double TotalPhaseSemiDuration = 0;
    double PartialPhasePenumbralSemiDuration = 0;
};

enum TSolarEclipseKind { sekNone = 0, sekTotal = 1, sekAnnular = 2, sekAnnularTotal = 3, sekNonCentral = 4, sekPartial = 5 };
enum TLunarEclipseKind { lekNone = 0, lekTotal = 1, lekPartial = 2, lekPenumbral = 3 };

TSolarEclipseInfo CalcSolarEclipse(double k);   // k a new moon (whole number)
TSolarEclipseKind SolarEclipseKind(const TSolarEclipseInfo& info);
TLunarEclipseInfo CalcLunarEclipse(double k);   // k a full moon (whole number + 0.5)
TLunarEclipseKind LunarEclipseKind(const TLunarEclipseInfo& info);
