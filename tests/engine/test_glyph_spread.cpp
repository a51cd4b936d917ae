// Bodies close together on one ring: their glyph boxes are spread along the ring so that
// none hides another, in their order; a body that collides with none stays where it is.
// Marks drawn after them (the compass chart's markers, the house numbers of a second ring)
// stand clear of them, and the house numbers outside the band stay within the picture.
#include "ChartData.h"
#include "ChartList.h"
#include "ChartWheel.h"
#include "EngineFixture.h"
#include "calc5classic.h"
#include "calc5zyq.h"

#include <algorithm>
#include <cmath>

namespace {

using ChartEngine::ClockwisePolicy;
using ChartEngine::CounterClockwisePolicy;
using ChartEngine::PlanetGlyphBoxes;
using ChartEngine::TWheelGeometry;
using ChartEngine::TWheelPolicy;

constexpr int kSize = 640;  // cx = cy = 320, R = 299, natal glyphs at R - 80 = 219

QString degMin(double degrees)
{
    double d = std::fmod(degrees + 360.0, 360.0);
    const int whole = int(d);
    const int minutes = int(std::lround((d - whole) * 60.0));
    return QStringLiteral("%1.%2").arg(whole).arg(minutes, 2, 10, QLatin1Char('0'));
}

TStrList bodies(const std::vector<std::pair<int, double>>& items)
{
    TStrList t;
    for (const auto& [id, degrees] : items)
        t.Add(QStringLiteral("%1 - Body             =  0A00 | %2").arg(id).arg(degMin(degrees)));
    return t;
}

// The angle of a box's centre seen from the wheel's centre, brought near `around`.
double angleOf(const QRect& box, double around)
{
    const QPointF c = QRectF(box).center() - QPointF(kSize / 2, kSize / 2);
    double a = std::atan2(c.y(), c.x()) * 180.0 / M_PI;
    while (a < around - 180) a += 360;
    while (a > around + 180) a -= 360;
    return a;
}

void expectApartAndInOrder(const std::vector<QRect>& boxes, std::size_t clusterSize, double around, bool mirrored,
                           const std::string& what)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].intersects(boxes[j])) << what << ": boxes " << i << " and " << j;
    // The list holds the cluster in ascending longitude, which the mirrored wheel draws the
    // other way round.
    for (std::size_t i = 1; i < clusterSize; ++i) {
        const double before = angleOf(boxes[i - 1], around), after = angleOf(boxes[i], around);
        EXPECT_TRUE(mirrored ? after < before : after > before) << what << ": order at " << i;
        EXPECT_LT(std::fabs(after - around), 30.0) << what << ": spread no further than needed";
    }
}

class GlyphSpread : public EngineTest {};

TEST_F(GlyphSpread, ClusterOfFiveWithinSixDegreesAroundTheWheel)
{
    for (const TWheelPolicy* p : {&ClockwisePolicy, &CounterClockwisePolicy})
        for (int start = 0; start < 360; start += 15) {
            const double s = start + 0.5;
            TChartImage image(kSize, kSize);
            // Sun, Moon, Mercury (size 26), Venus (24), Mars within 6 degrees; Saturn, 3 pixels
            // further out, on the far side, alone.
            const TStrList list = bodies({{0, s}, {1, s + 1.2}, {2, s + 2.9}, {3, s + 4.1}, {4, s + 5.9}, {6, s + 180}});
            const std::vector<QRect> boxes = PlanetGlyphBoxes(*p, image, 8, list);
            ASSERT_EQ(boxes.size(), 6u);
            const double middle = p->mirrored ? ChartEngine::MirrorAngle(s + 3) : s + 3;
            expectApartAndInOrder(boxes, 5, middle, p->mirrored, "start " + std::to_string(start));

            // The lonely Saturn stands where the wheel puts every glyph: its corner half its
            // size (23: 12 pixels) off its point at R - 77.
            const double lonSaturn = ChartEngine::DegMinToDeg(degMin(s + 180).toDouble());
            const double a = (p->mirrored ? ChartEngine::MirrorAngle(lonSaturn) : lonSaturn) * M_PI / 180.0;
            const QPoint corner(320 + int(std::nearbyint(222 * std::cos(a))) - 12,
                                320 + int(std::nearbyint(222 * std::sin(a))) - 12);
            EXPECT_EQ(boxes[5].topLeft(), corner) << start;
        }
}

TEST_F(GlyphSpread, ClusterAcrossTheStartOfAries)
{
    TChartImage image(kSize, kSize);
    const TStrList list = bodies({{0, 357.0}, {1, 358.3}, {2, 359.5}, {3, 0.4}, {4, 2.0}});
    const std::vector<QRect> boxes = PlanetGlyphBoxes(ClockwisePolicy, image, 8, list);
    ASSERT_EQ(boxes.size(), 5u);
    expectApartAndInOrder(boxes, 5, 0.0, false, "across 0");
    // Spread about the cluster's middle: some glyphs go back into Pisces, some into Aries.
    EXPECT_LT(angleOf(boxes[0], 0), -3.0);
    EXPECT_GT(angleOf(boxes[4], 0), 2.0);
}

TEST_F(GlyphSpread, BodiesApartAreNotMovedAndTheDrawingFollowsTheBoxes)
{
    TChartImage image(kSize, kSize);
    const TStrList apart = bodies({{0, 10}, {1, 25}, {5, 40}});
    const std::vector<QRect> boxes = PlanetGlyphBoxes(ClockwisePolicy, image, 8, apart);
    const TWheelGeometry g(image);
    const double angles[] = {10, 25, 40};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(boxes[std::size_t(i)].topLeft(), g.at(angles[i], g.R - 80) - QPoint(12, 12)) << i;

    // Drawn: every box of a spread cluster is an opaque black box with its glyph.
    TChartImage drawn(kSize, kSize);
    const TStrList cluster = bodies({{0, 200}, {1, 200.5}, {2, 201}, {3, 202}, {4, 203}});
    calc5zyq::DrawPlanets(drawn, 8, cluster);
    for (const QRect& box : PlanetGlyphBoxes(ClockwisePolicy, drawn, 8, cluster)) {
        int black = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                black += drawn.Canvas().Pixel(x, y) == Colors::clBlack;
        EXPECT_GT(black, box.width() * box.height() / 2);
    }
}

}  // namespace

// ---- marks placed clear of the glyphs, and house numbers within the picture ----

namespace {

bool anyMeet(const std::vector<QRect>& a, const std::vector<QRect>& b)
{
    for (const QRect& x : a)
        for (const QRect& y : b)
            if (x.intersects(y))
                return true;
    return false;
}

void expectApart(const std::vector<QRect>& boxes, const std::string& what)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].intersects(boxes[j])) << what << ": " << i << " and " << j;
}

int blackIn(TChartImage& image, const QRect& box)
{
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += image.Canvas().Pixel(x, y) == Colors::clBlack;
    return n;
}

class MarkPlacement : public EngineTest {};

}  // namespace

// The compass chart of a usual natal chart: at its own place marker 1, 3, 6, 10, 11 or 19
// would stand under a body glyph; placed, no marker box meets a glyph box or another marker,
// and each is drawn where it is placed.
TEST_F(MarkPlacement, CompassMarkersStandClearOfTheGlyphs)
{
    ChartInput june;
    june.day = 15; june.month = 6; june.hour = 11; june.minute = 30;
    for (const ChartInput& chart : {ChartInput{}, june}) {
        writeChart(ChartDataFile::NatalFileName, chart);
        const CompassPoints points = compassPoints();
        const TStrList& markers = points.markers;
        const double turn = points.turn;
        for (const int size : {517, 640, 800}) {
            SCOPED_TRACE(testing::Message() << chart.month << ", " << size);
            TChartImage image(size, size);
            calc5zyq::DrawCompassDial(image);
            const TChartResult result = calc5zyq::CalcDrawCompass(image, ChartDataFile::NatalFileName, turn, 1);
            ASSERT_EQ(result.Glyphs.size(), 16u);  // the bodies and the Part of Fortune
            if (size == 640 && chart.month == 1) {
                EXPECT_TRUE(anyMeet(ChartEngine::NumberedMarkerBoxes(image, 7, markers, turn, {}), result.Glyphs))
                    << "where they belong, some markers stand under the glyphs";
            }
            const std::vector<QRect> boxes = ChartEngine::NumberedMarkerBoxes(image, 7, markers, turn, result.Glyphs);
            ASSERT_EQ(boxes.size(), 19u);
            EXPECT_FALSE(anyMeet(boxes, result.Glyphs));
            expectApart(boxes, "markers");
            calc5classic::DrawNumberedMarkers(image, 7, markers, turn, result.Glyphs);
            for (const QRect& box : boxes)
                EXPECT_GT(blackIn(image, box), box.width() * box.height() / 3);
        }
    }
}

// The house numbers of a direction ring stand clear of that ring's glyphs, in both units,
// whichever the unit draws first.
TEST_F(MarkPlacement, DirectionRingHouseNumbersStandClearOfItsGlyphs)
{
    writeChart(QStringLiteral("natal.ini"), ChartInput{});
    for (int arc = 0; arc < 360; arc += 15)
        for (int unit = 0; unit < 2; ++unit) {
            SCOPED_TRACE(testing::Message() << "arc " << arc << " unit " << unit);
            TChartImage image(640, 640);
            const TChartResult r =
                unit == 0 ? calc5zyq::CalcDrawDirection(image, QStringLiteral("natal.ini"), 66, 1, 2, arc)
                          : calc5classic::CalcDrawDirection(image, QStringLiteral("natal.ini"), 66, 1, 2, arc);
            ASSERT_EQ(r.HouseNumbers.size(), 12u);
            ASSERT_EQ(r.Glyphs.size(), 15u);
            EXPECT_FALSE(anyMeet(r.HouseNumbers, r.Glyphs));
            expectApart(r.HouseNumbers, "house numbers");
            for (const QRect& box : r.HouseNumbers)
                EXPECT_GT(blackIn(image, box), box.width() * box.height() / 3) << "drawn where placed";
        }
}

// The compass dial's bearings outside the band lie within the picture at every size the
// chart window draws (its smallest picture is some 230 pixels wide); where
// the picture is large enough they stand at R + 15 ("90" at 3 o'clock, "360" at 12), and
// where it is not they move in along their angle only until they fit.
TEST_F(MarkPlacement, CompassBearingsLieWithinTheImageAtEverySize)
{
    for (const int size : {120, 300, 517, 640, 700, 899, 1200}) {
        TChartImage image(size, size);
        calc5zyq::DrawCompassDial(image);
        const TWheelGeometry g(image);
        const QRect inside(0, 0, size, size);
        const std::vector<QRect> boxes = ChartEngine::DialBearingBoxes(image);
        ASSERT_EQ(boxes.size(), 13u);
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            const QRect& box = boxes[k];
            EXPECT_TRUE(inside.contains(box)) << size << " bearing " << k;
            const QPoint home = g.at(30.0 * double(k), g.R + 15) - QPoint(8, 8);
            const bool atEdge = box.left() <= 1 || box.top() <= 1 || box.right() >= size - 2 || box.bottom() >= size - 2;
            EXPECT_TRUE(box.topLeft() == home || atEdge) << size << " bearing " << k << " moved in no further than needed";
            if (size >= 1200) {
                EXPECT_EQ(box.topLeft(), home) << "bearing " << k;
            }
            if (size >= 300) {
                EXPECT_GT(blackIn(image, box), box.width() * box.height() / 3) << size << " bearing " << k;
            }
        }
    }
}

// Every house number of the natal ring lies within the picture, from the smallest chart the
// window draws (50 pixels) to a large one, wherever the cusps fall.
TEST_F(MarkPlacement, HouseNumbersLieWithinTheImageAtEverySize)
{
    for (const int size : {50, 120, 300, 321, 517, 640, 799, 1024, 1600}) {
        TChartImage image(size, size);
        const QRect inside(0, 0, size, size);
        for (const TWheelPolicy* p : {&ClockwisePolicy, &CounterClockwisePolicy})
            for (int start = 0; start < 360; start += 5) {
                TStrList cusps;
                for (int n = 0; n < 12; ++n)
                    cusps.Add(QStringLiteral("%1 - House %2       = 0A00 | %3").arg(15 + n).arg(n + 1).arg(degMin(start + 30 * n)));
                const std::vector<QRect> boxes = ChartEngine::HouseNumberBoxes(*p, image, cusps);
                ASSERT_EQ(boxes.size(), 12u);
                for (std::size_t n = 0; n < 12; ++n)
                    EXPECT_TRUE(inside.contains(boxes[n])) << size << " start " << start << " house " << n + 1;
            }
    }
    // As a chart draws them: the number of house 12 at 3 o'clock reaches the edge, not past it.
    writeChart(QStringLiteral("natal.ini"), ChartInput{});
    TChartImage image(640, 640);
    const TChartResult r = calc5zyq::CalcDrawRadix(image, QStringLiteral("natal.ini"), 1, 1);
    ASSERT_EQ(r.HouseNumbers.size(), 12u);
    for (const QRect& box : r.HouseNumbers) {
        EXPECT_TRUE(QRect(0, 0, 640, 640).contains(box));
        EXPECT_GT(blackIn(image, box), box.width() * box.height() / 3);
    }
}
