#pragma once
// Date values of the calendar tests: a day, or a moment of it, as the engine counts them.
#include "DateValue.h"

inline double At(int y, int mo, int d, int h = 0, int mi = 0) { return DateValue::encodeDateTime(y, mo, d, h, mi, 0); }
inline double D(int y, int m, int d) { return DateValue::encodeDate(y, m, d); }
