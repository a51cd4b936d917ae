#include "AAEquinox.h"

#include "AACoordinateTransformation.h"
#include "AASun.h"
#include "aa_tables.h"

#include <cmath>

namespace {

// Mean instant of the tables, then corrections on the apparent longitude until they fall
// below 0.00001 day. The correction shrinks by a factor of about 60 each round, so a
// handful of rounds suffice; the cap only guards against a value that never settles.
double SeasonJD(int year, int which)
{
    const double* c;
    double Y;
    if (year > 1000) {
        c = AAEquinoxMeanAfter1000[which];
        Y = (year - 2000) / 1000.0;
    } else {
        c = AAEquinoxMeanBefore1000[which];
        Y = year / 1000.0;
    }
    double JDE = c[0] + Y * (c[1] + Y * (c[2] + Y * (c[3] + Y * c[4])));
    const double target = 90.0 * which;
    constexpr int kMaxRounds = 50;
    for (int round = 0; round < kMaxRounds; ++round) {
        const double corr = 58.0 * std::sin(AADegToRad(target - SunApparentLongitude(JDE)));
        JDE += corr;
        if (!(std::fabs(corr) >= 0.00001))
            break;
    }
    return JDE;
}

} // namespace

double MarchEquinoxJD(int year) { return SeasonJD(year, 0); }
double JuneSolsticeJD(int year) { return SeasonJD(year, 1); }
double SeptemberEquinoxJD(int year) { return SeasonJD(year, 2); }
double DecemberSolsticeJD(int year) { return SeasonJD(year, 3); }
