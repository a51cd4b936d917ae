#include "AANutation.h"

#include "AACoordinateTransformation.h"
#include "aa_tables.h"
#include "nutation_arguments.h"

#include <cmath>

double NutationLongitude(double JD)
{
    const double T = (JD - 2451545.0) / 36525.0;
    const TNutationArguments a = NutationArguments(T);
    const double D = AAMap360(a.D);
    const double M = AAMap360(a.M);
    const double Mp = AAMap360(a.Mp);
    const double F = AAMap360(a.F);
    const double Om = AAMap360(a.Om);
    double sum = 0.0;
    for (const TAANutationTerm& t : AANutationTerms) {
        const double arg = AADegToRad(t.D * D + t.M * M + t.Mp * Mp + t.F * F + t.Om * Om);
        sum += (t.A + t.B * T) * std::sin(arg);
    }
    return sum * 0.0001;
}
