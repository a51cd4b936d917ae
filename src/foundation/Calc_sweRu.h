#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The one set of chart-state globals, the constant tables and the Swiss Ephemeris calls.
// Every chart computation writes the moment, place and zone it was given here; nothing
// restores them.

// Chart switches (read by ReadChartSwitch right before each use).
extern int ZodiacIndex;      // 0 tropical, 1 sidereal
extern int AyanamsaIndex;    // 0 Lahiri, 1 Fagan-Bradley, 2 Raman, 3 Krishnamurti
extern int WheelDirection;   // 0 clockwise, 1 counter-clockwise
extern int AspectColorMode;  // 0 classic, 1 system

// Chart moment (universal time) and what is derived from it.
extern std::uint16_t ChartDay, ChartMonth, ChartYear, ChartHour, ChartMinute, ChartSecond;
extern double ChartHourDecimal, ChartJD, ChartDeltaT;

// Place: a negative degree value means west or south.
extern int ChartLonDeg, ChartLonMin, ChartLonSec, ChartLatDeg, ChartLatMin, ChartLatSec;
extern double ZoneHours, ZoneMinutes;
extern std::uint16_t TimeScaleIndex, LonDir, LatDir, HouseSystemIndex, ChartLine18;

// Results and buffers of the ephemeris calls.
extern int EpheFlags;
extern int SweCalcResult;
extern std::array<double, 6> BodyCoords;
extern std::array<double, 37> HouseCusps;  // 1..12 of the last house set (see Swe::HouseResult)
extern std::array<double, 10> AscMc;
extern std::array<double, 3> GeoPos;
extern QString SweErrorText;
extern QString PlanetNameBuf;
extern double ScratchValue;
extern QString ScratchText;

// Constant tables.
extern const QString HouseSystemLetters;            // "PKORCEVXHTMBGUW"
extern const std::array<QString, 15> HouseSystemNames;  // as the data-entry list shows them
extern const std::array<QString, 12> SignGlyphs;    // " A " .. " L "
extern const std::array<QString, 12> SignNamesRu;
extern const std::array<int, 12> SignLengths;
extern const std::array<QString, 15> BodyNamesEn;
// The Russian names of the chart items 0..14, as the body table of the settings window
// ("Aspect.dbf") names them, and their genitive forms: every text for the user that names a
// body takes its name from here, never from the library.
extern const std::array<QString, 15> BodyNamesRu;
extern const std::array<QString, 15> BodyNamesRuGenitive;

// Ephemeris flag values.
enum : int {
    SEFLG_JPLEPH_ = 1, SEFLG_SWIEPH_ = 2, SEFLG_MOSEPH_ = 4, SEFLG_HELCTR_ = 8, SEFLG_TRUEPOS_ = 16,
    SEFLG_SPEED_ = 256, SEFLG_EQUATORIAL_ = 2048, SEFLG_XYZ_ = 4096, SEFLG_RADIANS_ = 8192,
    SEFLG_SIDEREAL_ = 65536
};

// Library body numbers that the code names.
enum : int { SE_SUN_ = 0, SE_CHIRON_ = 15, SE_WHITE_MOON_ = 56, SE_PROSERPINA_ = 57 };

// Library body numbers of the chart items 0..14 (Proserpina is the library's body 57).
extern const std::array<int, 15> ChartBodyNumbers;

// The house-system letter of an index 0..14; throws ERangeError outside.
QChar HouseLetterOf(int houseSystemIndex);
// The index of a house-system name of the data-entry list; -1 when unknown.
int HouseSystemIndexOfName(const QString& name);
// The name of a house-system letter as the data-entry list shows it ("Placidus"); the
// library's own fallback 'O' where it was not asked for is named «Порфирий».
QString HouseSystemNameOfLetter(QChar letter);
// The name of the library's fallback system, where the one asked has no solution.
extern const QString FallbackHouseSystemName;  // «Порфирий»

// Position of a longitude, rounded to the minute: degrees in the sign right-aligned in 3
// characters, the sign's glyph string and the minutes as 2 digits (" 12 A 30" style).
QString FormatGlyphPosition(double lon);
// Five blanks, degrees in 3 characters, "°", minutes, "'", ten blanks, the Russian sign name.
QString FormatSignPosition(double lon);

// Switch n = 1..4 from "zyq3astro.ini" (see Zyqini). Throws EConvertError for a value that
// passes IsNumeric but is no integer.
int ReadChartSwitch(int n);

// Checked calls of the Swiss Ephemeris: every call into the library goes through here. Every
// call's return code is checked, failures are told in Russian, and the library converts its
// numbers by the C locale whatever the session's locale (CNumericLocale).
namespace Swe {

// Sets the library's path to the data folder, then /usr/share/libswe/ephe.
void SetEphePath();
double JulDay(int year, int month, int day, double hour);  // Gregorian
void RevJul(double jd, int& year, int& month, int& day, double& hour);
double DeltaT(double jd);
// Sidereal mode of an ayanamsa index 0..3 (1, 0, 3, 5); any other index sets none.
// Returns whether a mode was set.
bool SetSidMode(int ayanamsaIndex);

struct BodyResult {
    bool ok = false;
    std::array<double, 6> coords{};  // longitude, latitude, distance and their speeds
    int flagsReturned = 0;
    // Asked from the files but the date lies outside them (or they are missing): computed by
    // the library's built-in theory (ok), or not at all (!ok).
    // Decided from the flags the library returns and the years the files cover.
    bool outsideFiles = false;
    // Russian text when !ok, naming neither a file nor the library's text: the years the files
    // cover for a date outside them, the years a body is computed for (Chiron), or that the
    // body's own data (a fictitious body's orbital elements) could not be read.
    QString error;
};
// swe_calc_ut; fills BodyCoords, SweCalcResult and SweErrorText too.
BodyResult CalcUt(double jdUt, int body, int flags);

// The years the planet and Moon files of the ephemeris folders cover, in Russian
// («с 5401 г. до н. э. по 5399 г.»); the run of files around the present era, else the
// longest run; empty when there are none.
QString EphemerisYearsText();

struct HouseResult {
    bool ok = false;          // false when the library fell back to another system
    QChar systemUsed;         // the system the cusps are in
    // Cusps 1..12 in zodiacal order. For the Gauquelin sectors these are the twelve houses of
    // every third sector boundary (sectors 1, 34, 31, ..., 4), the library's 36 sectors running
    // backwards through the zodiac; the rest of the array is 0.
    std::array<double, 37> cusps{};
    std::array<double, 10> ascmc{};
    QString warning;          // Russian text when the system differs from the one asked
};
// swe_houses_ex; fills HouseCusps and AscMc too (the cusps as in HouseResult). Latitude and
// longitude in decimal degrees, north and east positive.
HouseResult HousesEx(double jdUt, int flags, double lat, double lon, QChar houseLetter);

// swe_azalt: azimuth, true altitude and apparent altitude in degrees of an equatorial position
// (right ascension, declination, distance) seen from a place (east and north positive, height
// in metres); pressure and temperature left to the library.
std::array<double, 3> EquatorialToHorizontal(double jdUt, double lon, double lat, double height,
                                             const std::array<double, 3>& equatorial);

enum class RiseOrSet { Rise, Set };
struct RiseResult {
    bool ok = false;    // jdUt holds the event
    bool none = false;  // the body neither rises nor sets that day
    double jdUt = 0;
    QString error;      // Russian text when the library fails (as BodyResult::error)
};
// swe_rise_trans: the next rise or set of a body after jdUt at a place (east and north
// positive, height in metres), pressure and temperature left to the library.
RiseResult RiseTrans(double jdUt, int body, int flags, RiseOrSet event, double lon, double lat, double height);

QString PlanetName(int body);  // fills PlanetNameBuf
// The Russian name of a library body number, in the nominative («Хирон») or the genitive
// («Хирона»); a body that is no chart item is named by its number («тело 99999»).
QString BodyNameRu(int body);
QString BodyNameRuGenitive(int body);
double DifDeg2n(double a, double b);

}  // namespace Swe
