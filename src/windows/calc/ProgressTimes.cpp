/*
 * Pure arithmetic, with no state, for the bar, the estimated total time and the time text of the
 * progress dialog.
 */
#include "ProgressTimes.h"

#include "Convert.h"

#include <algorithm>
#include <cmath>

namespace ProgressTimes {

int BarPosition(int recno, int reccount)
{
    if (reccount <= 0 || recno <= 0)
        return 0;
    if (recno >= reccount)
        return 100;
    // 1 of 8 gives 12.5, which rounds to 12; 3 of 8 gives 37.5, which rounds to 38.
    return int(Convert::roundHalfEven(double(recno) / reccount * 100.0));
}

double EstimateMs(double elapsedMs, int recno, int reccount)
{
    elapsedMs = std::max(0.0, elapsedMs);
    if (recno <= 0 || reccount <= 0)
        return elapsedMs;
    // 2000 ms after step 1 of 4 gives 8000 ms.
    return std::max(elapsedMs, elapsedMs * reccount / recno);
}

QString FormatDuration(double ms)
{
    // Truncated to whole seconds; NaN, infinity, zero and negative values all show 00:00:00.
    const long long total = std::isfinite(ms) && ms > 0 ? static_cast<long long>(ms / 1000.0) : 0;
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600, 2, 10, QLatin1Char('0'))
        .arg(total / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace ProgressTimes
