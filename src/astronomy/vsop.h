#pragma once
#include "vsop87d_earth_tables.h"

// Heliocentric positions from the VSOP87 planetary theory.
// Dates are date values (days since 30 December 1899); J2000.0 is 36526.5.

using vsop87d_earth::TVSOPTerm;

class TVSOP {
public:
    virtual ~TVSOP() = default;

    void SetDate(double date) { FDate = date; }

    // Each read sums the series anew.
    double Longitude() const;  // radians
    double Latitude() const;   // radians
    double Radius() const;     // astronomical units

    // From the dynamical equinox to the FK5 system (Meeus 32.3), both in radians, in place.
    void DynamicToFK5(double& longitude, double& latitude) const;

protected:
    // Term `index` of the series of power `power` (0..5); the empty term {0, 0, 0} past the end.
    virtual TVSOPTerm LongitudeTerm(int index, int power) const = 0;
    virtual TVSOPTerm LatitudeTerm(int index, int power) const = 0;
    virtual TVSOPTerm RadiusTerm(int index, int power) const = 0;

    // The series of a coordinate (powers 0..5) as a table, where the theory keeps one: it is
    // then summed without a call per term (the same terms in the same order, the same sum).
    virtual const vsop87d_earth::TVSOPSeries* LongitudeTable() const { return nullptr; }
    virtual const vsop87d_earth::TVSOPSeries* LatitudeTable() const { return nullptr; }
    virtual const vsop87d_earth::TVSOPSeries* RadiusTable() const { return nullptr; }

private:
    using TermReader = TVSOPTerm (TVSOP::*)(int, int) const;
    double Sum(TermReader term, const vsop87d_earth::TVSOPSeries* table) const;

    double FDate = 0.0;
};

// The Earth in VSOP87D (ecliptic and equinox of date), the complete series.
class TVSOPEarth : public TVSOP {
protected:
    TVSOPTerm LongitudeTerm(int index, int power) const override;
    TVSOPTerm LatitudeTerm(int index, int power) const override;
    TVSOPTerm RadiusTerm(int index, int power) const override;
    const vsop87d_earth::TVSOPSeries* LongitudeTable() const override;
    const vsop87d_earth::TVSOPSeries* LatitudeTable() const override;
    const vsop87d_earth::TVSOPSeries* RadiusTable() const override;
};

struct THeliocentricPosition {
    double longitude = 0.0;  // degrees, [0, 360)
    double latitude = 0.0;   // degrees
    double radius = 0.0;     // astronomical units
};

// The FK5-corrected heliocentric position given by any series.
THeliocentricPosition CalcVSOPPosition(TVSOP& series, double date);
// The same for the Earth.
THeliocentricPosition CalcEarthPosition(double date);
