#pragma once
#include "astro_errors.h"

#include <vector>

// The Sun and the Moon: dates, nutation, positions, phases, seasons, rising and setting,
// and the Chinese calendar.
//
// Dates are linear dates: days counted continuously from 30 December 1899, 0h
// (Julian day - 2415018.5). From 15 October 1582 on they equal the program's date values;
// before the reform they count through the Julian calendar. All instants are universal
// time; no difference between dynamical and universal time is applied.
// Longitudes are positive to the west, latitudes positive to the north.

// ---------------------------------------------------------------- dates

constexpr double kJulianOffset = 2415018.5;
constexpr double kCalendarReform = 2299160.5;  // 15 October 1582 (Gregorian)
constexpr double kDate2000 = 36526.0;          // 1 January 2000
constexpr double kDate1999 = 36161.0;          // 1 January 1999

struct TCalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

double DateTimeToJulian(double date);
double JulianToDateTime(double jd);

// Julian day at 0h of a calendar date; EAstroConvertError "Invalid year", "Invalid month",
// "Invalid day".
double JulianCalToJD(int year, int month, int day);
double GregorianCalToJD(int year, int month, int day);
// A civil date: Julian calendar below the switch, Gregorian from it on. A date the reform
// skipped raises EAstroConvertError "Date invalid due to calendar change".
double CalendarToJulian(int year, int month, int day, double calendarSwitch = kCalendarReform);

// EAstroConvertError "Negative julian dates not supported" for jd < 0.
TCalendarDate JDToJulianCal(double jd);
TCalendarDate JDToGregorianCal(double jd);
TCalendarDate JulianToCalendar(double jd, double calendarSwitch = kCalendarReform);

double EncodeHistoricDate(int year, int month, int day);
TCalendarDate DecodeHistoricDate(double date);
// The program's date value (proleptic Gregorian) of the calendar day and time of day that
// the linear date names; from 15 October 1582 on the argument itself.
double HistoricToDateTime(double date);

// ---------------------------------------------------------------- positions

struct TSunMoonPosition {
    double longitude = 0.0;       // apparent ecliptic longitude, degrees
    double latitude = 0.0;        // ecliptic latitude, degrees
    double distance = 0.0;        // kilometres
    double rightAscension = 0.0;  // degrees, (-90, 270), not reduced
    double declination = 0.0;     // degrees
    double parallax = 0.0;        // horizontal parallax, degrees (TopocentricCorrection only)
};

struct TNutation {
    double longitude = 0.0;  // nutation in longitude, degrees
    double obliquity = 0.0;  // true obliquity of the ecliptic, degrees
};

TNutation CalcNutation(double date);
// Apparent sidereal time at Greenwich, degrees in [0, 360).
double SiderealTime(double date);
// Adds the nutation in longitude and fills right ascension and declination.
void EclipticToEquatorial(TSunMoonPosition& position, double date);

TSunMoonPosition CalcSunPosition(double date);
TSunMoonPosition CalcMoonPosition(double date);
double MoonDistance(double date);

// rho sin phi' and rho cos phi' of a place (latitude degrees, height metres).
struct TGeocentricPlace {
    double rhoSinPhi = 0.0;
    double rhoCosPhi = 0.0;
};
TGeocentricPlace GeocentricPlace(double latitude, double height);

// Parallax in right ascension and declination for a body of horizontal parallax
// `parallax` at hour angle `hourAngle` (degrees): corrects ra and dec in place.
void ApplyParallax(double& rightAscension, double& declination, double hourAngle,
                   double parallax, const TGeocentricPlace& place);

// Topocentric place of the Moon: corrects the right ascension, stores the parallax and the
// topocentric declination, and returns the declination.
double TopocentricCorrection(TSunMoonPosition& position, double date, double latitude,
                             double longitude, double height);

// ---------------------------------------------------------------- phases and seasons

enum TMoonPhase : int {
    mpNewMoon = 0,
    mpWaxingCrescent = 1,
    mpFirstQuarter = 2,
    mpWaxingGibbous = 3,
    mpFullMoon = 4,
    mpWaningGibbous = 5,
    mpLastQuarter = 6,
    mpWaningCrescent = 7
};

constexpr double kSynodicMonth = 29.530589;

// The last instant of the phase at or before the date; the first at or after it.
// E_OutOfAlgorithmRange "No TDateTime possible" for a value that is no phase.
double PrevMoonPhase(double date, TMoonPhase phase);
double NextMoonPhase(double date, TMoonPhase phase);
// The phase in the lunation chosen from the date; 0 for a value of 8 or more.
double PhaseDateNear(double date, TMoonPhase phase);
// Main phases 0, 2, 4, 6 (Meeus's true phases); E_OutOfAlgorithmRange "Invalid TMoonPhase".
double TruePhaseDate(double date, TMoonPhase phase);
// Phases 1, 3, 5, 7, by iteration on the Moon's age.
double IntermediatePhaseDate(double date, TMoonPhase phase);
// Days since the last new moon, from the elongation.
double MoonAge(double date);
// Degrees: about 180 at new moon, 0 at full moon, negative in the waning half.
double CalcPhaseAngle(double date);
// b - a reduced to (-180, 180].
double AngleDiff(double a, double b);
// The instant at which the Sun's apparent longitude is k * 15 degrees (k 0..23) in the year.
double SunLongitudeDate(int year, int k);
// 0: December solstice, 1: March equinox, 2: June solstice, 3: September equinox; else 0.
double SeasonStartDate(int year, int season);

// ---------------------------------------------------------------- rising and setting

// The positions of the day before, the day and the day after, and the place.
struct TRiseSetData {
    double theta0 = 0.0;  // apparent sidereal time at 0h of the day, degrees
    double ra[3] = {};    // right ascensions, degrees
    double dec[3] = {};   // declinations, degrees
    double latitude = 0.0;
    double longitude = 0.0;  // west positive
    double h0 = 0.0;         // altitude of the event, degrees
};

struct TRiseSetFractions {
    double transit = 0.0;
    double rising = 0.0;
    double setting = 0.0;
};

double Interpolate3(double y1, double y2, double y3, double n);
// Correction of one day fraction; which: 0 transit, 1 rising, 2 setting.
double RiseSetCorrection(double m, int which, const TRiseSetData& data);
// Day fractions of transit, rising and setting after one correction each.
// E_NoRiseSet "No rises or sets calculable" when the body does not reach h0.
TRiseSetFractions RiseSetFractions(const TRiseSetData& data);

// kind: 0 rising, 1 setting, 2 transit, 3..5 morning twilight (-6, -12, -18 degrees),
// 6..8 evening twilight; 9 and above give 0. Universal time of the day's event.
// The Sun: the three-day interpolation with one correction step (h0 -0.8333 for rising and
// setting). The Moon: its upper limb on the horizon with 34' of refraction, from geocentric
// positions with h0 = 0.7275 * parallax - 34' (the parallax of the event's own instant);
// the event is bracketed within the day and corrected until it moves less than a second.
// A Moon that does not rise (set, transit) on that day raises E_NoRiseSet.
double CalcRiseSetTime(double day, double latitude, double longitude, bool isSun, int kind);
double CalcSunrise(double day, double latitude, double longitude);
double CalcSunset(double day, double latitude, double longitude);
double CalcMoonrise(double day, double latitude, double longitude);
// Every moonrise from `from` up to `to` (universal time), in order, whatever the day: at high
// latitudes the Moon may rise twice in one day, or not at all for days. The Moon's altitude
// is the one CalcMoonrise uses, sampled every quarter hour; a Moon that rises and sets again
// within a quarter hour may be missed.
std::vector<double> CalcMoonrises(double from, double to, double latitude, double longitude);
// Where the Moon stands from `from` up to `to` (universal time) against the altitude of its
// rising, at the quarter-hour samples CalcMoonrises takes (and at both ends): 1 above it all
// the time, -1 below it all the time, 0 when it crosses it.
int MoonHorizonSide(double from, double to, double latitude, double longitude);

// ---------------------------------------------------------------- Chinese calendar

struct TChineseCalendarDate {
    int cycle = 0;
    int yearInCycle = 0;
    int year = 0;
    int month = 0;
    bool leapMonth = false;
    bool leapYear = false;
    int day = 0;
    unsigned char yearBranch = 0, yearStem = 0;
    unsigned char dayBranch = 0, dayStem = 0;
    unsigned char monthBranch = 0, monthStem = 0;
};

double UtToBeijing(double date);
double BeijingToUt(double date);
int MajorTermIndex(int month);
double NextMajorTerm(double date);
double PrevMajorTerm(double date);
double PrevNewMoonBeijing(double day);
double NextNewMoonBeijing(double day);
double NextMajorTermBeijing(double day);
double PrevMajorTermBeijing(double day);
bool NoMajorTermInMonth(double monthStart);
bool AnyNoMajorTerm(double from, double monthStart);

TChineseCalendarDate CalcChineseDate(double date);
// The Beijing day of the Chinese new year in the Gregorian year.
double ChineseNewYearDate(int year);
