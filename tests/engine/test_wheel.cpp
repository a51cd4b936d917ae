// The wheel's pixel geometry in both directions: radius, rings, sectors, glyph corners,
// ticks, bodies and cusps.
#include "ChartWheel.h"
#include "EngineFixture.h"
#include "calc5classic.h"
#include "calc5zyq.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace Colors;
using ChartEngine::TWheelGeometry;

constexpr int kSize = 640;  // cx = cy = 320, R = 299

int leftmost(TChartImage& image, int row, TColor color)
{
    for (int x = 0; x < image.Width(); ++x)
        if (image.Canvas().Pixel(x, row) == color)
            return x;
    return -1;
}

int countColor(TChartImage& image, TColor color)
{
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            n += image.Canvas().Pixel(x, y) == color;
    return n;
}

bool hasColorNear(TChartImage& image, QPoint p, int radius, TColor color)
{
    for (int y = p.y() - radius; y <= p.y() + radius; ++y)
        for (int x = p.x() - radius; x <= p.x() + radius; ++x)
            if (image.Canvas().Pixel(x, y) == color)
                return true;
    return false;
}

// The black pixels around p, moved to their own top left corner: the shape of the glyph drawn
// there, wherever on the wheel it stands.
std::vector<QPoint> glyphShape(TChartImage& image, QPoint p, int radius = 14)
{
    std::vector<QPoint> shape;
    for (int y = p.y() - radius; y <= p.y() + radius; ++y)
        for (int x = p.x() - radius; x <= p.x() + radius; ++x)
            if (image.Canvas().Pixel(x, y) == Colors::clBlack)
                shape.emplace_back(x, y);
    if (shape.empty())
        return shape;
    int left = shape.front().x(), top = shape.front().y();
    for (const QPoint& q : shape) {
        left = std::min(left, q.x());
        top = std::min(top, q.y());
    }
    for (QPoint& q : shape)
        q -= QPoint(left, top);
    return shape;
}

TStrList lines(const QStringList& l)
{
    TStrList t;
    t.Assign(l);
    return t;
}

QString body(int id, const QString& degMin)
{
    return QStringLiteral("%1 - Body             =  0A00 | %2").arg(id).arg(degMin);
}

class Wheel : public EngineTest {};

TEST(MirrorAngle, Table)
{
    const double cases[][2] = {{0, 180},   {90, 90},       {180, 360},   {270, 270},
                               {360, 180}, {359.99, 180.01}, {719.7, 180.3}, {-30, 210}};
    for (const auto& c : cases) {
        EXPECT_NEAR(calc5zyq::MirrorAngle(c[0]), c[1], 1e-9) << c[0];
        EXPECT_NEAR(calc5classic::MirrorAngle(c[0]), c[1], 1e-9) << c[0];
    }
}

TEST_F(Wheel, RadiusFollowsTheWidthAndRingsLieAtTheirRadii)
{
    TChartImage tall(kSize, 400);
    EXPECT_EQ(TWheelGeometry(tall).R, 299);
    for (int dir = 0; dir < 2; ++dir) {
        TChartImage image(kSize, kSize);
        if (dir == 0)
            calc5zyq::DrawChartFrame(image, 2);
        else
            calc5classic::DrawChartFrame(image, 2);
        const int row = 325;  // clear of every sector boundary
        EXPECT_EQ(leftmost(image, row, clRed), 320 - 299) << dir;             // R
        EXPECT_EQ(image.Canvas().Pixel(320 - 249, row), clRed) << dir;       // R - 50
        EXPECT_EQ(leftmost(image, row, 0xFBFBFB), 320 - 189) << dir;         // R - 110
        EXPECT_EQ(image.Canvas().Pixel(320 - 129, row), 0xFBFBFB) << dir;    // R - 170
        // degree ticks of the first ring: from R - 56 outwards (centre one pixel higher)
        EXPECT_TRUE(hasColorNear(image, QPoint(320 + 243, 319), 0, clMaroon)) << dir;
        EXPECT_TRUE(hasColorNear(image, QPoint(320 + 252, 319), 0, clMaroon)) << dir;
        EXPECT_FALSE(hasColorNear(image, QPoint(320 + 254, 319), 0, clMaroon)) << dir;
        EXPECT_FALSE(image.Canvas().Pixel(20, 320) == clRed);
    }
}

TEST_F(Wheel, SectorColoursFollowTheScreenOrder)
{
    // sign -> colour in the clockwise and in the counter-clockwise wheel
    const TColor cw[4] = {0xB0B0FF, 0xA8FFFF, 0xB5FF9B, 0xFFAAAA};
    const TColor ccw[4] = {0xA8FFFF, 0xB0B0FF, 0xFFAAAA, 0xB5FF9B};
    TChartImage a(kSize, kSize), b(kSize, kSize);
    calc5zyq::DrawChartFrame(a, 1);
    calc5classic::DrawChartFrame(b, 1);
    const TWheelGeometry g(a);
    for (int sign = 0; sign < 12; ++sign) {
        // a point of the band off the glyph: 5° into the sign
        const double lon = 30.0 * sign + 5.0;
        EXPECT_EQ(a.Canvas().Pixel(g.at(lon, g.R - 8).x(), g.at(lon, g.R - 8).y()), cw[sign % 4]) << sign;
        const double m = calc5classic::MirrorAngle(lon);
        EXPECT_EQ(b.Canvas().Pixel(g.at(m, g.R - 8).x(), g.at(m, g.R - 8).y()), ccw[sign % 4]) << sign;
    }
}

TEST_F(Wheel, AriesGlyphStandsAt15DegreesOrAt165)
{
    // Both wheels draw a glyph at 15° and at 165°: Aries and Virgo, in opposite places.
    TChartImage a(kSize, kSize), b(kSize, kSize);
    calc5zyq::DrawChartFrame(a, 1);
    calc5classic::DrawChartFrame(b, 1);
    const TWheelGeometry g(a);
    const auto aries = glyphShape(a, g.at(15, g.R - 25));
    const auto virgo = glyphShape(a, g.at(165, g.R - 25));
    ASSERT_FALSE(aries.empty());
    ASSERT_FALSE(virgo.empty());
    ASSERT_NE(aries, virgo);
    EXPECT_EQ(glyphShape(b, g.at(165, g.R - 25)), aries);  // counter-clockwise: Aries at 165°
    EXPECT_EQ(glyphShape(b, g.at(15, g.R - 25)), virgo);   // and Virgo at 15°
    // Pisces stands at 345° / 195°: the two pictures are mirror images in their band.
    EXPECT_EQ(glyphShape(b, g.at(195, g.R - 25)), glyphShape(a, g.at(345, g.R - 25)));
}

TEST_F(Wheel, FrameWithoutRingsAndFrameDiscardsEarlierDrawing)
{
    for (int rings : {0, 4}) {
        TChartImage image(kSize, kSize);
        calc5zyq::DrawTick(image, 50, 0, 20);
        calc5zyq::DrawChartFrame(image, rings);
        EXPECT_EQ(countColor(image, clMaroon), 0) << rings;
        EXPECT_EQ(countColor(image, 0xFBFBFB), 0) << rings;
        EXPECT_EQ(countColor(image, clYellow), 0) << rings;
        EXPECT_GT(countColor(image, clBlack), 100) << rings;  // the sign glyphs
    }
}

// A frame drawn again, after frames of other sizes, directions and ring counts and over
// earlier drawing, is the frame first drawn for its own: the same pixels, pen, brush, font
// and pen position.
TEST_F(Wheel, FrameDrawnAgainIsTheFrameOfItsSizeDirectionAndRings)
{
    struct Case {
        int width, height;
        void (*draw)(TChartImage&, int);
        int rings;
    };
    const Case cases[] = {{517, 503, calc5zyq::DrawChartFrame, 1},     {517, 503, calc5classic::DrawChartFrame, 1},
                          {517, 503, calc5zyq::DrawChartFrame, 2},     {503, 517, calc5zyq::DrawChartFrame, 1},
                          {503, 517, calc5classic::DrawChartFrame, 2}, {517, 517, calc5classic::DrawChartFrame, 2}};
    struct Drawn {
        QImage pixels;
        TCanvas::Pen pen;
        TCanvas::Brush brush;
        TCanvas::Font font;
        QPoint penPos;
    };
    auto drawn = [](TChartImage& image) {
        TCanvas& c = image.Canvas();
        return Drawn{c.image().copy(), c.pen, c.brush, c.font, c.PenPos()};
    };
    std::vector<Drawn> first;
    for (const Case& k : cases) {
        TChartImage image(k.width, k.height);
        k.draw(image, k.rings);
        first.push_back(drawn(image));
    }
    for (std::size_t i = 0; i < first.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(first[i].pixels, first[j].pixels) << i << " " << j;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Case& k = cases[std::size(cases) - 1 - i];
            const Drawn& f = first[std::size(cases) - 1 - i];
            TChartImage image(k.width, k.height);
            calc5zyq::DrawTick(image, 50, 0, 20);
            image.Transparent = image.Opaque = image.AutoSize = false;
            k.draw(image, k.rings);
            const Drawn again = drawn(image);
            EXPECT_EQ(again.pixels, f.pixels) << i;
            EXPECT_EQ(again.pen.color, f.pen.color) << i;
            EXPECT_EQ(again.brush.color, f.brush.color) << i;
            EXPECT_EQ(again.brush.style, f.brush.style) << i;
            EXPECT_EQ(again.font.name, f.font.name) << i;
            EXPECT_EQ(again.font.size, f.font.size) << i;
            EXPECT_EQ(again.font.color, f.font.color) << i;
            EXPECT_EQ(again.penPos, f.penPos) << i;
            EXPECT_TRUE(image.Transparent && image.Opaque && image.AutoSize) << i;
            // Drawing on the copy leaves the kept frame as it was.
            calc5zyq::DrawTick(image, 50, 0, 20);
        }
    }
}

TEST_F(Wheel, GlyphCornerIsHalfTheSizeOffItsPoint)
{
    const struct { int size, offset; } cases[] = {{23, 12}, {25, 12}, {20, 10}, {14, 7}};
    for (const auto& c : cases) {
        TChartImage image(kSize, kSize);
        calc5zyq::DrawGlyphAt(image, 100, 0, QStringLiteral("Q"), c.size, 0, 0);
        const int x = 420 - c.offset, y = 320 - c.offset;
        EXPECT_EQ(image.Canvas().Pixel(x, y), clBlack) << c.size;
        EXPECT_EQ(image.Canvas().Pixel(x - 1, y), clWhite) << c.size;
        EXPECT_EQ(image.Canvas().Pixel(x, y - 1), clWhite) << c.size;
        EXPECT_TRUE(image.Transparent);
    }
}

TEST_F(Wheel, TickRunsFromItsRadiusInwardsForANegativeLength)
{
    TChartImage image(kSize, kSize);
    calc5zyq::DrawTick(image, 100, 0, -30);
    EXPECT_EQ(image.Canvas().Pixel(420, 320), clYellow);
    EXPECT_EQ(image.Canvas().Pixel(391, 320), clYellow);
    EXPECT_EQ(image.Canvas().Pixel(390, 320), clWhite);  // the end is left out
    EXPECT_EQ(image.Canvas().Pixel(421, 320), clWhite);
}

TEST_F(Wheel, SaturnStandsThreePixelsFurtherOutWithItsTick)
{
    TChartImage image(kSize, kSize);
    const TWheelGeometry g(image);
    calc5zyq::DrawPlanets(image, 8, lines({body(6, QStringLiteral("0.00"))}));
    // glyph at R - 77, size 23: corner 12 pixels up and left
    EXPECT_EQ(image.Canvas().Pixel(320 + 222 - 12, 320 - 12), clBlack);
    EXPECT_EQ(image.Canvas().Pixel(320 + 222 - 13, 320 - 12), clWhite);
    // tick from R - 118 to R - 103
    EXPECT_EQ(image.Canvas().Pixel(320 + 181, 320), clYellow);
    EXPECT_EQ(image.Canvas().Pixel(320 + 195, 320), clYellow);
    EXPECT_EQ(image.Canvas().Pixel(320 + 180, 320), clWhite);
    // the counter-clockwise wheel puts it at 9 o'clock
    TChartImage mirrored(kSize, kSize);
    calc5classic::DrawPlanets(mirrored, 8, lines({body(6, QStringLiteral("0.00"))}));
    EXPECT_EQ(mirrored.Canvas().Pixel(320 - 181, 320), clYellow);
    EXPECT_EQ(mirrored.Canvas().Pixel(320 - 222 - 12, 320 - 12), clBlack);
}

TEST_F(Wheel, LineWithAnotherItemNumberGetsOnlyATick)
{
    TChartImage image(kSize, kSize);
    calc5zyq::DrawPlanets(image, 8, lines({QStringLiteral("20 - House 6       = 0A00 | 0.00")}));
    EXPECT_EQ(countColor(image, clBlack), 0);
    EXPECT_GT(countColor(image, clYellow), 10);
    TChartImage bad(kSize, kSize);
    EXPECT_THROW(calc5zyq::DrawPlanets(bad, 8, lines({QStringLiteral("x - Sun = 0A00 | 0.00")})), EConvertError);
}

TEST_F(Wheel, DegMinPositionsAreDrawnAtTheirAngleInDegrees)
{
    // 45°59' is 45.98°, not 45.59°: on a large wheel the tick lands 5 pixels apart.
    TChartImage image(2000, 2000);
    const TWheelGeometry g(image);
    calc5zyq::DrawPlanets(image, 8, lines({body(20, QStringLiteral("45.59"))}));
    const QPoint right = g.at(45.98, g.R - 110), wrong = g.at(45.59, g.R - 110);
    EXPECT_TRUE(hasColorNear(image, right, 1, clYellow));
    EXPECT_FALSE(hasColorNear(image, wrong, 1, clYellow));
}

TEST_F(Wheel, ArcIsAddedInDegreesToTheSamePlaceInBothWheels)
{
    TChartImage a(kSize, kSize), b(kSize, kSize);
    const TWheelGeometry g(a);
    const TStrList l = lines({body(20, QStringLiteral("350.30"))});
    calc5zyq::DrawPlanetsWithArc(a, 8, l, 0, 20.0);    // 370.5°, that is 10.5°
    calc5classic::DrawPlanetsWithArc(b, 8, l, 0, 20.0);  // mirrored 10.5°
    EXPECT_TRUE(hasColorNear(a, g.at(10.5, g.R - 110), 1, clYellow));
    EXPECT_TRUE(hasColorNear(b, g.at(169.5, g.R - 110), 1, clYellow));
    EXPECT_FALSE(hasColorNear(a, g.at(10.3, g.R - 110), 0, clYellow) && hasColorNear(a, g.at(10.7, g.R - 110), 0, clYellow));
}

TStrList cusps(double first)
{
    QStringList l;
    for (int n = 0; n < 12; ++n)
        l << QStringLiteral("%1 - House %2       = 0A00 | %3.00").arg(15 + n).arg(n + 1).arg(int(first) + 30 * n);
    return lines(l);
}

TEST_F(Wheel, FirstCuspAtZeroStandsAtThreeOrNineOClockWithItsNumber)
{
    TChartImage a(kSize, kSize), b(kSize, kSize);
    const TWheelGeometry g(a);
    calc5zyq::DrawHouseCusps(a, 8, cusps(0));
    calc5classic::DrawHouseCusps(b, 8, cusps(0));
    // cusp lines R - 54 .. R - 111 and R + 40 .. R - 6
    EXPECT_EQ(a.Canvas().Pixel(320 + 299 - 80, 320), clYellow);
    EXPECT_EQ(a.Canvas().Pixel(320 + 299 - 3, 320), clYellow);
    EXPECT_EQ(b.Canvas().Pixel(320 - 299 + 80, 320), clYellow);
    // Number "1" 5° past its cusp at R + 20, size 12 (corner 6 pixels off); at 3 and 9 o'clock
    // it falls outside a square picture, so a taller one with the first cusp at 6 o'clock.
    TChartImage ta(kSize, 800), tb(kSize, 800);
    const TWheelGeometry tg(ta);
    calc5zyq::DrawHouseCusps(ta, 8, cusps(90));
    calc5classic::DrawHouseCusps(tb, 8, cusps(90));
    const QPoint n1 = tg.at(95, tg.R + 20) - QPoint(6, 6), n1m = tg.at(85, tg.R + 20) - QPoint(6, 6);
    EXPECT_EQ(ta.Canvas().Pixel(n1.x(), n1.y()), clBlack);
    EXPECT_EQ(ta.Canvas().Pixel(n1.x() - 1, n1.y()), clWhite);
    EXPECT_EQ(tb.Canvas().Pixel(n1m.x(), n1m.y()), clBlack);
    EXPECT_EQ(tb.Canvas().Pixel(n1m.x() - 1, n1m.y()), clWhite);
    // with an arc: one line R - 112 .. R - 169 and the numbers at R - 130
    TChartImage c(kSize, kSize);
    calc5zyq::DrawHouseCuspsWithArc(c, 66, cusps(0), 0, 0.0);
    EXPECT_EQ(c.Canvas().Pixel(320 + 299 - 140, 320), clYellow);
    EXPECT_EQ(c.Canvas().Pixel(320 + 299 - 80, 320), clWhite);
    const QPoint n1a = g.at(5, g.R - 130) - QPoint(6, 6);
    EXPECT_EQ(c.Canvas().Pixel(n1a.x(), n1a.y()), clBlack);
}

TEST_F(Wheel, CuspListsEmptyOrShort)
{
    TChartImage image(kSize, kSize);
    calc5zyq::DrawHouseCusps(image, 8, TStrList());
    EXPECT_EQ(countColor(image, clYellow), 0);
    TStrList shortList = cusps(0);
    shortList.Lines().removeLast();
    EXPECT_THROW(calc5zyq::DrawHouseCusps(image, 8, shortList), EListError);
}

TEST_F(Wheel, CompassDialReads360AtTwelveOClock)
{
    // A picture large enough for every bearing to stand where it belongs.
    TChartImage image(1200, 1200);
    calc5zyq::DrawCompassDial(image);
    const TWheelGeometry g(image);
    // labels at R + 15, size 15 (corner 8 off), colour $8000FF on black
    for (int angle : {0, 90, 180, 270}) {
        const QPoint corner = g.at(angle, g.R + 15) - QPoint(8, 8);
        EXPECT_EQ(image.Canvas().Pixel(corner.x(), corner.y()), clBlack) << angle;
    }
    EXPECT_GT(countColor(image, 0x8000FF), 50);
    EXPECT_EQ(countColor(image, 0xFBFBFB) > 0, true);  // the ring circle
}

TEST_F(Wheel, PrepareImageCanvasPaintsBlackUpToBlack)
{
    TChartImage image(60, 60);
    image.Canvas().pen.color = clBlack;
    image.Canvas().MoveTo(40, 0);
    image.Canvas().LineTo(40, 60);
    calc5zyq::PrepareImageCanvas(image, QStringLiteral("Astro"));
    EXPECT_EQ(image.Canvas().Pixel(10, 10), clBlack);
    EXPECT_EQ(image.Canvas().Pixel(50, 10), clWhite);
    EXPECT_EQ(image.Canvas().font.color, 0x0AB7E2);
}

}  // namespace
