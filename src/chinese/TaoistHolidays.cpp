#include "TaoistHolidays.h"

#include "ChartData.h"
#include "DateValue.h"
#include "Errors.h"
#include "Folders.h"
#include "StringFn.h"
#include "TextFile.h"
#include "astro_errors.h"
#include "calc_calendar.h"
#include "moon.h"

#include <QHash>
#include <cmath>

namespace TaoistHolidays {
namespace {

int number(const QString& text, int low, int high, const QString& what)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < low || v > high)
        throw EConvertError(QStringLiteral("%1 %2 не число от %3 до %4").arg(what, QuoteValue(text)).arg(low).arg(high));
    return v;
}

double beijingDay(double utInstant) { return std::floor(UtToBeijing(utInstant)); }

}  // namespace

QStringList LoadHolidayLines() { return TextFile::readLines(Folders::requireFile(FileName), kMaxFileBytes); }

HolidayLine ParseHolidayLine(const QString& line)
{
    const int open = line.indexOf(QLatin1Char('['));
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

Place NatalHolidayPlace(const TStrList& natal, int zoneHours, int zoneMinutes)
{
    const ChartDataFile::Place p = ChartDataFile::readPlace(natal);
    auto round4 = [](double x) { return std::nearbyint(x * 10000.0) / 10000.0; };
    const double lon = p.lonDeg + p.lonMin / 60.0 + p.lonSec / 3600.0;
    const double lat = p.latDeg + p.latMin / 60.0 + p.latSec / 3600.0;
    return {round4(p.west ? lon : -lon), round4(p.south ? -lat : lat), zoneHours, zoneMinutes};
}

std::vector<LunarMonth> MonthsOfYear(double date)
{
    const double day = std::floor(date);
    int year = DateValue::decodeDate(date).year;
    double newYear = ChineseNewYearDate(year);
    if (day < newYear)
        newYear = ChineseNewYearDate(--year);
    const double nextYear = ChineseNewYearDate(year + 1);

    std::vector<LunarMonth> all;
    for (double from = newYear; all.size() < 14;) {
        const double nm = NextMoonPhase(BeijingToUt(from), mpNewMoon);
        const double first = beijingDay(nm);
        if (first >= nextYear)
            break;
        all.push_back({0, first, nm});
        from = first + 1;
    }
    // A year of thirteen months has one leap month, which takes no number of its own.
    std::vector<LunarMonth> months;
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

std::optional<double> LunarDateToSolar(const std::vector<LunarMonth>& months, int day, int month, const Place& place)
{
    for (const LunarMonth& m : months) {
        if (m.number != month)
            continue;
        if (day == 1)
            return m.firstDay;
        if (day == 29)
            return m.firstDay + 28;
        const double local = m.newMoon + (place.zoneHours + place.zoneMinutes / 60.0) / 24.0;
        for (int k = day - 2; k <= day + 2; ++k) {
            const double moment = local + k;
            const QString n = calc::LunarDayNumber(moment, place.longitudeWest, place.latitude, place.zoneHours,
                                                   place.zoneMinutes);
            if (n == QString::number(day))
                return std::floor(moment);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

HolidayList CalcTaoistHolidays(const QStringList& fileLines, double date, const Place& place,
                               const std::function<void(int, int)>& progress)
{
    HolidayList list;
    const std::vector<LunarMonth> months = MonthsOfYear(date);
    QHash<int, QString> dated;  // by day * 100 + month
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
            if (list.skipped++ < kListedErrors)
                list.errors << QStringLiteral("строка %1 (%2): %3").arg(i + 1).arg(QuoteValue(line.trimmed()), e.message());
            continue;
        }
        const int key = h.day * 100 + h.month;
        auto it = dated.constFind(key);
        if (it == dated.constEnd()) {
            QString when;
            try {
                if (const std::optional<double> d = LunarDateToSolar(months, h.day, h.month, place))
                    when = DateValue::formatDate(*d);
            } catch (const E_NoRiseSet&) {
                // The Moon does not rise there that day: this holiday stays without a date.
            }
            it = dated.insert(key, when);
        }
        list.lines << *it + QStringLiteral("  -  ") + h.text;
    }
    return list;
}

QString SkippedLinesText(const HolidayList& list, const QString& path)
{
    if (list.skipped == 0)
        return QString();
    QString text = QStringLiteral("В файле «%1» пропущены строки:\n").arg(path) + list.errors.join(QLatin1Char('\n'));
    if (list.skipped > list.errors.size())
        text += QStringLiteral("\n… и ещё строк: %1").arg(list.skipped - list.errors.size());
    return text;
}

}  // namespace TaoistHolidays
