/*
 * Draws the wheel's frame and provides the primitives the other wheel parts draw their marks with.
 * DrawChartFrame either restores a stored canvas snapshot or builds the frame through drawFrame.
 * In drawFrame, drawBand clears the image and paints the zodiac band, and then come the ring
 * circles, the tick rows and the sign glyphs. Each routine rebuilds TWheelGeometry from the image
 * size, so all of them agree on the centre and on R. Because the band starts from a cleared image,
 * the frame has to be drawn before any body, cusp or aspect mark.
 */
#include "WheelParts.h"

#include "Calc_sweRu.h"
#include "ChartList.h"
#include "Convert.h"
#include "CryptUtils.h"
#include "StrList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// The wheel's geometry and its frame: the zodiac band with its sectors, the ring circles, the
// degree ticks, the sign glyphs, the compass dial, and the primitives every mark is drawn
// with (a glyph at a radius and angle, a radial tick).
namespace ChartEngine {

const TWheelPolicy ClockwisePolicy{false, +5, true, false};
const TWheelPolicy CounterClockwisePolicy{true, -5, false, true};

namespace WheelParts {

int roundInt(double x) { return static_cast<int>(Convert::roundHalfEven(x)); }

void setPenBrush(TCanvas& c, Colors::TColor color)
{
    c.pen.color = color;
    c.brush.color = color;
}

double drawAngle(const TWheelPolicy& p, double degMin)
{
    const double a = DegMinToDeg(degMin);
    return p.mirrored ? MirrorAngle(a) : a;
}

// On the mirrored wheel one full turn is taken off before mirroring: a position of 350° turned by
// an arc of 20 gives 370, then 10, then MirrorAngle(10).
double arcAngle(const TWheelPolicy& p, double degMin, double arc)
{
    double a = DegMinToDeg(degMin) + arc;
    if (!p.mirrored)
        return a;  // may exceed 360: the same place on the wheel
    if (a > 360.0)
        a -= 360.0;
    return MirrorAngle(a);
}

std::vector<double> lineAngles(const TStrList& lines, int decimals, const std::function<double(double)>& angleOf)
{
    std::vector<double> angles;
    double a = 0;
    for (const QString& line : lines.Lines()) {
        double pos = 0;
        if (LinePosition(line, decimals, pos))
            a = angleOf(pos);
        angles.push_back(a);
    }
    return angles;
}

}  // namespace WheelParts

using namespace WheelParts;
using Colors::TColor;

namespace {

// Truncates toward zero, unlike roundInt, so 2.7 gives 2 and −2.7 gives −2; the band's boundary
// lines and fill points use it.
int truncInt(double x) { return static_cast<int>(std::trunc(x)); }

}  // namespace


// Reflects the angle across the vertical axis as 180 − x, folded into (0, 360]: 10 gives 170, 200
// gives −20 and so 340, and 180 gives 360, never 0.
double MirrorAngle(double x)
{
    double y = std::fmod(180.0 - x, 360.0);
    if (y <= 0)
        y += 360.0;
    return RoundTo(y, 2);
}

// The centre is half the client size in whole pixels, and R is cx less a fifteenth of it, so R
// follows the width alone: a client 600 wide gives cx 300 and R 280.
TWheelGeometry::TWheelGeometry(const TChartImage& image)
    : cx(image.ClientWidth() / 2), cy(image.ClientHeight() / 2), R(roundInt(cx - cx / 15.0))
{
}

QPoint TWheelGeometry::at(double angleDeg, double radius) const
{
    return QPoint(cx + roundInt(radius * std::cos(angleDeg * kDeg)), cy + roundInt(radius * std::sin(angleDeg * kDeg)));
}

TColor GlyphColor(int index)
{
    using namespace Colors;
    static const std::array<TColor, 15> colors = {clYellow, clBlue,   0xC080FF, clLime, clRed,
                                                  0xFFAAD5, 0xFBFBFB, 0x0AB7E2, clAqua, 0x8000FF,
                                                  0xFF8000, clBlue,   clRed,    0x0AB7E2, clLime};
    if (index >= 0 && index < int(colors.size()))
        return colors[index];
    if (index == 30)
        return clBlack;
    return MarkColor;
}

TColor SectorColor(int screenSector)
{
    static const std::array<TColor, 4> colors = {0xA8FFFF, 0xB5FF9B, 0xFFAAAA, 0xB0B0FF};
    // The four colours repeat around the wheel, so sectors 0, 4 and 8 share one.
    return colors[static_cast<std::size_t>(Convert::floorMod(screenSector, 4))];
}

void ClearImage(TChartImage& image)
{
    image.Clear();
}

void DrawZodiacRing(TChartImage& image)
{
    ClearImage(image);
    TCanvas& c = image.Canvas();
    const TWheelGeometry g(image);
    const int R = g.R, cx = g.cx, cy = g.cy;
    c.FloodFill(100, 200, Colors::clGreen);
    int total = 0;
    for (int len : SignLengths)
        total += len;
    c.pen.color = Colors::clRed;
    c.Ellipse(cx - R, cy - R, cx + R, cy + R);
    c.Ellipse(cx - (R - 50), cy - (R - 50), cx + (R - 50), cy + (R - 50));
    // Boundaries, with the angle from 12 o'clock clockwise.
    std::array<double, 13> theta{};
    int sum = 0;
    // theta[k] is the running share of the sign lengths turned into an angle from 12 o'clock,
    // going clockwise (x adds the sine, y subtracts the cosine), so twelve equal lengths give k ×
    // 30°; theta[0] stays 0. Each boundary runs from R − 50 to R + 1, one pixel past the outer
    // circle.
    for (int k = 1; k <= 12; ++k) {
        sum += SignLengths[k - 1];
        theta[k] = 2 * M_PI * sum / total;
        const double s = std::sin(theta[k]), co = std::cos(theta[k]);
        c.MoveTo(cx + truncInt((R - 50) * s), cy - truncInt((R - 50) * co));
        c.LineTo(cx + truncInt((R + 1) * s), cy - truncInt((R + 1) * co));
    }
    c.brush.color = Colors::clBlack;
    // Each sector is flood-filled from a point at 0.9 R on its middle angle and spreads until it
    // meets red, the colour of both circles and of every boundary; sector j takes SectorColor(j −
    // 1).
    for (int j = 1; j <= 12; ++j) {
        c.brush.color = SectorColor(j - 1);
        c.brush.style = TCanvas::BrushStyle::Solid;
        const double phi = (theta[j - 1] + theta[j]) / 2;
        c.FloodFill(cx + truncInt(0.9 * R * std::sin(phi)), cy - truncInt(0.9 * R * std::cos(phi)), Colors::clRed);
    }
    c.brush.color = Colors::clWhite;
    c.brush.style = TCanvas::BrushStyle::Solid;
}

namespace {

// A fresh zodiac band (what was drawn before is gone), the pen left at $FBFBFB for the rings.
void drawBand(TChartImage& image)
{
    setPenBrush(image.Canvas(), MarkColor);
    image.Opaque = true;
    DrawZodiacRing(image);
    image.Canvas().pen.color = MarkColor;
}

// The ring circle `offset` pixels inside R, filled with the current brush.
void drawRingCircle(TChartImage& image, int offset)
{
    const TWheelGeometry g(image);
    const int r = g.R - offset;
    image.Canvas().Ellipse(g.cx - r, g.cy - r, g.cx + r, g.cy + r);
}

}  // namespace

namespace {

// A drawn wheel frame depends only on the image size, the direction, the number of rings and
// the glyph font: it is drawn once for each and copied in afterwards.
struct FrameKey {
    int width, height;
    bool mirrored;
    int rings;
    bool astroFont;
    bool operator==(const FrameKey&) const = default;
};

struct DrawnFrame {
    FrameKey key;
    TCanvas::Snapshot canvas;
};

// Only a ringCount of 1 to 3 draws rings; any other count leaves just the band and the sign
// glyphs. For 2, the circles stand at R − 110 and R − 170, and three tick rows start at R − 56, R
// − 108 and R − 168.
void drawFrame(const TWheelPolicy& p, TChartImage& image, int ringCount)
{
    drawBand(image);
    if (ringCount >= 1 && ringCount <= 3) {
        static const int circles[] = {110, 170, 232};
        static const int ticks[] = {56, 108, 168, 230};
        for (int k = 0; k < ringCount; ++k)
            drawRingCircle(image, circles[k]);
        for (int k = 0; k < ringCount + 1; ++k)
            DrawDegreeTicks(image, ticks[k]);
    }
    DrawSignGlyphs(p, image);
}

}  // namespace

// The cache is kept in least recently used order. A hit restores the stored canvas and rotates
// that entry to the back. A miss draws the frame, drops the front entry once eight are held, and
// stores a new snapshot at the back. Being thread_local, the cache is separate for each thread,
// which fills its own.
void DrawChartFrame(const TWheelPolicy& p, TChartImage& image, int ringCount)
{
    thread_local std::vector<DrawnFrame> frames;  // the most recent last
    const FrameKey key{image.Width(), image.Height(), p.mirrored, ringCount, AstroFontRegistered()};
    for (auto it = frames.begin(); it != frames.end(); ++it) {
        if (it->key == key) {
            image.RestoreCanvas(it->canvas);
            // The flags the drawing sets.
            image.Opaque = true;
            image.AutoSize = true;
            image.Transparent = true;
            std::rotate(it, it + 1, frames.end());
            return;
        }
    }
    drawFrame(p, image, ringCount);
    constexpr std::size_t kKept = 8;
    if (frames.size() == kKept)
        frames.erase(frames.begin());
    frames.push_back(DrawnFrame{key, image.Canvas().TakeSnapshot()});
}

void DrawDegreeTicks(TChartImage& image, int offset)
{
    TCanvas& c = image.Canvas();
    const TWheelGeometry g(image);
    const int d = g.R - offset;
    // i runs through 360 inclusive, so the 0° tick is drawn twice; every fifth degree gets a
    // 10-pixel tick and the rest get 4, each drawn outward from R − offset with y shifted by −1.
    for (int i = 0; i <= 360; ++i) {
        c.pen.color = Colors::clMaroon;
        const double a = i * kDeg;
        const int len = i % 5 == 0 ? 10 : 4;
        c.MoveTo(g.cx + roundInt(d * std::cos(a)), g.cy - 1 + roundInt(d * std::sin(a)));
        c.LineTo(g.cx + roundInt((d + len) * std::cos(a)), g.cy - 1 + roundInt((d + len) * std::sin(a)));
    }
}

void DrawDialTicks(TChartImage& image, int offset)
{
    DrawDegreeTicks(image, offset);
}

void DrawSignGlyphs(const TWheelPolicy& p, TChartImage& image)
{
    TCanvas& c = image.Canvas();
    const TWheelGeometry g(image);
    const int r = g.R - 25;
    // The glyphs are the letters A to L, one per sign at R − 25 in the middle of an equal 30°
    // sector: sign 1 stands at 15°, or at 165° when mirrored. The 11-pixel shift is half the
    // 22-point size, and the brush takes the colour of the pixel at (x, y), so the glyph's
    // background matches what is already drawn there.
    for (int i = 1; i <= 12; ++i) {
        const double middle = 30.0 * i - 15.0;
        const double a = p.mirrored ? 180.0 - middle : middle;
        const int x = g.cx + roundInt(r * std::cos(a * kDeg)) - 11;
        const int y = g.cy + roundInt(r * std::sin(a * kDeg)) - 11;
        c.font.name = QStringLiteral("Astro");
        c.font.size = 22;
        c.font.color = Colors::clBlack;
        c.pen.color = Colors::clBlack;
        c.brush.color = PixelColorAt(image, x, y);
        c.TextOut(x, y, QString(QChar(u'A' + (i - 1))));
    }
    image.AutoSize = true;
    image.Transparent = true;
}

void DrawGlyphAt(TChartImage& image, int radius, double angle, const QString& text, int size, int colorIndex,
                 int blackBrush)
{
    TCanvas& c = image.Canvas();
    c.brush.color = Colors::clBlack;
    c.brush.style = TCanvas::BrushStyle::Solid;
    image.Opaque = true;
    image.AutoSize = true;
    image.Transparent = true;
    c.pen.color = Colors::clBlack;
    const int dx = roundInt(radius * std::cos(angle * kDeg));
    const int dy = roundInt(radius * std::sin(angle * kDeg));
    c.font.name = QStringLiteral("Astro");
    c.font.size = size;
    c.font.color = GlyphColor(colorIndex);
    // The point radius pixels out at angle is moved back by half the size on each axis, so size 22
    // moves it by 11; a blackBrush of 1 gives a black background, and any other value asks
    // GlyphBrushColor.
    const int half = roundInt(size / 2.0);
    const int x = image.ClientWidth() / 2 + dx - half;
    const int y = image.ClientHeight() / 2 + dy - half;
    c.brush.color = blackBrush == 1 ? Colors::clBlack : GlyphBrushColor(image, x, y);
    c.TextOut(x, y, text);
    image.Transparent = true;
}

void DrawTick(TChartImage& image, int radius, double angle, int length)
{
    TCanvas& c = image.Canvas();
    const TWheelGeometry g(image);
    c.pen.color = Colors::clYellow;
    c.MoveTo(g.at(angle, radius));
    c.LineTo(g.at(angle, radius + length));
}

TColor PixelColorAt(TChartImage& image, int x, int y)
{
    const TColor first = image.Canvas().Pixel(x, y);
    return first == 0 ? image.Canvas().Pixel(x, y) : first;
}

TColor GlyphBrushColor(TChartImage& image, int x, int y)
{
    (void)PixelColorAt(image, x, y);
    return Colors::clBlack;
}


// Draws one ring at R − 110 with tick rows at R − 56 and R − 108, then the bearings from
// dialBearings on a black background; the int argument is unused.
void DrawCompassDial(TChartImage& image, int)
{
    drawBand(image);
    drawRingCircle(image, 110);
    DrawDialTicks(image, 56);
    DrawDialTicks(image, 108);
    for (const RingItem& it : dialBearings(image))
        DrawGlyphAt(image, it.radius, it.glyphAngle, QString::fromLatin1(it.glyph.letter), it.glyph.size,
                    it.glyph.colorIndex, 1);
}

}  // namespace ChartEngine
