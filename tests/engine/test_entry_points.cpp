// The compute-and-draw entry points: the lists they leave, and whole charts against golden
// images in both directions.
#include "Calc_sweRu.h"
#include "ChartData.h"
#include "ChartList.h"
#include "EngineFixture.h"
#include "GoldenImage.h"
#include "ScopedLocale.h"
#include "calc5classic.h"
#include "calc5zyq.h"

#include <QFile>

namespace {

// Every image in this file is a 640 × 640 square.
const int kSize = 640;

// Before each test, the default chart is written as natal.ini and a transit chart for 06:30 on 15
// June 2024 at 30°19′ E, 59°56′ N is built as lines.
class EntryPoints : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        writeChart(QStringLiteral("natal.ini"), ChartInput{});
        ChartInput transit;
        transit.day = 15; transit.month = 6; transit.year = 2024; transit.hour = 6; transit.minute = 30;
        transit.lonDeg = 30; transit.lonMin = 19; transit.latDeg = 59; transit.latMin = 56;
        transitLines = chartList(transit);
    }
    // Chart lines for the transit, passed directly to the transit entry points.
    TStrList transitLines;
};

// Turns each line into its item number as text, so joined ids show both which items a list holds
// and in what order.
QStringList idsOf(const TStrList& list)
{
    QStringList ids;
    for (const QString& l : list.Lines())
        ids << QString::number(ChartEngine::LineItemNumber(l));
    return ids;
}

TEST_F(EntryPoints, RadixLeavesBodiesCuspsAndFortuneInTheirLists)
{
    TChartImage image(kSize, kSize);
    calc5zyq::DrawChartFrame(image, 1);
    TStrList& result = calc5zyq::CalcDrawRadix(image, QStringLiteral("natal.ini"), 1, 1);
    // CalcDrawRadix returns a reference to the global RadixResultList, not a copy.
    EXPECT_EQ(&result, &RadixResultList);
    // Shipped table: every body, cusps 1, 4, 7, 10 and the Part of Fortune on the natal ring.
    EXPECT_EQ(idsOf(result).join(' '), QStringLiteral("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 18 21 24 27"));
    EXPECT_EQ(RadixPlanetList.Count(), 15);
    EXPECT_EQ(RadixHouseList.Count(), 12);
    EXPECT_EQ(idsOf(RadixShownHouseList).join(' '), QStringLiteral("15 18 21 24"));
    EXPECT_EQ(RadixFortuneList.Count(), 1);
    // The side panel: bodies, the twelve cusps, the Part of Fortune.
    EXPECT_EQ(PanelLineList.Count(), 28);
    EXPECT_EQ(PanelLineList.GetItem(15), RadixHouseList.GetItem(0));
    EXPECT_EQ(PanelLineList.GetItem(27), RadixFortuneList.GetItem(0));
}

TEST_F(EntryPoints, DrawHousesZeroComputesTheCuspsWithoutDrawingThem)
{
    TChartImage drawn(kSize, kSize), notDrawn(kSize, kSize);
    calc5zyq::DrawChartFrame(drawn, 1);
    calc5zyq::DrawChartFrame(notDrawn, 1);
    calc5zyq::CalcDrawRadix(drawn, QStringLiteral("natal.ini"), 1, 1);
    const QStringList withHouses = RadixResultList.Lines();
    // The third argument 0 must leave the result list and the twelve cusps unchanged and change
    // only the picture.
    calc5zyq::CalcDrawRadix(notDrawn, QStringLiteral("natal.ini"), 0, 1);
    EXPECT_EQ(RadixResultList.Lines(), withHouses);
    EXPECT_EQ(RadixHouseList.Count(), 12);
    EXPECT_NE(drawn.image(), notDrawn.image());
}

TEST_F(EntryPoints, ChartFromListEqualsChartFromFileAndLeavesTheDataList)
{
    TChartImage a(kSize, kSize), b(kSize, kSize);
    calc5classic::CalcDrawRadix(a, QStringLiteral("natal.ini"), 1, 1);
    const QStringList fromFile = RadixResultList.Lines();
    TStrList data = chartList(ChartInput{});
    const QStringList before = data.Lines();
    // Drawing from a list must give the same result list and image as drawing from the file, and
    // must leave the caller's list as it was.
    calc5classic::CalcDrawChartFromList(b, data, 1, 1);
    EXPECT_EQ(RadixResultList.Lines(), fromFile);
    EXPECT_EQ(data.Lines(), before);
    EXPECT_EQ(a.image(), b.image());
}

TEST_F(EntryPoints, TransitKeepsTheNatalListsAndHasNoFortune)
{
    TChartImage image(kSize, kSize);
    calc5zyq::DrawChartFrame(image, 2);
    calc5zyq::CalcDrawRadix(image, QStringLiteral("natal.ini"), 1, 1);
    const QStringList natal = RadixResultList.Lines();
    // The transit call must not touch the natal result list; its own result is the global
    // TransitResultList.
    TStrList& second = calc5zyq::CalcDrawTransit(image, transitLines, 66, 0, 2);
    EXPECT_EQ(&second, &TransitResultList);
    EXPECT_EQ(RadixResultList.Lines(), natal);
    // The shipped table shows the bodies on the second ring and no cusp.
    EXPECT_EQ(idsOf(second).join(' '), QStringLiteral("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14"));
    // 27 lines: the 15 transit bodies and all twelve cusps, with no Part of Fortune.
    EXPECT_EQ(PanelLineList.Count(), 27);  // bodies and all twelve cusps
    // The transit Sun differs from the natal Sun, so the second ring holds a different chart.
    EXPECT_NE(second.GetItem(0), natal.at(0));
}

TEST_F(EntryPoints, DirectionKeepsUnturnedPositionsInBothDirections)
{
    for (int dir = 0; dir < 2; ++dir) {
        TChartImage image(kSize, kSize);
        // dir 0 draws clockwise with calc5zyq, dir 1 counter-clockwise with calc5classic, both
        // with a 30° arc.
        TStrList& r = dir == 0 ? calc5zyq::CalcDrawDirection(image, QStringLiteral("natal.ini"), 66, 1, 1, 30.0)
                               : calc5classic::CalcDrawDirection(image, QStringLiteral("natal.ini"), 66, 1, 1, 30.0);
        // The direction list has the bodies and cusps 1, 4, 7 and 10 but no Part of Fortune.
        EXPECT_EQ(idsOf(r).join(' '), QStringLiteral("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 18 21 24")) << dir;
        EXPECT_EQ(PanelLineList.Lines(), r.Lines());
    }
    // Positions are those of the data file; only the drawing is turned.
    TChartImage image(kSize, kSize);
    calc5zyq::CalcDrawRadix(image, QStringLiteral("natal.ini"), 1, 1);
    // The planet list left by the direction calls must equal the natal planet list, showing the
    // arc never entered the stored positions.
    EXPECT_EQ(DirectPlanetList.Lines(), RadixPlanetList.Lines());
}

TEST_F(EntryPoints, CompassReturnsBodiesAndFortuneWithoutCusps)
{
    TChartImage image(kSize, kSize);
    calc5zyq::DrawCompassDial(image);
    TStrList& r = calc5zyq::CalcDrawCompass(image, QStringLiteral("natal.ini"), 0.0, 1);
    // The compass list holds the bodies and the Part of Fortune but no cusps, although the twelve
    // cusps are still computed and the panel still counts 28 lines.
    EXPECT_EQ(idsOf(r).join(' '), QStringLiteral("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 27"));
    EXPECT_EQ(RadixHouseList.Count(), 12);
    EXPECT_EQ(PanelLineList.Count(), 28);
}

TEST_F(EntryPoints, ReportsComeWithTheResultOfEachCall)
{
    ChartInput polar;
    // At 78°13′ N Placidus cusps cannot be found, which yields exactly one report.
    polar.latDeg = 78; polar.latMin = 13;  // Placidus has no solution
    polar.lonDeg = 15; polar.lonMin = 38;
    writeChart(QStringLiteral("polar.ini"), polar);
    TChartImage image(kSize, kSize);
    const TChartResult first = calc5classic::CalcDrawRadix(image, QStringLiteral("polar.ini"), 1, 1);
    // TChartResult's List refers to the global RadixResultList; Reports carries the texts of this
    // call.
    EXPECT_EQ(&first.List, &RadixResultList);
    ASSERT_EQ(first.Reports.size(), 1) << "one text for every cusp computation of the chart";
    EXPECT_TRUE(first.Reports[0].endsWith(QStringLiteral("«Порфирий»")));
    const TChartResult second = calc5zyq::CalcDrawTransit(image, chartList(polar), 66, 1, 2);
    // A transit built from the same polar chart must report the same text.
    EXPECT_EQ(second.Reports, first.Reports);
    // The next chart starts with nothing to report.
    EXPECT_TRUE(calc5zyq::CalcDrawRadix(image, QStringLiteral("natal.ini"), 1, 1).Reports.isEmpty());
    EXPECT_TRUE(calc5zyq::CalcDrawDirection(image, QStringLiteral("natal.ini"), 66, 1, 2, 10.0).Reports.isEmpty());
}

TEST_F(EntryPoints, MissingDataFileIsAFileError)
{
    TChartImage image(kSize, kSize);
    // A data file that does not exist raises EFileError rather than drawing an empty chart.
    EXPECT_THROW(calc5zyq::CalcDrawRadix(image, QStringLiteral("nothing.ini"), 1, 1), EFileError);
}

TEST_F(EntryPoints, FileSizeOf)
{
    QFile f(home->file(QStringLiteral("sized.bin")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(13640, 'x'));
    f.close();
    // FileSizeOf gives the size in bytes, and -1 for a file that does not exist.
    EXPECT_EQ(calc5zyq::FileSizeOf(f.fileName()), 13640);
    EXPECT_EQ(calc5zyq::FileSizeOf(home->file(QStringLiteral("missing.bin"))), -1);
}

// ---- golden images ----

void natalChart(TChartImage& image, bool clockwise)
{
    if (clockwise) {
        calc5zyq::DrawChartFrame(image, 1);
        TStrList& r = calc5zyq::CalcDrawRadix(image, QStringLiteral("natal.ini"), 1, 1);
        // The aspects are drawn from a copy of the result list, passed as both rings, so the
        // global list is not handed in itself.
        TStrList copy = r;
        calc5zyq::DrawAspectsBetween(image, copy, copy, 114);
    } else {
        calc5classic::DrawChartFrame(image, 1);
        TStrList& r = calc5classic::CalcDrawRadix(image, QStringLiteral("natal.ini"), 1, 1);
        TStrList copy = r;
        calc5classic::DrawAspectsBetween(image, copy, copy, 114);
    }
}

// The same picture on a Russian desktop (the C library's decimal comma) as under C.
TEST_F(EntryPoints, GoldenNatalClockwise)
{
    // The chart is drawn once under each C library locale and must match the same golden image
    // both times.
    for (const char* locale : {"C", RussianLocale}) {
        SCOPED_TRACE(locale);
        // The locale set here holds only for this loop iteration.
        const ScopedLocale session(locale);
        TChartImage image(kSize, kSize);
        natalChart(image, true);
        expectMatchesGolden(image.image(), QStringLiteral("natal_clockwise"));
    }
}

TEST_F(EntryPoints, GoldenNatalCounterClockwise)
{
    TChartImage image(kSize, kSize);
    natalChart(image, false);
    expectMatchesGolden(image.image(), QStringLiteral("natal_counterclockwise"));
}

TEST_F(EntryPoints, GoldenTransitClockwise)
{
    TChartImage image(kSize, kSize);
    calc5zyq::DrawChartFrame(image, 2);
    TStrList natal = calc5zyq::CalcDrawRadix(image, QStringLiteral("natal.ini"), 1, 1);
    TStrList second = calc5zyq::CalcDrawTransit(image, transitLines, 66, 0, 2);
    calc5zyq::DrawAspectsBetween(image, natal, second, 173);
    expectMatchesGolden(image.image(), QStringLiteral("transit_clockwise"));
}

TEST_F(EntryPoints, GoldenProfectionCounterClockwise)
{
    TChartImage image(kSize, kSize);
    calc5classic::DrawChartFrame(image, 2);
    TStrList natal = calc5classic::CalcDrawRadix(image, QStringLiteral("natal.ini"), 1, 1);
    TStrList second = calc5classic::CalcDrawDirection(image, QStringLiteral("natal.ini"), 66, 1, 2, 30.0);
    // The profection turns the second ring by 30°, and its aspects are drawn with that arc.
    calc5classic::DrawAspectsWithArc(image, natal, second, 173, 30.0);
    expectMatchesGolden(image.image(), QStringLiteral("profection_counterclockwise"));
}

// The compass chart as the compass command draws it: the dial, the bodies turned with it,
// then the 19 Arabic points placed clear of the bodies.
TEST_F(EntryPoints, GoldenCompass)
{
    // The compass points are computed from the natal chart written here.
    writeChart(ChartDataFile::NatalFileName, ChartInput{});
    const CompassPoints points = compassPoints();
    TChartImage image(kSize, kSize);
    calc5zyq::DrawCompassDial(image);
    const TChartResult result = calc5zyq::CalcDrawCompass(image, QStringLiteral("natal.ini"), points.turn, 1);
    // Markers are placed with the turn used for the dial and the glyph positions the compass call
    // returned, so they land clear of the bodies.
    calc5classic::DrawNumberedMarkers(image, 7, points.markers, points.turn, result.Glyphs);
    expectMatchesGolden(image.image(), QStringLiteral("compass"));
}

}  // namespace
