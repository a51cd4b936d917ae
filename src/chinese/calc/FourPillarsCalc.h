#pragma once
#include <QString>
#include <QStringList>
#include <array>

class TStrList;

// The Four Pillars of a moment: the year, month, day and hour pillars (a heavenly stem over an
// earthly branch each), the hidden stems of the four branches, the ten-year luck pillars and
// the symbolic stars. One computation serves the entered moment and the natal one.
namespace FourPillars {

// The years the window computes: the season and the Tao clock take the equinoxes and
// solstices of the year before, which the event calendar finds from 1 January 100 on, and the
// Taoist holidays the Chinese New Year of the year after.
constexpr int FirstYear = 101, LastYear = 9998;

// Stem indexes run 0..10 (0 and 10 both Gui), branch indexes 0..13 (0 and 12 the Pig,
// 1 and 13 the Rat).
QString StemName(int index);
QString StemPicture(int index);    // "ms1".."ms10"
QString BranchName(int index);
QString BranchPicture(int index);  // "mv1".."mv12"

struct PillarInput {
    int year = 2000, month = 1, day = 1;  // local clock date
    int hour = 0, minute = 0;             // local clock time
    double longitudeEast = 0;             // degrees, -180..180 (west negative)
    double zoneHours = 0;                 // offset east of Greenwich in hours
    int sexSign = 1;                      // +1 man, -1 woman
};

enum Pillar { YearPillar = 0, MonthPillar, DayPillar, HourPillar };

struct Stars {
    QString general, arts, travelHorse, robbery, death, loveFlower;
    std::array<QString, 2> loneliness;
    QString moneyKeeper;
    std::array<QString, 3> threeSpikes;
};

struct PillarResult {
    // Time and Sun.
    double solarHour = 0;    // local solar hour, may lie outside 0..24
    double jdSolar = 0;      // Julian day at local solar time
    double jdUniversal = 0;  // Julian day of the moment in universal time
    double sunLongitude = 0;  // degrees, at the universal time of the moment
    int hourSlot = 0;        // 0..12

    // Indexes into the stem and branch tables, by Pillar.
    std::array<int, 4> stem{};
    std::array<int, 4> branch{};
    std::array<QString, 4> stemText, branchText, stemPicture, branchPicture;
    // Up to three hidden stems of each branch (empty texts where there are fewer).
    std::array<std::array<QString, 3>, 4> hidden;

    // Luck pillars.
    int direction = 1;           // +1 forward, -1 backward
    int startAgeHundredths = 0;  // age of the first luck pillar in hundredths of a year
    std::array<int, 8> luckStem{};
    std::array<int, 8> luckBranch{};
    std::array<QString, 8> luckAge, luckStemText, luckBranchText;

    Stars stars;
};

// Julian day at 0h of a date, Julian calendar up to 1585 and Gregorian from 1586 on.
double DayNumberAtMidnight(int year, int month, int day);
// The Sun's longitude (degrees, 0..360) at a Julian day, by the short series.
double SunLongitude(double jd);

// The 30-degree sector of a solar longitude counted from 315 (0 the Tiger month .. 11 the Ox).
int MonthSector(double sunLongitude);
// The age of the first luck pillar in hundredths of a year: three degrees from the Sun to the
// edge of its sector count as a year, forward to the sector's end or backward to its start.
int StartAgeHundredths(double sunLongitude, int direction);

PillarResult CalcFourPillars(const PillarInput& input);

// The natal moment of a natal data file as the local moment in the natal zone at the birth
// place: lines 0..4 in universal time, the zone of lines 20 and 21 (a short file without them:
// the zone of line 12 and 0 minutes), the longitude of lines 6, 7 and 14. Seconds are dropped.
// ERangeError or EConvertError for a bad line.
PillarInput NatalPillarInput(const TStrList& natal, int sexSign);

// An age in hundredths as shown: at most two decimals, a decimal comma ("3,33", "10", "6,6").
QString FormatAge(int hundredths);

}  // namespace FourPillars
