#pragma once
#include <QString>

// Signs and their rulers. Longitudes are degrees (decimal or DegMin: the sign boundaries at
// multiples of 30 are the same in both); signs are numbered 1 (Aries) .. 12 (Pisces); bodies
// are ephemeris body numbers (0 Sun .. 9 Pluto, 15 Chiron, 57 Proserpina, the chart's item 14 PROSER).
namespace calc {

// X with its fraction dropped (towards zero); ERangeError beyond the integer range.
int TruncToInt(double x);
// TruncToInt(longitude / 30 + 1): 0 gives 1, 359.99 gives 12 and 360 gives 13.
int SignNumber(double longitude);
// The sign of a longitude brought into 0..360 first (360.00 is 0° Aries).
int SignNumberWrapped(double longitude);

// The body that rules the sign of a longitude under a rulership system: "Class"/"0" rulers,
// "ClassF"/"1" detriments, "Modern"/"2" modern rulers, "ModernF"/"3" modern detriments,
// "zyq5"/"5" exaltations, "zyq6"/"6" falls. Any other code, or a sign outside 1..12, gives 0,
// except sign 13 under "Class", which reads as Aries.
int SignRuler(double longitude, const QString& code);

// The ephemeris library's name of a body (at most 20 characters); fills PlanetNameBuf.
QString PlanetName(int body);

// The name of the classical ruler of a house by its extent: the ruler of the cusp's sign for
// a house within one sign, else the ruler of the sign just before the sign of the next cusp;
// empty for a house over more than four signs.
QString HouseRulerName(double cusp, double nextCusp);

// The number (as decimal text) of the sign that stands for a house: its only sign, the sign
// that holds the larger part of a house over two signs (the later one on equal parts), or the
// sign that lies whole inside a larger house. The cusps are DegMin values as the chart lines
// hold them; the parts are compared in degrees.
QString HouseSignNumbers(double cusp, double nextCusp);

}  // namespace calc
