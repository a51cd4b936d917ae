/*
 * Reads the holiday file, parses its "[D.M] text" lines and dates them within one Chinese year.
 * MonthsOfYear numbers that year's months from successive Beijing new moons between two New Years,
 * and LunarDateToSolar looks a lunar day up in them. CalcTaoistHolidays applies both line by line
 * and collects parse failures instead of stopping, and SkippedLinesText turns those failures into
 * a message.
 */
#include "TaoistHolidays.h"

#include "DateValue.h"
#include "Errors.h"
#include "Folders.h"
#include "StringFn.h"
#include "TextFile.h"
#include "moon.h"

#include <cmath>

namespace TaoistHolidays {
namespace {

// Parses the trimmed text as an integer in low..high; otherwise it throws an EConvertError that
// quotes the text and names the range.
int number(const QString& text, int low, int high, const QString& what)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < low || v > high)
        throw EConvertError(QStringLiteral("%1 %2 не число от %3 до %4").arg(what, QuoteValue(text)).arg(low).arg(high));
    return v;
}

}  // namespace

QStringList LoadHolidayLines() { return TextFile::readNonEmptyLines(Folders::requireFile(FileName), kMaxFileBytes); }

HolidayLine ParseHolidayLine(const QString& line)
{
    const int open = line.indexOf(QLatin1Char('['));
    // Each marker is searched after the one before it, so the line needs '[' then '.' then ']'. A
    // missing marker leaves -1 through to close.
    const int dot = open < 0 ? -1 : line.indexOf(QLatin1Char('.'), open + 1);
    const int close = dot < 0 ? -1 : line.indexOf(QLatin1Char(']'), dot + 1);
    if (close < 0)
        throw EConvertError(QStringLiteral("нет пометки вида [день.месяц]"));
    HolidayLine h;
    h.day = number(line.mid(open + 1, dot - open - 1), 1, 30, QStringLiteral("день"));
    h.month = number(line.mid(dot + 1, close - dot - 1), 1, 12, QStringLiteral("месяц"));
    h.text = TrimLeftSpaces(line.mid(line.indexOf(QLatin1Char(']')) + 1));
    return h;
}

std::vector<LunarMonth> MonthsOfYear(double date)
{
    // Dropping the time of day lets a moment on New Year's day count in the new year.
    const double day = std::floor(date);
    int year = DateValue::decodeDate(date).year;
    double newYear = ChineseNewYearDate(year);
    // A date before this Gregorian year's New Year belongs to the Chinese year that began the year
    // before.
    if (day < newYear)
        newYear = ChineseNewYearDate(--year);
    const double nextYear = ChineseNewYearDate(year + 1);

    std::vector<LunarMonth> all;
    // The cap of 14 bounds the loop. Searching from the day after each new moon finds the
    // following one.
    for (double from = newYear; all.size() < 14;) {
        const double first = NextNewMoonBeijing(from);
        if (first >= nextYear)
            break;
        all.push_back({0, first, 0});
        from = first + 1;
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The month after the last is the next year's first.
        const double next = i + 1 < all.size() ? all[i + 1].firstDay : nextYear;
        // Each month lasts until the next one's first day, and the last month lasts until the next
        // New Year.
        all[i].days = static_cast<int>(next - all[i].firstDay);
    }
    // A year of thirteen months has one leap month, which takes no number of its own.
    std::vector<LunarMonth> months;
    // Under 13 months there is no leap month to find. The first month is never taken as leap, and
    // only the first flagged month is dropped, so the rest number consecutively from 1.
    bool leapFound = all.size() < 13;
    for (LunarMonth m : all) {
        if (!leapFound && m.firstDay != newYear && CalcChineseDate(m.firstDay).leapMonth) {
            leapFound = true;
            continue;
        }
        m.number = static_cast<int>(months.size()) + 1;
        months.push_back(m);
    }
    return months;
}

std::optional<double> LunarDateToSolar(const std::vector<LunarMonth>& months, int day, int month)
{
    for (const LunarMonth& m : months)
        if (m.number == month)
            return day >= 1 && day <= m.days ? std::optional<double>(m.firstDay + day - 1) : std::nullopt;
    return std::nullopt;
}

HolidayList CalcTaoistHolidays(const QStringList& fileLines, double date, const std::function<void(int, int)>& progress)
{
    HolidayList list;
    const std::vector<LunarMonth> months = MonthsOfYear(date);
    const int count = static_cast<int>(fileLines.size());
    for (int i = 0; i < count; ++i) {
        if (progress)
            progress(i, count);
        const QString& line = fileLines[i];
        if (line.trimmed().isEmpty())
            continue;
        HolidayLine h;
        try {
            h = ParseHolidayLine(line);
        } catch (const EConvertError& e) {
            // skipped counts every failure, but only the first kListedErrors get a text. Lines are
            // numbered from 1.
            if (list.skipped++ < kListedErrors)
                list.errors << QStringLiteral("строка %1 (%2): %3").arg(i + 1).arg(QuoteValue(line.trimmed()), e.message());
            continue;
        }
        const std::optional<double> d = LunarDateToSolar(months, h.day, h.month);
        // A holiday without a date keeps its text, with an empty date before the separator.
        list.lines << (d ? DateValue::formatDate(*d) : QString()) + QStringLiteral("  -  ") + h.text;
    }
    return list;
}

QString SkippedLinesText(const HolidayList& list, const QString& path)
{
    if (list.skipped == 0)
        return QString();
    QString text = QStringLiteral("В файле «%1» пропущены строки:\n").arg(path) + list.errors.join(QLatin1Char('\n'));
    // For 13 skipped lines, 10 are listed and then "3" more are counted.
    if (list.skipped > list.errors.size())
        text += QStringLiteral("\n… и ещё строк: %1").arg(list.skipped - list.errors.size());
    return text;
}

}  // namespace TaoistHolidays
