#pragma once
#include <QString>

// The figures the progress dialog shows, computed apart from the window.
namespace ProgressTimes {

// The bar's position 0..100 at step recno of reccount (halves to even); 0 for a count of 0
// or less, 100 for a step at or past the count.
int BarPosition(int recno, int reccount);
// The expected duration of the whole run: the time elapsed times reccount / recno, never
// less than the time elapsed (a step 0 or a count of 0 give the time elapsed).
double EstimateMs(double elapsedMs, int recno, int reccount);
// A duration as hh:mm:ss (hours past 24 keep counting).
QString FormatDuration(double ms);

}  // namespace ProgressTimes
