#pragma once
#include <QString>
#include <cstdint>

// Number conversions as the program's text lines need them, independent of the locale.
namespace Convert {

// A real from text with a point or a comma as decimal separator; leading and trailing
// blanks are allowed. Throws EConvertError ("«x» не является числом") otherwise.
double toDouble(const QString& text);
bool tryToDouble(const QString& text, double& value);

// An integer the way the Windows platform converts: optional blanks before, an optional
// sign, decimal digits (or $ and hex digits); nothing after. Throws EConvertError.
int toInt(const QString& text);
bool tryToInt(const QString& text, int& value);

// A real as text with a point, up to 15 significant digits, no exponent for ordinary values
// (1.12 + 10 gives "11.12"). `comma` gives the decimal comma of the displayed forms.
QString fromDouble(double value, bool comma = false);

// Rounding to the nearest integer, ties to the even integer (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double x);
// Truncation into a 64-bit integer, guarded: throws ERangeError when x is out of range or NaN.
std::int64_t truncToInt64(double x);

// Integer division and remainder: truncating (as "div" and "mod") and floor-based.
inline int truncMod(int a, int b) { return a % b; }
inline int floorMod(int a, int b) { const int r = a % b; return (r != 0 && ((r < 0) != (b < 0))) ? r + b : r; }
inline int floorDiv(int a, int b) { return (a - floorMod(a, b)) / b; }
double floorModReal(double a, double b);

}  // namespace Convert
