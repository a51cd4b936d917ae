/*
 * Builds four interpretation reports from the last natal chart. Each one copies the radix lists
 * into the shared work lists, reads the bodies or cusps from them, and for each body or house
 * appends a separator line and a keyed section of one interpretation text file. A section key is
 * the number formed by writing its parts' decimal digits side by side. The progress callback is
 * optional. AddPlanetAspectTexts looks up aspect texts between pairs of bracketed markers rather
 * than by numeric key.
 */
#include "InterpretationReports.h"

#include "Calc_sweRu.h"
#include "Convert.h"
#include "Errors.h"
#include "StrList.h"
#include "TextFile.h"
#include "TextSection.h"
#include "calc_power.h"
#include "calc_rulers.h"

namespace Reports {

namespace {


// Joins the parts' decimal digits and converts the result: {3,3,5} gives "335", that is 335, and
// {1,2,2,10} gives 12210. Multi-digit parts just run on, so {11,11,12} gives 111112.
int keyOf(std::initializer_list<int> parts)
{
    QString digits;
    for (int p : parts)
        digits += QString::number(p);
    return Convert::toInt(digits);
}

// The natal lists copied into the work lists, with a clear message when no chart exists yet.
std::vector<calc::ChartPoint> bodies()
{
    // Overwrites the shared PlanetWorkList, and the emptiness check is made on that copy.
    PlanetWorkList.Assign(RadixPlanetList.Lines());
    if (PlanetWorkList.Count() == 0)
        throw EOrbiscaError(QStringLiteral("Нет натальной карты: постройте её командой «Натал»"));
    return calc::ReadChartPoints(PlanetWorkList);
}

std::vector<double> cusps()
{
    HouseWorkList.Assign(RadixHouseList.Lines());
    // No count check here; the callers index the result from 0 to 11.
    return calc::ReadCuspPositions(HouseWorkList);
}

void step(const Progress& progress, int n, int count, const QString& descr)
{
    // An empty std::function means no progress is reported.
    if (progress)
        progress(n, count, descr);
}

}  // namespace

QString SeparatorLine() { return QString(142, QLatin1Char('*')); }

// Example: item 0 in sign 5 gives the parts {1,1,5}, that is 115.
int PlanetSignKey(int item, int sign) { return keyOf({item + 1, item + 1, sign}); }
int PlanetHouseKey(int item, int house) { return keyOf({1, item, item, house}); }
int HouseSignKey(int house, int sign) { return keyOf({house, house, sign}); }
int RulerHouseKey(int ruledHouse, int placedHouse) { return keyOf({ruledHouse, ruledHouse, placedHouse}); }

QStringList PlanetsInSigns(const Progress& progress)
{
    const std::vector<calc::ChartPoint> points = bodies();
    QStringList memo;
    // This call already reports step 1, and the loop reports step 1 again for the first body, with
    // a different description.
    step(progress, 1, int(points.size()), QStringLiteral(" Расчитываются планеты в знаках"));
    int n = 0;
    for (const calc::ChartPoint& p : points) {
        step(progress, ++n, int(points.size()), QStringLiteral("Расчитывается планеты в знаках "));
        // A negative item is skipped, but it still counted toward the progress.
        if (p.item < 0)
            continue;
        memo << SeparatorLine();
        calc::AppendRequiredTextSection(memo, PlanetSignKey(p.item, calc::SignNumber(p.position)), PlanetZodiacFile);
    }
    return memo;
}

QStringList PlanetsInHouses(const Progress& progress)
{
    const std::vector<calc::ChartPoint> points = bodies();
    const std::vector<double> c = cusps();
    QStringList memo;
    step(progress, 1, int(points.size()), QStringLiteral(" Расчитываются планеты в домах гороскопа"));
    int n = 0;
    for (const calc::ChartPoint& p : points) {
        step(progress, ++n, int(points.size()), QStringLiteral("Расчитывается планеты в домах гороскопа "));
        if (p.item < 0)
            continue;
        for (int h = 1; h <= 12; ++h) {
            // House h runs from cusp h to cusp h+1, and h % 12 sends house 12 to cusp 1. There is
            // no break, so every house that InHouse accepts adds its own section.
            if (!calc::InHouse(c[std::size_t(h - 1)], c[std::size_t(h % 12)], p.position))
                continue;
            memo << SeparatorLine();
            calc::AppendRequiredTextSection(memo, PlanetHouseKey(p.item, h), PlanetHousesFile);
        }
    }
    return memo;
}

QStringList HousesInSigns(const Progress& progress)
{
    const std::vector<double> c = cusps();
    QStringList memo;
    step(progress, 1, 12, QStringLiteral(" Расчитываются Дома в знаках"));
    for (int h = 1; h <= 12; ++h) {
        step(progress, h, 12, QStringLiteral("Расчитывается Дома в знаках "));
        const double cusp = c[std::size_t(h - 1)], next = c[std::size_t(h % 12)];
        memo << SeparatorLine();
        const int s1 = calc::SignNumber(cusp);
        // A house whose extent reaches a second sign gets the texts of both signs; when both
        // numbers are equal, only one text is added.
        const int s2 = calc::HouseSignNumbers(cusp, next).toInt();
        calc::AppendRequiredTextSection(memo, HouseSignKey(h, s1), HousesZodiacFile);
        if (s2 != s1)
            calc::AppendRequiredTextSection(memo, HouseSignKey(h, s2), HousesZodiacFile);
    }
    return memo;
}

void AddPlanetAspectTexts(QStringList& memo, int item)
{
    // Fewer than two fields means the codes hold no '['. Otherwise each non-blank field, its
    // spaces removed, gets its '[' back and becomes the start marker. The end marker is the same
    // text with "1]" replaced by "2]", so "[xx1]" pairs with "[xx2]". Text before the first '[' is
    // treated the same way.
    const QStringList fields = calc::AspectCodes(item).split(QLatin1Char('['));
    if (fields.size() < 2)
        return;
    for (const QString& field : fields) {
        QString m1 = field;
        m1.remove(QLatin1Char(' '));
        if (m1.isEmpty())
            continue;
        m1.prepend(QLatin1Char('['));
        QString m2 = m1;
        m2.replace(QStringLiteral("1]"), QStringLiteral("2]"));
        calc::AppendRequiredTextBetween(memo, m1, m2, PlanetsAspectsFile);
    }
}

QStringList PlanetAspects(const Progress& progress)
{
    std::vector<calc::ChartPoint> points;
    // Only items 0..9 are kept, which also keeps the BodyNamesEn index below 10.
    for (const calc::ChartPoint& p : bodies())
        if (p.item >= 0 && p.item <= 9)  // the Sun to Pluto
            points.push_back(p);
    const int count = int(points.size());
    QStringList memo;
    step(progress, 1, count, QStringLiteral(" Расчитываются аспекты планет"));
    int n = 0;
    for (const calc::ChartPoint& p : points) {
        // The body's score for its sign, shown in parentheses after its upper-case name.
        const double x = calc::PlanetPower(p.item, calc::SignNumber(p.position));
        memo << SeparatorLine();
        memo << QStringLiteral(" %1  ( %2 )").arg(BodyNamesEn[std::size_t(p.item)].toUpper(), Convert::fromDouble(x, true));
        AddPlanetAspectTexts(memo, p.item);
        // Unlike the other reports, progress is reported after each item is done.
        step(progress, ++n, count, QStringLiteral(" Расчитываются аспекты планет"));
    }
    return memo;
}

void SaveReport(const QString& path, const QStringList& lines) { TextFile::writeLines(path, lines); }

}  // namespace Reports
