#pragma once
#include "Calc_sweRu.h"
#include "Errors.h"

#include <QChar>
#include <QString>
#include <QStringList>

// A body the ephemeris cannot compute (its data file is missing, the date outside its range).
class EEphemerisError : public EOrbiscaError {
public:
    explicit EEphemerisError(const QString& text, bool outsideFiles = false)
        : EOrbiscaError(text), m_outsideFiles(outsideFiles) {}
    // The date lies outside the ephemeris files (or they are missing).
    bool outsideFiles() const { return m_outsideFiles; }

private:
    bool m_outsideFiles;
};

// What a chart computation has to report (a body left out, houses computed in another system
// than the one asked for) goes to the list its caller hands in, each text once; a null list
// drops it.
void AddChartReport(QStringList* reports, const QString& text);

// The ephemeris wrappers of the chart engine and the angle arithmetic of the Arabic points.
// Place arguments are degrees and minutes; the minutes take the sign of the degrees.

// The flag sum of a mode code ("STrop", "SSid", "Def", ...); any unknown text gives "Def".
int EpheFlagsOf(const QString& modeCode);
// The mode code of a zodiac switch value (0 "STrop", 1 "SSid", ...; empty for others).
QString ModeCodeOfZodiac(int zodiacIndex);

// The index of the Ascendant among the angles (AscMc[0]).
enum : int { AscendantIndex = 13 };

// Cusp Index (1..12) or angle Index (13.. : AscMc[Index - 13]) of the house set at JD.
// Sets EpheFlags. Throws ERangeError for an Index outside 1..22. Where the system has no
// solution (Placidus at polar latitudes) the library's Porphyry cusps are used and reported.
double CalcHouseCusp(double jd, QChar houseLetter, const QString& modeCode, int index, double lonDeg,
                     double lonMin, double latDeg, double latMin, QStringList* reports = nullptr);
// The same with the place in decimal degrees (east and north positive).
double CalcHouseCuspAt(double jd, QChar houseLetter, const QString& modeCode, int index, double lon, double lat,
                       QStringList* reports = nullptr);
// The whole house set of one computation (cusps 1..12, then the angles), as CalcHouseCuspAt
// takes its values from it.
Swe::HouseResult CalcHouseSetAt(double jd, QChar houseLetter, const QString& modeCode, double lon, double lat,
                                QStringList* reports = nullptr);

// Coordinate Index (1..6: longitude, latitude, distance and their speeds) of a body at JD;
// any other Index gives the longitude. Sets EpheFlags, BodyCoords and SweCalcResult.
// Throws EEphemerisError when the library cannot compute the body. *outsideFiles, when
// given, is set when the files do not reach the date and the library's built-in theory
// gave the value.
double CalcBody(double jd, int body, const QString& modeCode, int index, QChar houseLetter,
                bool* outsideFiles = nullptr);
// The body's daily speed in longitude by the "Def" flags (the built-in theory); where that
// theory does not reach the date, from the files.
double CalcBodySpeed(double jd, int body, QChar houseLetter);

// The one text for a chart whose date the ephemeris files do not cover: the years they
// cover and what the chart shows instead. The same for every moment that gives the same
// picture, so that stepping does not tell it again.
QString OutsideFilesReport(double jd, const QString& modeCode);

// The house (1..12) of a body; a body exactly on a cusp belongs to the house before it.
int HousePosition(double jd, int body, QChar houseLetter, const QString& modeCode, double lonDeg, double lonMin,
                  double latDeg, double latMin, QStringList* reports = nullptr);
int HousePositionAt(double jd, int body, QChar houseLetter, const QString& modeCode, double lon, double lat,
                    QStringList* reports = nullptr);
// The body's true altitude in degrees (no refraction) above the horizon of the place at JD;
// throws EEphemerisError when the library cannot compute the body.
double BodyAltitudeAt(double jd, int body, double lon, double lat);
// 1 when the body stands above the horizon (its true altitude above 0), else 0. The same
// answer in every house system: the house letter and mode code do not enter into it (house
// positions of some systems do not follow the horizon).
int IsAboveHorizon(double jd, int body, QChar houseLetter, const QString& modeCode, double lonDeg, double lonMin,
                   double latDeg, double latMin, QStringList* reports = nullptr);
int IsAboveHorizonAt(double jd, int body, double lon, double lat);

// A + B - C on the circle.
double ArcSum(double a, double b, double c);
// X brought into [0, Modulus); a Modulus of 0 or less leaves X as it is.
double NormalizeAngle(double x, double modulus);
// To - From, plus 360 when negative, minus 360 when above 360.
double AngleFrom(double from, double to);
