/*
 * Sums the nutation terms in longitude over arguments reduced to 0..360, with each amplitude
 * linear in T centuries, and scales by 0.0001 to give arc-seconds.
 */
#include "AANutation.h"

#include "AACoordinateTransformation.h"
#include "aa_tables.h"
#include "nutation_arguments.h"

#include <cmath>

double NutationLongitude(double JD)
{
    const double T = (JD - 2451545.0) / 36525.0;
    const TNutationArguments a = NutationArguments(T).Reduced(AAMap360);
    double sum = 0.0;
    for (const TAANutationTerm& t : AANutationTerms)
        sum += (t.A + t.B * T) * std::sin(AADegToRad(a.Argument(t)));
    return sum * 0.0001;
}
