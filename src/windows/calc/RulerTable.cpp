/*
 * Builds the house-ruler table from the radix lists. It first copies them into the shared work
 * lists and writes each cusp as text into HousePositions. It then fills each row's rulers from its
 * cusp and the next one. Each body in a house becomes an "h-Name(score)" work line, and these
 * lines are gathered into each row's comma-ended bodies field. Describe reads that field back to
 * find which houses each listed body rules and fetches the matching "houses.txt" sections.
 */
#include "RulerTable.h"

#include "Calc_sweRu.h"
#include "Convert.h"
#include "StrFunct.h"
#include "StrList.h"
#include "StringFn.h"
#include "TextSection.h"
#include "VarArrayDB.h"
#include "calc_power.h"
#include "calc_rulers.h"

namespace RulerTable {

Table Build()
{
    // Overwrites both shared work lists and, below, all twelve HousePositions. Unlike the reports,
    // this does not check for an empty chart first.
    HouseWorkList.Assign(RadixHouseList.Lines());
    PlanetWorkList.Assign(RadixPlanetList.Lines());
    const std::vector<double> cusps = calc::ReadCuspPositions(HouseWorkList);
    const std::vector<calc::ChartPoint> points = calc::ReadChartPoints(PlanetWorkList);
    for (int n = 0; n < 12; ++n)
        HousePositions[std::size_t(n)] = Convert::fromDouble(cusps[std::size_t(n)]);

    Table t;
    for (int h = 1; h <= 12; ++h) {
        const double u = cusps[std::size_t(h - 1)], v = cusps[std::size_t(h % 12)];
        Row& r = t.rows[std::size_t(h - 1)];
        r.house = QStringLiteral(" House %1").arg(h);
        r.cusp = Convert::fromDouble(u, true);
        r.modern = calc::PlanetName(calc::SignRuler(u, QStringLiteral("2")));
        r.classical = calc::HouseRulerName(u, v);
        r.exalted = calc::PlanetName(calc::SignRuler(u, QStringLiteral("5")));
        r.fall = calc::PlanetName(calc::SignRuler(u, QStringLiteral("6")));
        r.detriment = calc::PlanetName(calc::SignRuler(u, QStringLiteral("1")));
    }
    for (const calc::ChartPoint& p : points) {
        // Items outside BodyNamesEn are skipped, so the name lookup stays in range.
        if (p.item < 0 || p.item >= int(BodyNamesEn.size()))
            continue;
        const double score = calc::PlanetPower(p.item, calc::SignNumber(p.position));
        for (int house = 1; house <= 12; ++house)
            if (calc::InHouse(cusps[std::size_t(house - 1)], cusps[std::size_t(house % 12)], p.position))
                t.workLines << QStringLiteral("%1-%2(%3)").arg(house).arg(BodyNamesEn[std::size_t(p.item)],
                                                                         Convert::fromDouble(score, true));
    }
    for (int h = 1; h <= 12; ++h) {
        QString s;
        for (const QString& line : t.workLines)
            if (RemoveBlanks(CopyBefore(QStringLiteral("-"), line)) == QString::number(h))
                s += RemoveBlanks(CopyAfter(QStringLiteral("-"), line)) + QLatin1Char(',');
        t.rows[std::size_t(h - 1)].bodies = s;
    }
    return t;
}

// Every entry ends with a comma, so n bodies are counted as n + 1 fields, the same reading
// Describe uses.
bool HasBodies(const Row& row) { return CountFields(row.bodies, QStringLiteral(",")) > 1; }

QStringList Describe(const Table& table, int house, const Reports::Progress& progress)
{
    const QString s = table.rows[std::size_t(house - 1)].bodies;
    // "Sun(12),Moon(3)," is 3 fields, so n = 2. An empty field gives 0, and progress is then told
    // a count of 0.
    const int n = s.isEmpty() ? 0 : CountFields(s, QStringLiteral(",")) - 1;
    if (progress)
        progress(1, n, QStringLiteral(" Расчитываются управители домов"));
    QStringList memo;
    for (int i = 1; i <= n; ++i) {
        // The body's name is the text before '(' in field i. A house counts when the name matches
        // its modern or its classical ruler; if both match, it still gets only one section.
        const QString name = CopyBefore(QStringLiteral("("), GetField(s, QStringLiteral(","), i));
        for (int j = 1; j <= 12; ++j) {
            const Row& r = table.rows[std::size_t(j - 1)];
            if (r.modern != name && r.classical != name)
                continue;
            memo << QStringLiteral("Управитель %1 дома в %2 доме ").arg(j).arg(house);
            // Example: the ruler of house 3 placed in house 7 gives the parts {3,3,7}, key 337.
            calc::AppendRequiredTextSection(memo, Reports::RulerHouseKey(j, house), Reports::HouseRulersFile);
        }
        if (progress)
            progress(i, n, QStringLiteral(" Расчитываются управители домов"));
    }
    return memo;
}

}  // namespace RulerTable
