// The interpretation reports, the house ruler table and the progress estimate of a chart
// worked out by hand.
#include "Errors.h"
#include "HandChartReports.h"
#include "ProgressTimes.h"
#include "RulerTable.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Short names for the hand-chart helpers. bodyLine builds a line for the radix planet list, and
// setCusps replaces the chart's cusps.
QString bodyLine(int id, const char* name, const char* pos, const char* dm) { return HandBodyLine(id, name, pos, dm); }
void setCusps(const QList<double>& cusps) { SetHandCusps(cusps); }

using HandChart = HandChartReports;

// One separator and section come per shown body, in item order. Hidden Mercury makes Venus the
// third section, so the row number is not the item. The callback gets six calls, from (1, 5) to
// (5, 5). In the houses report, Jupiter exactly on the first cusp counts as in house 1.
TEST_F(HandChart, PlanetsInSignsAndHousesFollowTheItemNumbers)
{
    QList<std::pair<int, int>> steps;
    const QStringList signs = Reports::PlanetsInSigns([&](int s, int n, const QString&) { steps.append({s, n}); });
    EXPECT_EQ(signs, expected({115, 229, 441, 661, 13134}, Reports::PlanetZodiacFile));
    EXPECT_TRUE(firstText(signs, 0).startsWith(QStringLiteral("Лев — обитель Солнца")));
    EXPECT_TRUE(firstText(signs, 2).startsWith(QStringLiteral("Венера в Овне"))) << "not Mercury: the row is not the item";
    EXPECT_TRUE(firstText(signs, 4).startsWith(QStringLiteral("Хирон в Раке")));
    EXPECT_EQ(steps.size(), 6);
    EXPECT_EQ(steps.front(), std::make_pair(1, 5));
    EXPECT_EQ(steps.back(), std::make_pair(5, 5));

    const QStringList houses = Reports::PlanetsInHouses(nullptr);
    EXPECT_EQ(houses, expected({1005, 1119, 13312, 1551, 112124}, Reports::PlanetHousesFile));
    EXPECT_TRUE(firstText(houses, 2).startsWith(QStringLiteral("Венера в двенадцатом доме")));
    EXPECT_TRUE(firstText(houses, 3).startsWith(QStringLiteral("Юпитер в первом доме"))) << "on the cusp";
}

// With cusps every 30° from 10°, each house gets one section. With the new cusps, house 1 runs 5°
// in Aries and 10° in Taurus, so a second section follows its first. House 12 runs 10° in Pisces
// and 25° in Aries, so it gains a second section too.
TEST_F(HandChart, HousesInSignsGiveTheSecondSignWhereItHoldsMore)
{
    EXPECT_EQ(Reports::HousesInSigns(nullptr),
              expected({111, 222, 333, 444, 555, 666, 777, 888, 999, 101010, 111111, 121212}, Reports::HousesZodiacFile));
    setCusps({25, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 350});
    const QStringList memo = Reports::HousesInSigns(nullptr);
    QStringList first = expected({111}, Reports::HousesZodiacFile);
    calc::AppendTextSection(first, 112, Reports::HousesZodiacFile);
    EXPECT_EQ(memo.mid(0, first.size()), first) << "house 1 from 25° Aries to 10° Taurus";
    QStringList last = expected({121212}, Reports::HousesZodiacFile);
    calc::AppendTextSection(last, 12121, Reports::HousesZodiacFile);
    EXPECT_EQ(memo.mid(memo.size() - last.size()), last) << "house 12 from 20° Pisces over 0° Aries";
}

// Heads are the lines that start with a blank and end in " )". The Sun's texts lie between the
// markers [0.n.1.1] and [0.n.1.2], starting two lines in. The second call must equal the first, so
// nothing carries over between calls.
TEST_F(HandChart, AspectsReportScoresAndAspectTextsInOrder)
{
    const QStringList memo = Reports::PlanetAspects(nullptr);
    QStringList heads;
    for (const QString& line : memo)
        if (line.startsWith(QLatin1Char(' ')) && line.endsWith(QStringLiteral(" )")))
            heads << line;
    EXPECT_EQ(heads, QStringList({" SUN  ( 19 )", " MOON  ( 6 )", " VENUS  ( -10 )", " JUPITER  ( 1 )"}))
        << "Chiron lies past Pluto";
    QStringList sun;
    for (const char* m : {"[0.1.1.1]", "[0.3.1.1]", "[0.5.1.1]", "[0.12.1.1]"})
        calc::AppendTextBetween(sun, m, QString(m).replace("1]", "2]"), Reports::PlanetsAspectsFile);
    EXPECT_EQ(memo.mid(2, sun.size()), sun);
    EXPECT_TRUE(memo.join('\n').contains(QStringLiteral("Собственный опыт боли не ранит волю"))) << "the Sun's trine to Chiron";
    EXPECT_TRUE(memo.join('\n').contains(QStringLiteral("Соединение двух благодетелей делает Венеру"))) << "Venus on Jupiter";
    EXPECT_EQ(Reports::PlanetAspects(nullptr), memo);
}

// With both lists cleared, each builder throws. The signs report throws EOrbiscaError; the other
// two throw ERangeError.
TEST_F(HandChart, NoChartGivesAClearMessage)
{
    RadixPlanetList.Clear();
    RadixHouseList.Clear();
    EXPECT_THROW(Reports::PlanetsInSigns(nullptr), EOrbiscaError);
    EXPECT_THROW(Reports::HousesInSigns(nullptr), ERangeError);
    EXPECT_THROW(RulerTable::Build(), ERangeError);
}

// The 15 bodies are set at 0°, 24°, ..., 336°, then body 14 is moved to 360.00. That must wrap to
// 0°, which lies between the cusps at 340° and 10°, in house 12 (row 11). Body 0 shows as "Sun("
// although its line names it X.
TEST_F(HandChart, RulerTableTakesEveryBodyAndTheFullCircle)
{
    QStringList lines;
    for (int id = 0; id < 15; ++id)
        lines << bodyLine(id, "X", "1A00", qPrintable(QString::number(id * 24) + ".00"));
    lines[14] = bodyLine(14, "Proserp", "0A00", "360.00");
    RadixPlanetList.Assign(lines);
    const RulerTable::Table t = RulerTable::Build();
    EXPECT_EQ(t.workLines.size(), 15) << "every body in exactly one house";
    EXPECT_TRUE(t.rows[11].bodies.contains("Proserp(")) << "360.00 is 0° Aries, in house 12";
    EXPECT_TRUE(t.rows[11].bodies.contains("Sun(")) << "the Sun at 0°";
}

// The bar is the percent done, rounded half to even: 1 of 8 is 12.5, giving 12, and 0 of 0 gives
// 0. The estimate scales the elapsed time by total over done: 1000 × 20 / 5 = 4000. It falls back
// to the elapsed time when done is 0 or exceeds total. 3723000 ms is 1 h 2 min 3 s.
TEST(ProgressDialog, BarAndEstimate)
{
    EXPECT_EQ(ProgressTimes::BarPosition(5, 20), 25);
    EXPECT_EQ(ProgressTimes::BarPosition(1, 8), 12) << "12.5 rounds to even";
    EXPECT_EQ(ProgressTimes::BarPosition(0, 0), 0);
    EXPECT_EQ(ProgressTimes::BarPosition(3, 3), 100);
    EXPECT_DOUBLE_EQ(ProgressTimes::EstimateMs(1000, 5, 20), 4000);
    EXPECT_DOUBLE_EQ(ProgressTimes::EstimateMs(1000, 0, 20), 1000) << "no step yet: no infinity";
    EXPECT_DOUBLE_EQ(ProgressTimes::EstimateMs(1000, 30, 20), 1000) << "never below the time elapsed";
    EXPECT_EQ(ProgressTimes::FormatDuration(3723000), "01:02:03");
}

}  // namespace
