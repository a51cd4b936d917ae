#pragma once
#include <QString>
#include <QStringList>

// The 24 solar terms of a date without any solar longitude: each quarter of the year between
// an equinox and a solstice is cut into six terms of equal length in whole days. Term 1 begins
// at the December solstice, 7 at the March equinox, 13 at the June solstice, 19 at the
// September equinox.
namespace SolarTerms {

// The equinoxes and solstices of a year as local date values in a zone (hours east), and the
// December solstice of the year before.
struct SeasonYear {
    double previousWinter = 0;  // December solstice of the year before
    double spring = 0, summer = 0, autumn = 0, winter = 0;
};
SeasonYear SeasonEvents(int year, double zoneHours);

struct Term {
    int number = 0;  // 1..24, 0 when the date lies outside the year's quarters
    int angle = 0;   // whole degrees on the season dial: 90 at the December solstice, 180 in March
};

// The term of a date (at midnight) within the quarters of one year.
Term TermInYear(double date, const SeasonYear& year);
// The term of a date in the zone of Beijing; a date after the December solstice belongs to the
// cycle that this solstice opens.
Term CalcSeasonTerm(double date);

// The inner boundary k (0..6) of a quarter that starts at `start` and lasts `days` whole days.
double TermBoundary(double start, int days, int k);

// The text between the markers "[n]" and "[n + 1]"; empty when either is missing.
QString SectionText(const QString& fileText, int n);
// The lines of a term's text as the season page shows them: the rest of the marker's line
// dropped and the title in capitals.
QStringList SeasonPageLines(const QString& fileText, int term);

inline const QString SeasonFileName = QStringLiteral("season.txt");
// The page of a term from "season.txt" (user folder first, then the data folder), as
// SeasonPageLines gives it. Throws EFileError naming the file when it is missing or empty or
// has no section for the term.
QStringList SeasonPage(int term);

}  // namespace SolarTerms
