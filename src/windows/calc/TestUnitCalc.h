#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// The two calculations of the test form, without the window.
namespace TestUnitCalc {

// The years of the Chinese New Year: it is counted from the winter solstice of the year before.
constexpr int FirstYear = 2, LastYear = 9999;

// Sunrise (mode 1) or sunset (mode 2) through the ephemeris on the given day at the given
// hour of the day (universal time), at a place with its side (west and south negative):
// "<JD>   <hour of the event>    .<day>.<month>.<year>".
QString RiseSetText(int day, int month, int year, double hour, double longitude, double latitude, double height,
                    int mode);

// The names of the branches (12) and the stems (10) as the form shows them.
const QStringList& BranchNames();
const QStringList& StemNames();

struct NewYear {
    double date = 0;  // the Beijing day, a date value
    int branch = 0;   // 0..11
    int stem = 0;     // 0..9
    QString text;     // "10 февраля 2024 (Дракон [Chen]  Дерево Янь [Jia])"
};
NewYear ChineseNewYear(int year);

}  // namespace TestUnitCalc
