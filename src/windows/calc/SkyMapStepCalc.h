#pragma once
#include <QString>
#include <QStringList>

// The arithmetic of the chart window's stepping tabs: moving a moment by minutes to years,
// the arcs of profections and primary directions, and the direction values the window keeps.
// Moments are date values in universal time.
namespace SkyMapStep {

enum Unit { Minutes = 0, Hours = 1, Days = 2, Months = 3, Years = 4 };

// T moved by `amount` units (negative: back). Months and years keep the time of day and clamp
// the day to the length of the new month (31 March back one month is 28 or 29 February).
// The result is rounded to the millisecond. Throws EConvertError outside the years 1..9999.
double StepMoment(double t, int unit, double amount);

// Profections: with the age date (the day count nowDirect - myDate read as a date) of year
// 1900 + Y, month M + 1 and day D, the arc (Y mod 12)*30 + M*30/12 + D*30/365.25 degrees.
double ProfectionArc(double nowDirect, double myDate);

// Primary directions, a degree a year of life: Y whole years since birth at the last
// birthday, D the days since it counting its day, A = Y + (D + sumGradus) / 365.25. The
// last birthday is this year's or, while that is still ahead, last year's, so the arc grows
// without a drop; a 29 February birthday falls on 28 February in common years.
double PrimaryArc(double natalMoment, double now, double sumGradus);

// The day number of the secondary-direction label: max(0, whole days of date1TwoDirect -
// whole days of myDate + 1).
int SecondaryDayNumber(double date1TwoDirect, double myDate);

// The direction values of the chart window for a natal moment and the present moment.
struct DirectionValues {
    double myDate = 0, nowDirect = 0, sumGradusDirect = 0, countYear = 0, date1TwoDirect = 0;
};
DirectionValues DirectionValuesFor(double natalMoment, double now);

// An arc as the labels show it: rounded half away from zero to 4 decimals, at most 15
// significant digits, decimal comma (56.89799 gives "56,898").
QString ArcText(double arc);

// Chart lines turned by an arc in degrees, as a directed ring draws them: each position
// (its D.M value, to the minute) moved by the arc within 0..360 degrees, its glyph position
// written anew and a retrograde mark kept. A line without a position stays as it is.
QStringList TurnedChartLines(const QStringList& lines, double arc);

// "dd.MM.yyyy hh:mm:ss" of a moment.
QString FormatMoment(double t);

}  // namespace SkyMapStep
