#include "AADynamicalTime.h"

#include "AADate.h"
#include "aa_tables.h"

#include <cmath>
#include <iterator>

namespace {

// Observed at the start of each year from 2009 to 2026 (IERS Earth orientation data, as
// published in the yearly values of TT - UT1); the start of 2008 is the table's own last value.
constexpr int kObservedFirstYear = 2008;
constexpr double kObservedAfter2008[] = {
    65.7768, 66.0699, 66.3246, 66.6030, 66.9069, 67.2810, 67.6439, 68.1024, 68.5927,
    68.9676, 69.2202, 69.3612, 69.3594, 69.2945, 69.2039, 69.1752, 69.1377, 69.1099,
};
constexpr int kObservedCount = 1 + static_cast<int>(std::size(kObservedAfter2008));
constexpr int kObservedLastYear = kObservedFirstYear + kObservedCount - 1;  // 2026

double Observed(int i)
{
    return i == 0 ? AADeltaTTable[AADeltaTCount - 1] : kObservedAfter2008[i - 1];
}

// Espenak and Meeus, Five Millennium Canon of Solar Eclipses (2006): the polynomials for
// 2005 to 2050, 2050 to 2150 and after 2150.
double EspenakMeeus(double y)
{
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820) / 100;
    if (y < 2150)
        return -20 + 32 * u * u - 0.5628 * (2150 - y);
    return -20 + 32 * u * u;
}

// The polynomial carried from the last observation: the difference between the two at the
// end of the observations fades out linearly until 2050, where the polynomials take over.
double Extrapolated(double y)
{
    constexpr double kJoinYear = 2050;
    if (y >= kJoinYear)
        return EspenakMeeus(y);
    const double offset = Observed(kObservedCount - 1) - EspenakMeeus(kObservedLastYear);
    return EspenakMeeus(y) + offset * (kJoinYear - y) / (kJoinYear - kObservedLastYear);
}

}  // namespace

double DeltaT(double JD)
{
    const TAADate date(JD, TAADate::AfterPapalReform(JD));
    const double y = date.FractionalYear();
    const double t = (y - 2000.0) / 100.0;
    if (y < 948)
        return 2177 + 497 * t + 44.1 * t * t;
    if (y < 1620)
        return 102 + 102 * t + 25.3 * t * t;
    if (y < kObservedFirstYear) {
        const double pos = (y - AADeltaTFirstYear) / 2.0;
        const int i = static_cast<int>(pos);
        const double f = pos - i;
        return AADeltaTTable[i] + (AADeltaTTable[i + 1] - AADeltaTTable[i]) * f;
    }
    if (y < kObservedLastYear) {
        const double pos = y - kObservedFirstYear;
        const int i = static_cast<int>(pos);
        const double f = pos - i;
        return Observed(i) + (Observed(i + 1) - Observed(i)) * f;
    }
    return Extrapolated(y);
}
