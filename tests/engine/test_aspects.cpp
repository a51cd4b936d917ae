// Aspect lines: the fixed table of the counter-clockwise wheel and the table-driven lines of
// the clockwise wheel, with orbs taken by item number.
#include "ChartWheel.h"
#include "EngineFixture.h"
#include "VarArrayDB.h"
#include "calc5classic.h"
#include "calc5zyq.h"

#include <map>
#include <vector>

namespace {

using namespace Colors;

constexpr int kSize = 640;

QString item(int id, const QString& degMin)
{
    return QStringLiteral("%1 - Item             =  0A00 | %2").arg(id).arg(degMin);
}

TStrList items(const QStringList& l)
{
    TStrList t;
    t.Assign(l);
    return t;
}

int countColor(const TChartImage& image, TColor color)
{
    const QImage img = image.image();
    const QRgb rgb = qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == rgb;
    return n;
}

class Aspects : public EngineTest {
protected:
    // Draws the aspects of one list with itself and gives the number of pixels of a colour.
    int drawn(bool clockwise, const QStringList& list, TColor color)
    {
        TChartImage image(kSize, kSize);
        const TStrList l = items(list);
        if (clockwise)
            calc5zyq::DrawAspectsBetween(image, l, l, 114);
        else
            calc5classic::DrawAspectsBetween(image, l, l, 114);
        return countColor(image, color);
    }
    // Edits a record of the user's copy of "aspclr.dbf" and reopens the tables.
    void editAspect(const QString& angle, const QString& field, const QVariant& value)
    {
        delete DMFrm;
        DMFrm = nullptr;
        {
            DbfTable t(Folders::writableCopy(AspectLineTableName));
            t.open(true);
            ASSERT_TRUE(t.locate([&](const DbfTable& r) { return r.asDouble(QStringLiteral("ID")) == angle.toDouble(); }));
            t.edit();
            t.setValue(field, value);
            t.post();
            t.close();
        }
        DMFrm = new TDMFrm();
    }
};

TEST_F(Aspects, FixedTableOfTheCounterClockwiseWheel)
{
    const struct { const char* a; const char* b; TColor color; bool line; } cases[] = {
        {"10.00", "130.00", clRed, true},
        {"10.00", "138.00", clRed, false},      // 128: no aspect
        {"350.00", "20.00", clFuchsia, true},  // 30 across 0°
        {"10.00", "137.00", clRed, true},      // 127, the bound itself
        {"10.00", "137.01", clRed, false},
        {"0.00", "180.00", clBlue, true},
        {"0.00", "28.00", clBlack, false},     // a conjunction draws nothing
        {"0.00", "45.00", clLime, true},
    };
    for (const auto& c : cases) {
        const int n = drawn(false, {item(0, QString::fromLatin1(c.a)), item(1, QString::fromLatin1(c.b))}, c.color);
        EXPECT_EQ(n > 0, c.line) << c.a << " " << c.b;
    }
}

TEST_F(Aspects, TableLinesTakeTheOrbOfEachItemsOwnNumber)
{
    // 60° record: Sun 2.5, Moon 2.5, Pluto 1.5, true node 1.0; line colour clYellow.
    EXPECT_GT(drawn(true, {item(0, "0.00"), item(1, "65.00")}, clYellow), 0);  // orb 5
    // Pluto in the second place of the list keeps its own orb (4): 65° is out.
    EXPECT_EQ(drawn(true, {item(0, "0.00"), item(9, "65.00")}, clYellow), 0);
    EXPECT_GT(drawn(true, {item(0, "0.00"), item(9, "63.30")}, clYellow), 0);
    // Positions are DegMin: 63°40' is 63.67°, past 60 + 3.5.
    EXPECT_EQ(drawn(true, {item(0, "0.00"), item(10, "63.40")}, clYellow), 0);
    EXPECT_GT(drawn(true, {item(0, "0.00"), item(10, "63.29")}, clYellow), 0);
}

TEST_F(Aspects, AWhiteLineShowsOnTheWheel)
{
    // The wheel's white is transparent on screen: a line coloured white is drawn in silver.
    for (const char* white : {"clWhite", "$FFFFFF", "16777215"}) {
        editAspect("60", "COLORSTR", QString::fromLatin1(white));
        TChartImage image(kSize, kSize);
        const TStrList l = items({item(0, "0.00"), item(1, "65.00")});
        calc5zyq::DrawAspectsBetween(image, l, l, 114);
        image.Transparent = true;
        EXPECT_GT(countColor(image, clSilver), 20) << white;
        int shown = 0;
        const QImage screen = image.displayImage();
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                shown += qAlpha(screen.pixel(x, y)) != 0;
        EXPECT_GT(shown, 20) << white << ": the line is seen through the transparent white";
    }
}

TEST_F(Aspects, CuspsAndFortuneBringNoOrbOfTheirOwn)
{
    // A body and a cusp: the body's orb alone (Sun 2.5 for 60°).
    EXPECT_GT(drawn(true, {item(0, "0.00"), item(15, "62.00")}, clYellow), 0);
    EXPECT_EQ(drawn(true, {item(0, "0.00"), item(15, "63.00")}, clYellow), 0);
    EXPECT_GT(drawn(true, {item(27, "0.00"), item(1, "58.00")}, clYellow), 0);
    // Two cusps, or a cusp and the Part of Fortune: no line, even at an exact aspect.
    EXPECT_EQ(drawn(true, {item(15, "0.00"), item(24, "90.00")}, clGreen), 0);
    EXPECT_EQ(drawn(true, {item(15, "0.00"), item(27, "120.00")}, clRed), 0);
}

// The shipped table's orbs are those of common practice: between any two bodies the
// conjunction and opposition reach at most 10°, the square and trine 8°, the sextile 6° and
// the minor aspects 2°; no aspect is wider than the conjunction, and the luminaries' orbs
// are the widest.
TEST_F(Aspects, ShippedOrbsAreThoseOfCommonPractice)
{
    const auto& fields = ChartEngine::OrbFieldNames();
    DbfTable& t = DMFrm->aspectclr;
    if (!t.isOpen())
        t.open();
    std::map<int, double> widest;  // aspect angle -> widest pair orb
    for (t.first(); !t.eof(); t.next()) {
        const int angle = int(t.asDouble(QStringLiteral("ID")));
        const double limit = angle == 0 || angle == 180 ? 10 : angle == 90 || angle == 120 ? 8 : angle == 60 ? 6 : 2;
        std::vector<double> orbs;
        for (const char* f : fields)
            orbs.push_back(t.asDouble(QString::fromLatin1(f)));
        for (std::size_t a = 0; a < orbs.size(); ++a)
            for (std::size_t b = a; b < orbs.size(); ++b) {
                EXPECT_LE(orbs[a] + orbs[b], limit) << angle << "° " << fields[a] << "-" << fields[b];
                widest[angle] = std::max(widest[angle], orbs[a] + orbs[b]);
            }
        for (std::size_t k = 2; k < orbs.size(); ++k) {
            EXPECT_GE(orbs[0], orbs[k]) << angle << "° " << fields[k];
            EXPECT_GE(orbs[1], orbs[k]) << angle << "° " << fields[k];
        }
        EXPECT_GE(orbs[0] + orbs[1], 2.0) << angle << "°: the luminaries see their aspects";
    }
    ASSERT_EQ(widest.size(), 9u);
    for (const auto& [angle, orb] : widest)
        EXPECT_LE(orb, widest[0]) << angle << "° wider than the conjunction";
}

TEST_F(Aspects, TableOrderAndTheDrawnSwitch)
{
    // Sun–Moon at 44°: only the 45° record (orb 2) matches the shipped table.
    EXPECT_GT(drawn(true, {item(0, "0.00"), item(1, "44.00")}, clLime), 0);
    // Widen the 30° record: both match, the first record in table order wins.
    editAspect(QStringLiteral("30"), QStringLiteral("SUN"), 14.0);
    EXPECT_GT(drawn(true, {item(0, "0.00"), item(1, "44.00")}, clFuchsia), 0);
    EXPECT_EQ(drawn(true, {item(0, "0.00"), item(1, "44.00")}, clLime), 0);
    // A record with CHK 0 is skipped whatever its range.
    editAspect(QStringLiteral("30"), QStringLiteral("CHK"), 0);
    EXPECT_EQ(drawn(true, {item(0, "0.00"), item(1, "44.00")}, clFuchsia), 0);
    EXPECT_GT(drawn(true, {item(0, "0.00"), item(1, "44.00")}, clLime), 0);
}

TEST_F(Aspects, LineStyleAndColourComeFromTheRecord)
{
    // 90° record: solid green. Style 3 draws solid too; style 1 dashes the line.
    const int solid = drawn(true, {item(0, "0.00"), item(1, "90.00")}, clGreen);
    editAspect(QStringLiteral("90"), QStringLiteral("OPTIONLINE"), 3);
    EXPECT_EQ(drawn(true, {item(0, "0.00"), item(1, "90.00")}, clGreen), solid);
    editAspect(QStringLiteral("90"), QStringLiteral("OPTIONLINE"), 1);
    const int dashed = drawn(true, {item(0, "0.00"), item(1, "90.00")}, clGreen);
    EXPECT_GT(dashed, solid / 2);
    EXPECT_LT(dashed, solid);
    editAspect(QStringLiteral("90"), QStringLiteral("COLORSTR"), QStringLiteral("kein Farbe"));
    TChartImage image(kSize, kSize);
    const TStrList l = items({item(0, "0.00"), item(1, "90.00")});
    EXPECT_THROW(calc5zyq::DrawAspectsBetween(image, l, l, 114), EConvertError);
}

TEST_F(Aspects, PositionsAreStoredAndTheArcTurnsTheSecondList)
{
    TChartImage image(kSize, kSize);
    const TStrList a = items({item(0, "10.30")}), b = items({item(1, "110.00")});
    calc5classic::DrawAspectsWithArc(image, a, b, 173, 20.0);
    EXPECT_DOUBLE_EQ(InnerPositions[0][0].toDouble(), calc5classic::MirrorAngle(10.5));
    EXPECT_DOUBLE_EQ(OuterPositions[0][0].toDouble(), calc5classic::MirrorAngle(130.0));
    EXPECT_GT(countColor(image, clRed), 0);  // 119.5° apart: the trine
}

TEST_F(Aspects, ListsLongerThanThePositionStoreAreRefused)
{
    QStringList many;
    for (int i = 0; i < 93; ++i)
        many << item(0, "0.00");
    TChartImage image(kSize, kSize);
    const TStrList l = items(many);
    EXPECT_THROW(calc5zyq::DrawAspectsBetween(image, l, l, 114), ERangeError);
}

}  // namespace
