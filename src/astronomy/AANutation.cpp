#include "AANutation.h"

#include "AACoordinateTransformation.h"
#include "aa_tables.h"

#include <cmath>

double NutationLongitude(double JD)
{
    const double T = (JD - 2451545.0) / 36525.0;
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double D = AAMap360(297.85036 + 445267.11148 * T - 0.0019142 * T2 + T3 / 189474.0);
    const double M = AAMap360(357.52772 + 35999.05034 * T - 0.0001603 * T2 - T3 / 300000.0);
    const double Mp = AAMap360(134.96298 + 477198.867398 * T + 0.0086972 * T2 + T3 / 56250.0);
    const double F = AAMap360(93.27191 + 483202.017538 * T - 0.0036825 * T2 + T3 / 327270.0);
    const double Om = AAMap360(125.04452 - 1934.136261 * T + 0.0020708 * T2 + T3 / 450000.0);
    double sum = 0.0;
    for (const TAANutationTerm& t : AANutationTerms) {
        const double arg = AADegToRad(t.D * D + t.M * M + t.Mp * Mp + t.F * F + t.Om * Om);
        sum += (t.A + t.B * T) * std::sin(arg);
    }
    return sum * 0.0001;
}
