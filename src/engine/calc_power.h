#pragma once
#include <QString>
#include <vector>

class TStrList;

// Judging the bodies of the natal chart last computed (RadixPlanetList with the cusps of
// RadixHouseList): the aspect markers of the aspect texts and the strength score of a body.
// Bodies are addressed by their item number (0 Sun .. 9 Pluto, 10..14 the further points),
// never by their row, so hiding a body changes nothing for the others. Positions are the
// DegMin numbers after the "|" of the chart lines, brought into 0..360 (360.00 is 0° Aries).
namespace calc {

inline const QString PowerTableName = QStringLiteral("PowerInZodiac.ini");
inline const QString PowerTableKey = QStringLiteral("DoWmesT");

// One item of a chart list: its number, its DegMin position in [0, 360) and its line. A line
// whose position is no number repeats the position before it (0 at the start).
struct ChartPoint {
    int item = -1;
    double position = 0;
    QString line;
};
std::vector<ChartPoint> ReadChartPoints(const TStrList& lines);
// The DegMin positions of the 12 cusp lines; ERangeError when the list has fewer than 12.
std::vector<double> ReadCuspPositions(const TStrList& houseLines);
// Whether DegMin position p lies in the house from cusp u to cusp v (a house with u > v holds
// 0° Aries); a body on a cusp belongs to the house that begins there.
bool InHouse(double u, double v, double p);
// The house 1..12 of DegMin position p among 12 cusps; 0 when none holds it.
int HouseOfPosition(const std::vector<double>& cusps, double p);

// |swe_difdeg2n(a, b)|: 0..180.
double AngleDistance(double a, double b);

// The aspect markers of an item to every other item of the list: for each pair within the
// orbs, three blanks and "[item.other.class.1]", class 0 conjunction, 1 semi-sextile, sextile
// or trine, 2 semi-square, square or opposition. Empty for an item not in the list.
QString AspectCodes(int item);

// The strength of a body in a sign: the dignity score of the table "PowerInZodiac.ini"
// (bodies 0..9; the further bodies have none and score 0 there) plus the house, motion,
// solar-phase, aspect and gender scores. Throws EFileError for a missing table, EConvertError
// for a bad table field, EListError for an item not in the list.
double PlanetPower(int item, int sign);
int DignityScore(int item, int sign);
int GenderScore(int item, int sign);
int HouseScore(int item);
int MotionScore(int item);
int SolarPhaseScore(int item);
int AspectScore(int item);
// The house of an item as decimal text, empty when no house holds it.
QString PlanetHouse(int item);

// The dignity table unscrambled: its ten lines (bodies 0..9).
QStringList ReadPowerTable();

}  // namespace calc
