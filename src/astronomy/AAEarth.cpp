#include "AAEarth.h"

#include "AACoordinateTransformation.h"
#include "aa_tables.h"

#include <cmath>

namespace {

// (S0 + S1 tau + ... + Sn tau^n) / 1e8, S(p) = sum of A cos(B + C tau) over the rows of power p.
double SumSeries(const TAAVsopSeries* series, int powers, double JD)
{
    const double tau = (JD - 2451545.0) / 365250.0;
    double value = 0.0;
    double tauPower = 1.0;
    for (int p = 0; p < powers; ++p) {
        double s = 0.0;
        for (int i = 0; i < series[p].Count; ++i) {
            const TAAVsopTerm& t = series[p].Terms[i];
            s += t.A * std::cos(t.B + t.C * tau);
        }
        value += s * tauPower;
        tauPower *= tau;
    }
    return value / 1e8;
}

} // namespace

double EarthLongitude(double JD)
{
    return AAMap360(AARadToDeg(SumSeries(AAEarthLongitudeSeries, 6, JD)));
}

double EarthLatitude(double JD)
{
    return AARadToDeg(SumSeries(AAEarthLatitudeSeries, 5, JD));
}

double EarthRadius(double JD)
{
    return SumSeries(AAEarthRadiusSeries, 5, JD);
}
