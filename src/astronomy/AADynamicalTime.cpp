#include "AADynamicalTime.h"

#include "AADate.h"
#include "aa_tables.h"

#include <cmath>

double DeltaT(double JD)
{
    const TAADate date(JD, TAADate::AfterPapalReform(JD));
    const double y = date.FractionalYear();
    const double t = (y - 2000.0) / 100.0;
    if (y < 948)
        return 2177 + 497 * t + 44.1 * t * t;
    if (y < 1620)
        return 102 + 102 * t + 25.3 * t * t;
    if (y <= 2007) {
        const double pos = (y - AADeltaTFirstYear) / 2.0;
        const int i = static_cast<int>(pos);
        const double f = pos - i;
        const double next = i + 1 < AADeltaTCount ? AADeltaTTable[i + 1] : AADeltaTTable[i];
        return AADeltaTTable[i] + (next - AADeltaTTable[i]) * f;
    }
    if (y < 2100)
        return 102 + 102 * t + 25.3 * t * t + 0.37 * (y - 2100);
    return 102 + 102 * t + 25.3 * t * t;
}
