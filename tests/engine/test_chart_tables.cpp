// The Arabic points and the aspect table's cells.
#include "ArabicPoints.h"
#include "AspectGrid.h"
#include "ChartList.h"
#include "ChartWheel.h"
#include "DbfTable.h"
#include "EngineFixture.h"
#include "VarArrayDB.h"
#include "cacl_sw.h"

#include <QFile>
#include <cmath>

using ChartEngine::DegMinToDeg;

namespace {

// 15 June 1990 at Moscow: 11:30 UT is a day birth, 23:30 UT a night birth.
ChartInput moscow(int hour)
{
    ChartInput c;
    c.day = 15; c.month = 6; c.year = 1990; c.hour = hour; c.minute = 30; c.zone = 3;
    return c;
}

// The DegMin position of item `item` in freshly computed chart lines.
double itemPosition(const ChartInput& input, int mode, int item, int decimals)
{
    TStrList lines = chartList(input);
    ChartEngine::CalcChartList(lines, mode, 1, ChartEngine::ShowAllItems);
    for (const QString& line : lines.Lines()) {
        double v = 0;
        if (ChartEngine::LineItemNumberOr(line, -1) == item && ChartEngine::LinePosition(line, decimals, v))
            return v;
    }
    ADD_FAILURE() << "no item " << item;
    return 0;
}

double byHand(double x, double y, double z)
{
    double v = std::fmod(DegMinToDeg(x) + DegMinToDeg(y) - DegMinToDeg(z), 360.0);
    if (v < 0)
        v += 360.0;
    return v;
}

class ArabicPointsTest : public EngineTest {};

}  // namespace

TEST_F(ArabicPointsTest, DayAndNightBirthsUseTheirFormulasOnTheNatalPositions)
{
    using namespace ChartEngine;
    for (const int hour : {11, 23}) {
        SCOPED_TRACE(hour);
        const ChartInput in = moscow(hour);
        const ArabicPoints::Result r = ArabicPoints::Compute(chartList(in));
        EXPECT_EQ(r.formulaCode, hour == 11 ? ArabicPoints::DayCode : ArabicPoints::NightCode);

        const double sun = itemPosition(in, BodiesMode, 0, 2), moon = itemPosition(in, BodiesMode, 1, 2);
        const double jupiter = itemPosition(in, BodiesMode, 5, 2), uranus = itemPosition(in, BodiesMode, 7, 2);
        const double asc = itemPosition(in, HouseCuspsMode, FirstCuspId, 4);
        const double mc = itemPosition(in, HouseCuspsMode, FirstCuspId + 9, 4);
        const double cusp8 = itemPosition(in, HouseCuspsMode, FirstCuspId + 7, 4);
        struct Case { int k; double x, y, z; };
        for (const Case& c : {Case{1, asc, moon, sun}, Case{11, asc, jupiter, sun}, Case{13, mc, moon, sun},
                              Case{16, asc, cusp8, moon}, Case{18, asc, moon, uranus}}) {
            SCOPED_TRACE(c.k);
            const ArabicPoints::Point& p = r.points[std::size_t(c.k - 1)];
            EXPECT_NEAR(DegMinToDeg(p.day), byHand(c.x, c.y, c.z), 0.011);
            EXPECT_NEAR(DegMinToDeg(p.night), byHand(c.x, c.z, c.y), 0.011);
            EXPECT_EQ(r.value(c.k), hour == 11 ? p.day : p.night);
        }
    }
}

TEST_F(ArabicPointsTest, HidingBodiesOrDrawingAnotherChartChangesNoPoint)
{
    const ArabicPoints::Result before = ArabicPoints::Compute(chartList(moscow(11)));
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
    EXPECT_EQ(ArabicLots[1].toDouble(), before.value(1));
    EXPECT_EQ(ArabicGrid[1][0].toDouble(), before.points[0].day);
    EXPECT_EQ(ArabicGrid[0][1].toDouble(), before.points[0].night);
    EXPECT_EQ(RadixResultList.Lines(), chartLines(moscow(11)));
}

TEST_F(ArabicPointsTest, ABadNatalFileIsReportedAndStoresNothing)
{
    ArabicLots[1] = 77.0;
    ChartInput bad = moscow(11);
    bad.month = 13;
    writeChart("zyq_radix_db.ini", bad);
    QString error;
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
    EXPECT_EQ(ArabicPoints::FormatValue(120.50), "120°50′");
    EXPECT_EQ(ArabicPoints::FormatValue(123.05), "123°05′");
    EXPECT_EQ(ArabicPoints::FormatValue(0.0), "0°00′");
    EXPECT_EQ(ArabicPoints::Describe(19).dayText, "[A1 +Венера-Юпитер]");
    EXPECT_EQ(ArabicPoints::Describe(16).nightText, "[А + Луна - 8 дом]");
    // The compass turn puts the fourth cusp at 12 o'clock.
    EXPECT_DOUBLE_EQ(Compass::Turn(300.00), 330.0);
    EXPECT_DOUBLE_EQ(Compass::Turn(90.00), 180.0);
    EXPECT_NEAR(Compass::Turn(270.30), 359.5, 1e-9);
}

namespace {

// An aspect-line table of our own: records of angle, one orb for every body, colour, CHK.
struct AspectRow { double angle; double orb; const char* colour; int chk; double sunOrb = -1; };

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
    QFile::remove(path);
    DbfTable::create(path, fields);
    DbfTable t(path);
    t.open(true);
    for (const AspectRow& r : rows) {
        t.append();
        t.setValue("ID", r.angle);
        for (const char* f : ChartEngine::OrbFieldNames())
            t.setValue(f, r.orb);
        if (r.sunOrb >= 0)
            t.setValue("SUN", r.sunOrb);
        t.setValue("OPTIONLINE", 0);
        t.setValue("COLORLINE", 0);
        t.setValue("COLORSTR", r.colour);
        t.setValue("CHK", r.chk);
        t.post();
    }
    t.close();
    return path;
}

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
    const AspectGrid::Table t = AspectGrid::Compute(inner, outer, wide, 3);
    ASSERT_EQ(t.cells.size(), 3u);
    EXPECT_EQ(t.rowHeaders, QStringList({"0 - Sun    ", "1 - Moon   "}));
    EXPECT_EQ(t.columnHeaders, QStringList({"0 - Sun    ", "1 - Moon   "})) << "cusps are no columns";
    const AspectGrid::Cell& sunMoon = t.cells[0][1];   // transit Sun 102.5 to natal Moon 100.5
    const AspectGrid::Cell& sunSun = t.cells[0][0];    // 92.5
    const AspectGrid::Cell& moonSun = t.cells[1][0];   // 180: the opposition is switched off
    EXPECT_EQ(sunMoon.text(), "2");
    EXPECT_TRUE(sunMoon.colored);
    EXPECT_EQ(sunMoon.color, Colors::clYellow);
    EXPECT_EQ(sunSun.text(), "92,5");
    EXPECT_TRUE(sunSun.colored);
    EXPECT_EQ(sunSun.color, Colors::clRed);
    EXPECT_EQ(moonSun.text(), "180");
    EXPECT_FALSE(moonSun.colored);
    EXPECT_FALSE(t.cells[2][2].filled);
    EXPECT_EQ(t.cells[2][2].text(), "");
    EXPECT_TRUE(t.errors.isEmpty());

    DbfTable narrow(makeAspectTable(home->file("narrow.dbf"), {{90, 1, "clRed", 1}, {90, 5, "nocolour", 1}}));
    const AspectGrid::Table n = AspectGrid::Compute(inner, outer, narrow, 3);
    EXPECT_FALSE(n.cells[0][0].colored) << "92.5 lies outside 90 +- 2";
    ASSERT_EQ(n.errors.size(), 1) << "a bad colour is reported once for its record";
    EXPECT_TRUE(n.errors[0].contains("nocolour"));
}
