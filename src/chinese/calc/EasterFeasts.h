#pragma once
#include <QString>
#include <QStringList>

// Orthodox Easter with the movable feasts around it, in the new style (Gregorian dates) or the
// old style (Julian dates), and Western Easter.
namespace EasterFeasts {

enum Kind { OrthodoxNewStyle = 0, OrthodoxOldStyle = 1, Western = 2 };

// Julian day (at 0h) of Orthodox Easter Sunday of a year, by Gauss's rule in the Julian calendar.
double OrthodoxEasterJD(int year);

struct Feast {
    QString label;
    int offsetDays;  // from Easter Sunday
};
// The seven feasts in the order they are listed.
const Feast* FeastTable(int& count);

// "dd.MM.yyyy" of a Julian day at 0h, in the Gregorian or the Julian calendar.
QString GregorianDateText(double jd);
QString JulianDateText(double jd);

// The lines of the Easter page for a year (1..9999).
QStringList EasterLines(int year, Kind kind);

}  // namespace EasterFeasts
