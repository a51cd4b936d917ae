#pragma once
#include <QString>

// e^(y * ln |x|): formed through the exponential, so Power(10, 2) need not be exactly 100.
double Power(double x, double y);
// Rounded to n decimals, half away from zero, with the power formed by Power().
double RoundTo(double x, int n);
// Rounded to n (0..5) decimals with ties to the even integer, exact power of ten.
double RoundN(double x, int n);

// The string scrambler: hex pairs chained through a running value and mixed with a key
// (an empty key stands for "pelko"). Unscrambling a text without pairs or with a pair that is
// not hexadecimal throws EConvertError.
QString ScrambleText(const QString& text, const QString& key, int seed, bool encode);

// The program's version items 0..11 (signature, the four version numbers, translation and
// the version strings); throws EListError outside 0..11.
QString GetExeVersionInfo(int index);
