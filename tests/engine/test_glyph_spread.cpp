// Bodies close together on one ring: their glyph boxes are spread along the ring so that
// none hides another, in their order; a body that collides with none stays where it is.
#include "ChartList.h"
#include "ChartWheel.h"
#include "EngineFixture.h"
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
