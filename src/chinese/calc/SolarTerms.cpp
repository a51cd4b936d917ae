/*
 * Places a date among the 24 solar terms and reads each term's season page. The equinoxes and
 * solstices come from the astronomical event search at the Beijing zone. Each quarter between them
 * is split into six terms of nearly equal whole days. CalcSeasonTerm picks the year whose quarters
 * contain the date, and TermInYear finds the term and its degree.
 */
#include "SolarTerms.h"

#include "Convert.h"
#include "DateValue.h"
#include "Errors.h"
#include "TextFile.h"
#include "TextSection.h"
#include "xcalAstroEvents.h"

#include <cmath>

namespace SolarTerms {
namespace {

constexpr double kBeijingZone = 8.0;

// Whole days between two moments, the fraction dropped.
int daysBetween(double from, double to) { return static_cast<int>(std::trunc(std::abs(to - from))); }

// Only equinox and solstice events are searched, from 1 January to 31 December. The first four
// found are returned in search order, and fewer than four throws ERangeError.
void yearEvents(int year, double zoneHours, double out[4])
{
    TXCalendarAstroEvents events;
    events.Equinoxes.Enabled = true;
    events.MoonPhases.Enabled = false;
    events.Eclipses.Enabled = false;
    events.TimeZone = zoneHours;
    TXCalEventOccurenceList list;
    events.FindIntervalEvents(DateValue::encodeDate(year, 1, 1), DateValue::encodeDate(year, 12, 31), list);
    if (list.Count() < 4)
        throw ERangeError(QStringLiteral("Не найдены равноденствия и солнцестояния %1 года").arg(year));
    for (int i = 0; i < 4; ++i)
        out[i] = list[i].Date;
}

}  // namespace

SeasonYear SeasonEvents(int year, double zoneHours)
{
    double before[4], events[4];
    yearEvents(year - 1, zoneHours, before);
    yearEvents(year, zoneHours, events);
    // The year before supplies its December solstice, so the winter quarter ending at this spring
    // equinox is covered.
    return {before[3], events[0], events[1], events[2], events[3]};
}

double TermBoundary(double start, int days, int k)
{
    // Half-even rounding of the term lengths: with 89 days, k = 1 gives 14.83, rounded to 15, and
    // k = 3 gives 44.5, rounded to 44.
    return start + Convert::roundHalfEven(days / 6.0 * k);
}

Term TermInYear(double date, const SeasonYear& y)
{
    const double starts[5] = {y.previousWinter, y.spring, y.summer, y.autumn, y.winter};
    const int bases[4] = {90, 180, 270, 0};
    for (int q = 0; q < 4; ++q) {
        const double s = starts[q], e = starts[q + 1];
        // Intervals are open at their start and closed at their end, so a date on an equinox
        // belongs to the quarter it ends. A date outside all four quarters falls through to the
        // empty Term.
        if (!(date > s && date <= e))
            continue;
        const int days = daysBetween(s, e);
        for (int k = 0; k < 6; ++k) {
            const double tk = TermBoundary(s, days, k);
            const double tNext = k == 5 ? e : TermBoundary(s, days, k + 1);
            if (tk < date && date <= tNext)
                return {6 * q + 1 + k, bases[q] + 15 * k + daysBetween(tk, date)};
        }
    }
    return {};
}

Term CalcSeasonTerm(double date)
{
    const int year = DateValue::decodeDate(date).year;
    SeasonYear y = SeasonEvents(year, kBeijingZone);
    // After this year's December solstice, the date lies in the next year's winter quarter.
    if (date > y.winter)
        y = SeasonEvents(year + 1, kBeijingZone);
    return TermInYear(date, y);
}

QString SectionText(const QString& fileText, int n)
{
    return calc::TextBetween(calc::SectionMarker(n), calc::SectionMarker(n + 1), fileText);
}

namespace {
QStringList pageOfSection(const QString& section)
{
    // The section's first line is dropped and the new first line is upper-cased.
    QStringList lines = TextFile::splitLines(section);
    if (!lines.isEmpty())
        lines.removeFirst();
    if (!lines.isEmpty())
        lines[0] = lines[0].toUpper();
    return lines;
}
}  // namespace

QStringList SeasonPageLines(const QString& fileText, int term) { return pageOfSection(SectionText(fileText, term)); }

QStringList SeasonPage(int term) { return pageOfSection(calc::RequiredSectionText(term, SeasonFileName)); }

}  // namespace SolarTerms
