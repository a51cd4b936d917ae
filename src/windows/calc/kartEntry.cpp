/*
 * Checks the typed entry fields and writes the chart data lines, and reads a moment and a place
 * back from such lines. BuildLines checks the name, the date, each whole-number field with its
 * range, the degree-and-minute limits and the zone, throwing EEntryError with the field at the
 * first failure. It then converts the local moment to universal time and checks its year before
 * building the list. The readers go through a TStrList and ChartDataFile; StoreEntryGlobals writes
 * the shared chart-state globals.
 */
#include "kartEntry.h"

#include "Calc_sweRu.h"
#include "ChartData.h"
#include "Convert.h"
#include "DateValue.h"
#include "StrFunct.h"
#include "StrList.h"

#include <cmath>
#include <cstdlib>

namespace KartEntry {

namespace {

// Parses the trimmed text and checks it against lo..hi inclusive: hour "24" against 0..23 gives
// "Час: значение 24 вне пределов 0..23".
int intField(const QString& text, Field field, const QString& what, int lo, int hi)
{
    int v = 0;
    if (!Convert::tryToInt(text.trimmed(), v))
        throw EEntryError(field, QStringLiteral("%1: «%2» не является целым числом").arg(what, text.trimmed()));
    if (v < lo || v > hi)
        throw EEntryError(field, QStringLiteral("%1: значение %2 вне пределов %3..%4").arg(what).arg(v).arg(lo).arg(hi));
    return v;
}

// The minus is read from the text, so "-0" still marks west or south although its value is 0.
bool leadingMinus(const QString& text) { return text.trimmed().startsWith(QLatin1Char('-')); }

// A local moment whose universal time leaves the years of a chart, told as it was typed.
QString outsideYearsMessage(const Fields& f, double zoneHours, double zoneMinutes)
{
    // The zone in minutes: 5 hours 30 minutes give 330, written "+5:30"; a negative offset takes
    // the sign U+2212.
    const int offset = int(zoneHours * 60 + zoneMinutes);
    const QString zone = QStringLiteral("%1%2:%3")
                             .arg(offset < 0 ? QStringLiteral("\u2212") : QStringLiteral("+"))
                             .arg(std::abs(offset) / 60)
                             .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    // Hour and minute are padded to two digits, so "7" and "5" give "07:05".
    const QString typed = QStringLiteral("%1 %2:%3")
                              .arg(f.date.trimmed(), f.hour.trimmed().rightJustified(2, QLatin1Char('0')),
                                   f.minute.trimmed().rightJustified(2, QLatin1Char('0')));
    return QStringLiteral("Дата %1 при разнице с Гринвичем %2 по всемирному времени выходит за пределы лет, "
                          "доступных для расчёта карты: %3")
        .arg(QuoteValue(typed), zone, DateValue::yearsText(1, 9999));
}

}  // namespace

QString TakenText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // For example, "a\r\nb" gives "a b", while a lone CR, a tab or a line separator each give one
    // blank.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;  // the LF that follows stands for the pair
        const bool breaks = c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        out += breaks ? QLatin1Char(' ') : c;
    }
    return out;
}

QStringList BuildLines(const Fields& f, bool natal)
{
    using namespace ChartDataFile;
    if (f.name.trimmed().isEmpty())
        throw EEntryError(Field::Name, QStringLiteral("Заполните поле Имя"));
    double date = 0;
    try {
        // A date the parser refuses becomes a Date field error with its own message.
        date = DateValue::parseDate(f.date.trimmed());
    } catch (const EConvertError&) {
        throw EEntryError(Field::Date, DateValue::wrongDateMessage(f.date));
    }
    const DateValue::DateParts d = DateValue::decodeDate(date);
    const int hour = intField(f.hour, Field::Hour, QStringLiteral("Час"), 0, 23);
    const int minute = intField(f.minute, Field::Minute, QStringLiteral("Минуты"), 0, 59);
    const int second = intField(f.second, Field::Second, QStringLiteral("Секунды"), 0, 59);
    const int latDeg = intField(f.latDeg, Field::LatDeg, QStringLiteral("Широта, градусы"), -90, 90);
    const int latMin = intField(f.latMin, Field::LatMin, QStringLiteral("Широта, минуты"), 0, 59);
    const int latSec = intField(f.latSec, Field::LatSec, QStringLiteral("Широта, секунды"), 0, 59);
    const int lonDeg = intField(f.lonDeg, Field::LonDeg, QStringLiteral("Долгота, градусы"), -180, 180);
    const int lonMin = intField(f.lonMin, Field::LonMin, QStringLiteral("Долгота, минуты"), 0, 59);
    const int lonSec = intField(f.lonSec, Field::LonSec, QStringLiteral("Долгота, секунды"), 0, 59);
    // Degrees and minutes are compared together in minutes, with seconds not counted: 90° 1′ gives
    // 5401 > 5400 and is refused, while 90° 0′ 59″ passes.
    if (std::abs(latDeg) * 60 + latMin > 90 * 60)
        throw EEntryError(Field::LatMin, QStringLiteral("Широта больше 90°"));
    if (std::abs(lonDeg) * 60 + lonMin > 180 * 60)
        throw EEntryError(Field::LonMin, QStringLiteral("Долгота больше 180°"));
    // The zone is rounded to whole hours and minutes before the checks, and these rounded values
    // are the ones written.
    const double zh = std::nearbyint(f.zoneHours);
    const double zm = std::nearbyint(f.zoneMinutes);
    if (zh < -23 || zh > 23)
        throw EEntryError(Field::ZoneHours, QStringLiteral("Разница с Гринвичем: часы вне пределов -23..23"));
    if (zm < 0 || zm > 60)
        throw EEntryError(Field::ZoneMinutes, QStringLiteral("Разница с Гринвичем: минуты вне пределов 0..60"));

    // The hemisphere: a minus on the degrees or the west (south) item; both are written.
    const bool west = leadingMinus(f.lonDeg) || f.eastWest == 1;
    const bool south = leadingMinus(f.latDeg) || f.northSouth == 1;
    // The sign comes only from the west or south decision; with degrees 0 there is no minus to
    // write, and the side stays in the flag.
    const int lonOut = west ? -std::abs(lonDeg) : std::abs(lonDeg);
    const int latOut = south ? -std::abs(latDeg) : std::abs(latDeg);

    // Universal time can leave the years of a chart even though the local date lies within them:
    // 1.1.0001 00:30 at +3 falls before year 1.
    const Moment ut = localToUniversal({d.year, d.month, d.day, hour, minute, second}, zh, zm);
    // The moment in universal time is what a chart takes: it stays within the years of a chart.
    if (!DateValue::isValidDate(ut.year, ut.month, ut.day))
        throw EEntryError(Field::Date, outsideYearsMessage(f, zh, zm));
    // The cast truncates toward zero; every value written here is already whole.
    auto n = [](double v) { return QString::number(static_cast<long long>(v)); };
    // The order is the UT moment (six lines), longitude and latitude each with minutes and
    // seconds, zone hours, time scale, the west and south flags, house system, name and "1":
    // nineteen lines. Natal adds sex, zone hours again and zone minutes, for twenty-two.
    QStringList lines{n(ut.day),    n(ut.month), n(ut.year),  n(ut.hour), n(ut.minute), n(ut.second),
                      n(lonOut),    n(lonMin),   n(lonSec),   n(latOut),  n(latMin),    n(latSec),
                      n(zh),        n(f.timeScale), n(west ? 1 : 0), n(south ? 1 : 0),
                      n(f.houseSystem < 1 ? 0 : f.houseSystem), TakenText(f.name), QStringLiteral("1")};
    if (natal)
        lines << n(f.sex) << n(zh) << n(zm);
    return lines;
}

double MomentOfLines(const QStringList& lines)
{
    TStrList l;
    l.Assign(lines);
    const ChartDataFile::Moment m = ChartDataFile::readMoment(l);
    return DateValue::encodeDateTime(m.year, m.month, m.day, m.hour, m.minute, 0);
}

double MomentWithSecondsOfLines(const QStringList& lines)
{
    TStrList l;
    l.Assign(lines);
    const ChartDataFile::Moment m = ChartDataFile::readMoment(l);
    return DateValue::encodeDateTime(m.year, m.month, m.day, m.hour, m.minute, m.second);
}

void StoreEntryGlobals(const QStringList& lines)
{
    TStrList l;
    l.Assign(lines);
    const ChartDataFile::Moment m = ChartDataFile::readMoment(l);
    const ChartDataFile::Place p = ChartDataFile::readPlace(l);
    // EpheFlags is zeroed before the moment and the place are stored.
    EpheFlags = 0;
    ChartDataFile::storeMomentInChartState(m);
    ChartDataFile::storePlaceInChartState(p);
    ZoneHours = ChartDataFile::intLine(l, ChartDataFile::ZoneHoursLine);
    ZoneMinutes = ChartDataFile::zoneMinutesNatal(l);
}

}  // namespace KartEntry
