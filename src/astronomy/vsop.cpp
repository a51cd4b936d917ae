/*
 * Computes the heliocentric ecliptic longitude, latitude and radius from VSOP87 term series and
 * turns them into an FK5 position in degrees. A TVSOP subclass supplies its terms either one at a
 * time through virtual term readers or as whole tables. Sum takes the table when there is one and
 * feeds either source to SumPowers. SumPowers adds up the series of each power of t and folds the
 * results with Horner's rule. SetDate must come before the reads, because every coordinate is
 * summed from the stored date.
 */
#include "vsop.h"

#include "ah_math.h"

#include <cmath>

namespace {

constexpr double kJ2000Day = 36526.0;  // 1 January 2000, 0h

// The date 36526.5 gives t = 0, and 36891.5, a year later, gives 365 / 365250 ≈ 0.000999.
double MillenniaFromJ2000(double date) { return (date - kJ2000Day - 0.5) / 365250.0; }

// Any index or power outside the series gives the empty term, and its zero amplitude ends the
// summing loop.
TVSOPTerm TermOf(const vsop87d_earth::TVSOPSeries* series, int index, int power)
{
    if (power < 0 || power > 5)
        return {0.0, 0.0, 0.0};
    const auto& s = series[power];
    if (index < 0 || index >= s.count)
        return {0.0, 0.0, 0.0};
    return s.terms[index];
}

// Sum over the powers of A cos(B + C t), each series taken until a term contributes
// exactly 0 (the empty term past its end).
template <typename Term>
double SumPowers(Term term, double t)
{
    double s[6] = {};
    for (int power = 0; power <= 5; ++power) {
        for (int i = 0;; ++i) {
            const TVSOPTerm x = term(i, power);
            const double v = x.A * std::cos(x.B + x.C * t);
            if (v == 0.0)
                break;
            s[power] += v;
        }
    }
    // This is s[0] + t s[1] + … + t^5 s[5] by Horner's rule, scaled by 1e-8.
    return (s[0] + t * (s[1] + t * (s[2] + t * (s[3] + t * (s[4] + t * s[5]))))) * 1e-8;
}

}  // namespace

double TVSOP::Sum(TermReader term, const vsop87d_earth::TVSOPSeries* table) const
{
    const double t = MillenniaFromJ2000(FDate);
    if (table)
        return SumPowers([table](int i, int power) { return TermOf(table, i, power); }, t);
    return SumPowers([this, term](int i, int power) { return (this->*term)(i, power); }, t);
}

double TVSOP::Longitude() const { return Sum(&TVSOP::LongitudeTerm, LongitudeTable()); }

double TVSOP::Latitude() const { return Sum(&TVSOP::LatitudeTerm, LatitudeTable()); }

double TVSOP::Radius() const { return Sum(&TVSOP::RadiusTerm, RadiusTable()); }

void TVSOP::DynamicToFK5(double& longitude, double& latitude) const
{
    // T is in Julian centuries, ten to a millennium.
    const double T = 10.0 * MillenniaFromJ2000(FDate);
    const double L1 = longitude + DegToRad((-1.397 - 0.00031 * T) * T);
    const double k1 = DegToRad(0.09033 / 3600.0);
    const double k2 = DegToRad(0.03916 / 3600.0);
    const double c = std::cos(L1);
    const double s = std::sin(L1);
    longitude = longitude - k1 + k2 * (c + s) * std::tan(latitude);
    latitude = latitude + k2 * (c - s);
}

TVSOPTerm TVSOPEarth::LongitudeTerm(int index, int power) const
{
    return TermOf(vsop87d_earth::kEarthL, index, power);
}

TVSOPTerm TVSOPEarth::LatitudeTerm(int index, int power) const
{
    return TermOf(vsop87d_earth::kEarthB, index, power);
}

TVSOPTerm TVSOPEarth::RadiusTerm(int index, int power) const
{
    return TermOf(vsop87d_earth::kEarthR, index, power);
}

const vsop87d_earth::TVSOPSeries* TVSOPEarth::LongitudeTable() const { return vsop87d_earth::kEarthL; }

const vsop87d_earth::TVSOPSeries* TVSOPEarth::LatitudeTable() const { return vsop87d_earth::kEarthB; }

const vsop87d_earth::TVSOPSeries* TVSOPEarth::RadiusTable() const { return vsop87d_earth::kEarthR; }

THeliocentricPosition CalcVSOPPosition(TVSOP& series, double date)
{
    series.SetDate(date);
    THeliocentricPosition p;
    p.radius = series.Radius();
    double L = series.Longitude();
    double B = series.Latitude();
    // Only the two angles get the FK5 correction, and only after it are they turned into degrees;
    // the radius stays as summed.
    series.DynamicToFK5(L, B);
    p.longitude = Normalize360(RadToDeg(L));
    p.latitude = RadToDeg(B);
    return p;
}

THeliocentricPosition CalcEarthPosition(double date)
{
    TVSOPEarth earth;
    return CalcVSOPPosition(earth, date);
}
