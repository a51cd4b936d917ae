#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// Taoist holidays: given by lunar day and month in "holiday.ini", dated in the Chinese year in
// which a date lies: day D of a month is the month's first day + D - 1, the months beginning
// on the Beijing days of the new moons from the Chinese New Year on.
namespace TaoistHolidays {

inline const QString FileName = QStringLiteral("holiday.ini");
// A list of holidays, one a line: a few hundred lines at most (there are 360 lunar days).
constexpr qint64 kMaxFileBytes = 64 * 1024;

// The lines of "holiday.ini" (user folder first, then the data folder). Throws EFileError naming
// the file when it is missing, is no regular file, is larger than kMaxFileBytes, or holds no
// line but blanks.
QStringList LoadHolidayLines();

struct HolidayLine {
    int day = 0;    // lunar day 1..30
    int month = 0;  // lunar month 1..12
    QString text;
};
// One line "[D.M] text"; EConvertError for a line of another shape or out of range.
HolidayLine ParseHolidayLine(const QString& line);

// A month of the Chinese year: the Beijing day of its new moon.
struct LunarMonth {
    int number = 0;  // 1..12; leap months are not listed
    double firstDay = 0;
    int days = 0;  // 29 or 30: up to the next month's first day (a leap month's included)
};
// The twelve months of the Chinese year in which the date lies (leap months skipped).
std::vector<LunarMonth> MonthsOfYear(double date);

// The civil date (a whole date value) of a lunar day: the month's first day + day - 1; none when
// the month is not in the list or has no such day (day 30 of a month of 29 days).
std::optional<double> LunarDateToSolar(const std::vector<LunarMonth>& months, int day, int month);

struct HolidayList {
    QStringList lines;   // "dd.MM.yyyy  -  text", in the order of the file
    QStringList errors;  // the first kListedErrors lines that were skipped, with the reason
    int skipped = 0;     // all lines skipped
};
constexpr int kListedErrors = 10;
// Lists the holidays of the file's lines; `progress` (when set) is told the index of each line.
HolidayList CalcTaoistHolidays(const QStringList& fileLines, double date,
                               const std::function<void(int index, int count)>& progress = {});
// The message on the skipped lines of the file at path: the lines listed, then how many more
// there are. Empty when none was skipped.
QString SkippedLinesText(const HolidayList& list, const QString& path);

}  // namespace TaoistHolidays
