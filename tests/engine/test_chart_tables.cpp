// The Arabic points and the aspect table's cells.
#include "ArabicPoints.h"
#include "AspectGrid.h"
#include "ChartList.h"
#include "ChartWheel.h"
#include "DbfTable.h"
#include "EngineFixture.h"
#include "VarArrayDB.h"
#include "cacl_sw.h"
#include "calc5classic.h"
#include "calc5zyq.h"

#include <QFile>
#include <cmath>

using ChartEngine::DegMinToDeg;

namespace {

// 15 June 1990 at Moscow: 11:30 UT is a day birth, 23:30 UT a night birth.
ChartInput moscow(int hour)
{
    // Only the date, time and zone are set here; latitude, longitude and house system keep
    // ChartInput's defaults, so every chart built from this helper shares one place and one house
    // system.
    ChartInput c;
    c.day = 15; c.month = 6; c.year = 1990; c.hour = hour; c.minute = 30; c.zone = 3;
    return c;
}

// The DegMin position of item `item` in freshly computed chart lines.
double itemPosition(const ChartInput& input, int mode, int item, int decimals)
{
    // Each call recomputes the whole chart from the input, so asking for five positions costs five
    // full calculations; CalcChartList fills the positions into the lines in place.
    TStrList lines = chartList(input);
    ChartEngine::CalcChartList(lines, mode, 1, ChartEngine::ShowAllItems);
    for (const QString& line : lines.Lines()) {
        double v = 0;
        // The first line whose item number matches and whose position parses wins; lines without a
        // number get -1 and so never match a real item.
        if (ChartEngine::LineItemNumberOr(line, -1) == item && ChartEngine::LinePosition(line, decimals, v))
            return v;
    }
    // ADD_FAILURE records the failure without stopping the test, and the returned 0 only keeps the
    // comparison that follows going.
    ADD_FAILURE() << "no item " << item;
    return 0;
}

// Adds the first two DegMin positions, subtracts the third and folds the sum into [0, 360) decimal
// degrees: x 10.00, y 100.30 and z 350.00 give 10 + 100.5 − 350 = −239.5, which becomes 120.5.
double byHand(double x, double y, double z)
{
    // std::fmod keeps the sign of its first argument, so a negative sum stays negative after it
    // and needs the correction below.
    double v = std::fmod(DegMinToDeg(x) + DegMinToDeg(y) - DegMinToDeg(z), 360.0);
    if (v < 0)
        v += 360.0;
    return v;
}

class ArabicPointsTest : public EngineTest {};

}  // namespace

// For each point checked, the day value must be x + y − z and the night value x + z − y on the
// natal positions, and value(k) must pick day or night by the birth.
TEST_F(ArabicPointsTest, DayAndNightBirthsUseTheirFormulasOnTheNatalPositions)
{
    using namespace ChartEngine;
    for (const int hour : {11, 23}) {
        SCOPED_TRACE(hour);
        const ChartInput in = moscow(hour);
        const ArabicPoints::Result r = ArabicPoints::Compute(chartList(in));
        EXPECT_EQ(r.formulaCode, hour == 11 ? ArabicPoints::DayCode : ArabicPoints::NightCode);

        // Items 0, 1, 5 and 7 are read with two decimals; the cusps below are read with four.
        const double sun = itemPosition(in, BodiesMode, 0, 2), moon = itemPosition(in, BodiesMode, 1, 2);
        const double jupiter = itemPosition(in, BodiesMode, 5, 2), uranus = itemPosition(in, BodiesMode, 7, 2);
        // FirstCuspId is cusp 1 (the Ascendant), +9 is cusp 10, taken here as the midheaven, and
        // +7 is cusp 8.
        const double asc = itemPosition(in, HouseCuspsMode, FirstCuspId, 4);
        const double mc = itemPosition(in, HouseCuspsMode, FirstCuspId + 9, 4);
        const double cusp8 = itemPosition(in, HouseCuspsMode, FirstCuspId + 7, 4);
        // k is the 1-based point number; x, y and z feed byHand in the day order, and the night
        // check swaps y and z.
        struct Case { int k; double x, y, z; };
        for (const Case& c : {Case{1, asc, moon, sun}, Case{11, asc, jupiter, sun}, Case{13, mc, moon, sun},
                              Case{16, asc, cusp8, moon}, Case{18, asc, moon, uranus}}) {
            SCOPED_TRACE(c.k);
            // points is zero-based, so point k sits at index k − 1.
            const ArabicPoints::Point& p = r.points[std::size_t(c.k - 1)];
            // 0.011° is a little over half an arcminute, enough to absorb rounding of DegMin
            // values to whole minutes.
            EXPECT_NEAR(DegMinToDeg(p.day), byHand(c.x, c.y, c.z), 0.011);
            EXPECT_NEAR(DegMinToDeg(p.night), byHand(c.x, c.z, c.y), 0.011);
            // value(k) is compared exactly, since it must be the very DegMin number stored as the
            // day or the night value.
            EXPECT_EQ(r.value(c.k), hour == 11 ? p.day : p.night);
        }
    }
}

// Day or night by the Sun against the horizon, "A" the Ascendant and "МС" the midheaven
// themselves, in every house system: 09:00 UT on 15 December 1990 at Moscow is day, 15:00 UT
// night, and 13:00 UT on 15 June (the Sun 40° high) is day in the Gauquelin sectors too. In
// equal, Vehlow, whole-sign and Morinus houses cusp 10 is not the midheaven.
TEST_F(ArabicPointsTest, DayOrNightAndTheAnglesAreTheSameInEveryHouseSystem)
{
    using namespace ChartEngine;
    struct Moment { int day, month, hour; bool dayBirth; };
    // Each moment sets only day, month and hour; year 1990 and minute 0 are filled in below.
    const Moment moments[] = {{15, 12, 9, true}, {15, 12, 15, false}, {15, 6, 13, true}};
    // h runs over the 15 house-system indices used with HouseSystemLetters.
    for (int h = 0; h < 15; ++h) {
        for (const Moment& m : moments) {
            SCOPED_TRACE(testing::Message() << "system " << h << ", " << m.day << "." << m.month << " " << m.hour);
            ChartInput in;
            in.day = m.day; in.month = m.month; in.year = 1990; in.hour = m.hour; in.minute = 0; in.house = h;
            const ArabicPoints::Result r = ArabicPoints::Compute(chartList(in));
            EXPECT_EQ(r.formulaCode, m.dayBirth ? ArabicPoints::DayCode : ArabicPoints::NightCode);
            // The reference Ascendant and, at AscendantIndex + 1, the midheaven come straight from
            // the cusp routine at longitude 37 + 35/60 and latitude 55.75, independent of which
            // cusp numbers the house system assigns.
            const double asc = CalcHouseCuspAt(ChartJD, HouseSystemLetters.at(h), QStringLiteral("STrop"),
                                               AscendantIndex, 37 + 35 / 60.0, 55.75);
            // work[12] holds the Ascendant and work[13] the midheaven in DegMin; they are compared
            // in degrees within 0.02.
            EXPECT_NEAR(DegMinToDeg(r.work[12]), asc, 0.02);
            const double mc = CalcHouseCuspAt(ChartJD, HouseSystemLetters.at(h), QStringLiteral("STrop"),
                                              AscendantIndex + 1, 37 + 35 / 60.0, 55.75);
            EXPECT_NEAR(DegMinToDeg(r.work[13]), mc, 0.02);
            const double sun = itemPosition(in, BodiesMode, 0, 2), moon = itemPosition(in, BodiesMode, 1, 2);
            // Points 1 and 13 must be built on work[12] and work[13], not on cusps 1 and 10, so
            // they hold even in the systems where cusp 10 is not the midheaven.
            EXPECT_NEAR(DegMinToDeg(r.value(1)), m.dayBirth ? byHand(r.work[12], moon, sun) : byHand(r.work[12], sun, moon),
                        0.011);
            EXPECT_NEAR(DegMinToDeg(r.value(13)), m.dayBirth ? byHand(r.work[13], moon, sun) : byHand(r.work[13], sun, moon),
                        0.011);
        }
    }
}

TEST_F(ArabicPointsTest, HidingBodiesOrDrawingAnotherChartChangesNoPoint)
{
    const ArabicPoints::Result before = ArabicPoints::Compute(chartList(moscow(11)));
    // Hiding the Sun and the Moon from display must leave every point unchanged, since the points
    // are computed from the chart list itself.
    setShown(0, false);  // the Sun
    setShown(1, false);  // the Moon
    const ArabicPoints::Result after = ArabicPoints::Compute(chartList(moscow(11)));
    for (int k = 1; k <= ArabicPoints::PointCount; ++k)
        EXPECT_EQ(after.value(k), before.value(k)) << k;

    // The stored arrays come from the natal file, whatever was computed last.
    writeChart("zyq_radix_db.ini", moscow(11));
    TStrList other = chartList(moscow(23));
    ChartEngine::CalcChartList(other, ChartEngine::BodiesMode, 1, 1);
    EXPECT_EQ(CalcArabicPoints(), ArabicPoints::DayCode);
    // ArabicLots is indexed by point number; in ArabicGrid, point 1's day value sits at [1][0] and
    // its night value at [0][1].
    EXPECT_EQ(ArabicLots[1].toDouble(), before.value(1));
    EXPECT_EQ(ArabicGrid[1][0].toDouble(), before.points[0].day);
    EXPECT_EQ(ArabicGrid[0][1].toDouble(), before.points[0].night);
    // After CalcArabicPoints, RadixResultList holds the natal file's lines, not those of the chart
    // computed last.
    EXPECT_EQ(RadixResultList.Lines(), chartLines(moscow(11)));
}

TEST_F(ArabicPointsTest, ABadNatalFileIsReportedAndStoresNothing)
{
    // A sentinel value: if the failing call wrote anything, this entry would no longer read 77.
    ArabicLots[1] = 77.0;
    ChartInput bad = moscow(11);
    // Month 13 makes the date invalid, so reading the natal file has to fail.
    bad.month = 13;
    writeChart("zyq_radix_db.ini", bad);
    QString error;
    // If nothing is thrown, error stays empty and the startsWith check below fails.
    try {
        CalcArabicPoints();
    } catch (const EOrbiscaError& e) {
        error = e.message();
    }
    EXPECT_TRUE(error.startsWith("zyq_radix_db.ini: недопустимая дата 15.13.1990")) << "names the file: " << error.toStdString();
    EXPECT_EQ(ArabicLots[1].toDouble(), 77.0);
}

TEST(ArabicPointsText, ValuesAndTurnsAsTheWindowsShowThem)
{
    // Values are DegMin: 120.50 reads 120°50′, and 123.05 keeps the leading zero of its minutes.
    EXPECT_EQ(ArabicPoints::FormatValue(120.50), "120°50′");
    EXPECT_EQ(ArabicPoints::FormatValue(123.05), "123°05′");
    EXPECT_EQ(ArabicPoints::FormatValue(0.0), "0°00′");
    EXPECT_EQ(ArabicPoints::Describe(19).dayText, "[A1 +Венера-Юпитер]");
    EXPECT_EQ(ArabicPoints::Describe(16).nightText, "[А + Луна - 8 дом]");
    // The compass turn puts the fourth cusp at 12 o'clock.
    EXPECT_DOUBLE_EQ(Compass::Turn(300.00), 330.0);
    EXPECT_DOUBLE_EQ(Compass::Turn(90.00), 180.0);
    // 270.30 is DegMin for 270.5°, so this result is compared with a tolerance rather than
    // exactly.
    EXPECT_NEAR(Compass::Turn(270.30), 359.5, 1e-9);
}

namespace {

// An aspect-line table of our own: records of angle, one orb for every body, colour, CHK.
struct AspectRow { double angle; double orb; const char* colour; int chk; double sunOrb = -1; };

// Builds a DBF with an ID column holding the aspect angle, one orb column for each name from
// OrbFieldNames, option and colour columns and CHK, then appends one record per row.
QString makeAspectTable(const QString& path, const std::vector<AspectRow>& rows)
{
    QList<DbfTable::FieldDef> fields;
    fields << DbfTable::FieldDef{"ID", DbfTable::FieldType::Double, 8, 2};
    for (const char* f : ChartEngine::OrbFieldNames())
        fields << DbfTable::FieldDef{f, DbfTable::FieldType::Double, 6, 2};
    fields << DbfTable::FieldDef{"OPTIONLINE", DbfTable::FieldType::Integer, 3, 0}
           << DbfTable::FieldDef{"COLORLINE", DbfTable::FieldType::Integer, 3, 0}
           << DbfTable::FieldDef{"COLORSTR", DbfTable::FieldType::String, 20, 0}
           << DbfTable::FieldDef{"CHK", DbfTable::FieldType::Integer, 2, 0};
    // The file is removed first so that create starts from nothing and no rows from an earlier run
    // remain.
    QFile::remove(path);
    DbfTable::create(path, fields);
    DbfTable t(path);
    t.open(true);
    for (const AspectRow& r : rows) {
        t.append();
        t.setValue("ID", r.angle);
        for (const char* f : ChartEngine::OrbFieldNames())
            t.setValue(f, r.orb);
        // The SUN override comes after the loop that filled every orb column, so it replaces the
        // common orb for that one column.
        if (r.sunOrb >= 0)
            t.setValue("SUN", r.sunOrb);
        t.setValue("OPTIONLINE", 0);
        t.setValue("COLORLINE", 0);
        t.setValue("COLORSTR", r.colour);
        t.setValue("CHK", r.chk);
        // post stores the appended record; the table is closed once every row is in.
        t.post();
    }
    t.close();
    return path;
}

// Builds a chart line in the engine's "item - name = … | position" shape, the position printed
// with two decimals: body(1, "Moon", 100.30) gives a line ending in "| 100.30".
QString body(int item, const char* name, double degMin)
{
    return QStringLiteral("%1 - %2             =  x | %3").arg(item).arg(name).arg(degMin, 0, 'f', 2);
}

}  // namespace

TEST_F(ArabicPointsTest, AspectTableDistancesOrbsAndColours)
{
    // Sun 10°00', Moon 100°30' natal; Sun 102°30', Moon 190°00' transit (rows).
    const QStringList inner = {body(0, "Sun", 10.00), body(1, "Moon", 100.30), "15 - House 1    = x | 5.00"};
    const QStringList outer = {body(0, "Sun", 102.30), body(1, "Moon", 190.00)};
    // The square with orbs 1.5 (Sun) + 1 (Moon) reaches 92.5; with 1 + 1 it does not.
    DbfTable wide(makeAspectTable(home->file("wide.dbf"),
                                  {{0, 8, "clYellow", 1}, {90, 1, "clRed", 1, 1.5}, {180, 8, "$FF0000", 0}}));
    // Rows are the transit bodies and columns the natal ones; cells has three entries for two
    // bodies per side, and the extra cell [2][2] stays unfilled.
    const AspectGrid::Table t = AspectGrid::Compute(inner, outer, wide, 3);
    ASSERT_EQ(t.cells.size(), 3u);
    EXPECT_EQ(t.rowHeaders, QStringList({"0 - Sun    ", "1 - Moon   "}));
    EXPECT_EQ(t.columnHeaders, QStringList({"0 - Sun    ", "1 - Moon   "})) << "cusps are no columns";
    // 102.5 − 100.5 = 2 lies within the conjunction's orb 8, so the cell is yellow.
    const AspectGrid::Cell& sunMoon = t.cells[0][1];   // transit Sun 102.5 to natal Moon 100.5
    const AspectGrid::Cell& sunSun = t.cells[0][0];    // 92.5
    const AspectGrid::Cell& moonSun = t.cells[1][0];   // 180: the opposition is switched off
    EXPECT_EQ(sunMoon.text(), "2");
    EXPECT_TRUE(sunMoon.colored);
    EXPECT_EQ(sunMoon.color, Colors::clYellow);
    // 102.5 − 10 = 92.5, reached by the square's summed orbs 1.5 + 1 = 2.5; the text uses a
    // decimal comma.
    EXPECT_EQ(sunSun.text(), "92,5");
    EXPECT_TRUE(sunSun.colored);
    EXPECT_EQ(sunSun.color, Colors::clRed);
    // 190 − 10 = 180 matches the opposition, but its CHK of 0 leaves the cell uncoloured.
    EXPECT_EQ(moonSun.text(), "180");
    EXPECT_FALSE(moonSun.colored);
    EXPECT_FALSE(t.cells[2][2].filled);
    EXPECT_EQ(t.cells[2][2].text(), "");
    EXPECT_TRUE(t.errors.isEmpty());

    // Both records are squares; with the common orb 1 the summed orbs reach only 92, and the
    // second record's colour string cannot be read as a colour.
    DbfTable narrow(makeAspectTable(home->file("narrow.dbf"), {{90, 1, "clRed", 1}, {90, 5, "nocolour", 1}}));
    const AspectGrid::Table n = AspectGrid::Compute(inner, outer, narrow, 3);
    EXPECT_FALSE(n.cells[0][0].colored) << "92.5 lies outside 90 +- 2";
    ASSERT_EQ(n.errors.size(), 1) << "a bad colour is reported once for its record";
    EXPECT_TRUE(n.errors[0].contains("nocolour"));
}

namespace {

class AspectTable : public EngineTest {};

}  // namespace

// After a direction the table compares the natal ring with the turned ring as drawn: the
// diagonal reads the arc, and every cell the distance of the turned body to the natal one.
TEST_F(AspectTable, DiagonalReadsTheArcAfterADirection)
{
    // A default chart becomes the natal data file for every drawing in this test.
    writeChart("natal.ini", ChartInput{});
    // One arc with a fraction and one round arc, each drawn clockwise (calc5zyq) and
    // counter-clockwise (calc5classic).
    for (const double arc : {36.5339, 30.0}) {
        for (const bool clockwise : {true, false}) {
            SCOPED_TRACE(testing::Message() << "arc " << arc << (clockwise ? " clockwise" : " counter-clockwise"));
            TChartImage image(640, 640);
            if (clockwise) {
                calc5zyq::DrawChartFrame(image, 2);
                TStrList natal = calc5zyq::CalcDrawRadix(image, "natal.ini", 1, 1);
                TStrList second = calc5zyq::CalcDrawDirection(image, "natal.ini", 66, 1, 2, arc);
                calc5zyq::DrawAspectsWithArc(image, natal, second, 173, arc);
            } else {
                calc5classic::DrawChartFrame(image, 2);
                TStrList natal = calc5classic::CalcDrawRadix(image, "natal.ini", 1, 1);
                TStrList second = calc5classic::CalcDrawDirection(image, "natal.ini", 66, 1, 2, arc);
                calc5classic::DrawAspectsWithArc(image, natal, second, 173, arc);
            }
            const AspectGrid::Table t =
                AspectGrid::Compute(ChartEngine::LastAspectListA(), ChartEngine::LastAspectListB(), DMFrm->aspectclr);
            ASSERT_EQ(t.rowHeaders, t.columnHeaders);
            // Only the first ten diagonal cells are checked; each body against its own turned self
            // must lie one arc away.
            for (std::size_t i = 0; i < 10; ++i)
                EXPECT_NEAR(t.cells[i][i].distance, arc, 0.03) << i;
            double mars = 0, saturn = 0;
            // Items 4 and 6 are read from the natal planet list with four decimals.
            ASSERT_TRUE(ChartEngine::LinePosition(RadixPlanetList.GetItem(4), 4, mars));
            ASSERT_TRUE(ChartEngine::LinePosition(RadixPlanetList.GetItem(6), 4, saturn));
            // Row 4 is Mars turned by the arc, column 6 natal Saturn, so the cell must show their
            // angular distance.
            EXPECT_NEAR(t.cells[4][6].distance, ChartEngine::AngleDistance(DegMinToDeg(mars) + arc, DegMinToDeg(saturn)),
                        0.03);
        }
    }
    // A chart without a direction compares as it stands.
    TChartImage image(640, 640);
    TStrList natal = calc5zyq::CalcDrawRadix(image, "natal.ini", 1, 1);
    // Drawing the natal list against itself turns nothing, so every diagonal distance reads "0".
    calc5zyq::DrawAspectsBetween(image, natal, natal, 114);
    const AspectGrid::Table t =
        AspectGrid::Compute(ChartEngine::LastAspectListA(), ChartEngine::LastAspectListB(), DMFrm->aspectclr);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(t.cells[i][i].text(), "0") << i;
}

TEST(TurnChartLine, TurnsPositionAndDegMinAndKeepsTheRest)
{
    using ChartEngine::TurnChartLine;
    // The sign letter runs from A to L in 30° steps: 132.05 + 30 = 162.05 moves E to F.
    EXPECT_EQ(TurnChartLine("2 - Mercury             =  12E05N | 132.05", 30.0),
              "2 - Mercury             =  12F05N | 162.05");
    // 350 + 20.5 = 370.5 wraps to 10.5°, written 10.30, and L wraps to A.
    EXPECT_EQ(TurnChartLine("15 - House 1       = 20L00 | 350.00", 20.5), "15 - House 1       = 10A30 | 10.30");
    // 0 − 30 wraps to 330, moving A back to L.
    EXPECT_EQ(TurnChartLine("27 - Pars Fortunae  = 0A00 | 0.00", -30.0), "27 - Pars Fortunae  = 0L00 | 330.00");
    // A line with no position comes back unchanged.
    EXPECT_EQ(TurnChartLine("no position here", 10.0), "no position here");
}

// Every colour the table can paint a cell in carries text of contrast 4.5:1 or more: the
// colours of the shipped aspect table, every named colour, and the colour cube in steps.
TEST_F(AspectTable, EveryCellColourCarriesReadableText)
{
    // Ratios run from 1 for equal colours to 21 for black on white; 4.5 is the threshold demanded
    // below.
    EXPECT_NEAR(AspectGrid::ContrastRatio(Colors::clBlack, Colors::clWhite), 21.0, 1e-9);
    EXPECT_NEAR(AspectGrid::ContrastRatio(Colors::clBlue, Colors::clBlue), 1.0, 1e-9);
    EXPECT_LT(AspectGrid::ContrastRatio(Colors::clBlack, Colors::clBlue), 4.5) << "black on blue does not read";

    std::vector<Colors::TColor> colours;
    // The shipped table may already be open; every record's COLORSTR is collected.
    DbfTable& shipped = DMFrm->aspectclr;
    if (!shipped.isOpen())
        shipped.open();
    for (shipped.first(); !shipped.eof(); shipped.next())
        colours.push_back(Colors::stringToColor(shipped.asString("COLORSTR").trimmed()));
    ASSERT_EQ(colours.size(), 9u);
    using namespace Colors;
    for (TColor c : {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed, clLime,
                     clYellow, clBlue, clFuchsia, clAqua, clWhite, clMoneyGreen, clSkyBlue, clCream, clMedGray,
                     clBtnFace, clHighlight, clWindow, clWindowText})
        colours.push_back(c);
    // Steps of 15 give 18 values per channel (0 to 255), 5832 colours in all; red is packed in the
    // low byte and blue in the high one.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15)
                colours.push_back(TColor(r | g << 8 | b << 16));
    for (TColor c : colours) {
        // Whatever text colour TextColorOn picks must reach 4.5:1 on that background.
        const TColor text = AspectGrid::TextColorOn(c);
        EXPECT_GE(AspectGrid::ContrastRatio(text, c), 4.5) << Colors::colorToString(c).toStdString();
    }

    // The cells take it: a blue cell has white text, a silver one black.
    const QStringList inner = {body(0, "Sun", 10.00), body(1, "Moon", 100.00)};
    // Sun 10 and Moon 100 are 90 apart, so cell [0][1] takes the square's blue, while [0][0] at
    // distance 0 takes the conjunction's silver.
    DbfTable own(makeAspectTable(home->file("blue.dbf"), {{0, 1, "clSilver", 1}, {90, 1, "clBlue", 1}}));
    const AspectGrid::Table t = AspectGrid::Compute(inner, inner, own, 2);
    ASSERT_TRUE(t.cells[0][1].colored);
    EXPECT_EQ(t.cells[0][1].color, clBlue);
    EXPECT_EQ(t.cells[0][1].textColor(), clWhite);
    EXPECT_EQ(t.cells[0][0].textColor(), clBlack);
    EXPECT_GE(AspectGrid::ContrastRatio(t.cells[0][1].textColor(), t.cells[0][1].color), 4.5);
}
