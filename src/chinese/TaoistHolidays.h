#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class TStrList;

// Taoist holidays: given by lunar day and month in "holiday.ini", dated in the Chinese year in
// which a date lies, from the Chinese New Year, the new moons after it and, within a month, a
// count of moonrises at a place.
namespace TaoistHolidays {

inline const QString FileName = QStringLiteral("holiday.ini");
// A list of holidays, one a line: a few hundred lines at most (there are 360 lunar days).
constexpr qint64 kMaxFileBytes = 64 * 1024;

// The lines of "holiday.ini" (user folder first, then the data folder). Throws EFileError naming
// the file when it is missing, is no regular file, or is larger than kMaxFileBytes.
QStringList LoadHolidayLines();

struct HolidayLine {
    int day = 0;    // lunar day 1..30
    int month = 0;  // lunar month 1..12
    QString text;
};
// One line "[D.M] text"; EConvertError for a line of another shape or out of range.
HolidayLine ParseHolidayLine(const QString& line);

struct Place {
    double longitudeWest = 0;  // degrees, west positive
    double latitude = 0;       // degrees, north positive
    int zoneHours = 0;         // the zone of the moonrise count
    int zoneMinutes = 0;
};

// The place of a natal data file for the moonrise count, with the window's zone.
Place NatalHolidayPlace(const TStrList& natal, int zoneHours, int zoneMinutes);

// A month of the Chinese year: the Beijing day of its new moon and the instant (universal time).
struct LunarMonth {
    int number = 0;  // 1..12; leap months are not listed
    double firstDay = 0;
    double newMoon = 0;
};
// The twelve months of the Chinese year in which the date lies (leap months skipped).
std::vector<LunarMonth> MonthsOfYear(double date);

// The civil date (a whole date value) of a lunar day; none when the month is not in the list or
// no tried day matches. Passes on E_NoRiseSet from the moonrise count.
std::optional<double> LunarDateToSolar(const std::vector<LunarMonth>& months, int day, int month, const Place& place);

struct HolidayList {
    QStringList lines;   // "dd.MM.yyyy  -  text", in the order of the file
    QStringList errors;  // the first kListedErrors lines that were skipped, with the reason
    int skipped = 0;     // all lines skipped
};
constexpr int kListedErrors = 10;
// Lists the holidays of the file's lines; `progress` (when set) is told the index of each line.
// Each lunar day and month is dated once, however many lines name it.
HolidayList CalcTaoistHolidays(const QStringList& fileLines, double date, const Place& place,
                               const std::function<void(int index, int count)>& progress = {});
// The message on the skipped lines of the file at path: the lines listed, then how many more
// there are. Empty when none was skipped.
QString SkippedLinesText(const HolidayList& list, const QString& path);

}  // namespace TaoistHolidays
