#pragma once
// The pieces the wheel's drawing files share (WheelFrame.cpp, GlyphPlacement.cpp,
// AspectLines.cpp, ChartEntryPoints.cpp); not for use outside the chart engine's wheel.
#include "Canvas.h"
#include "ChartWheel.h"
#include "Colors.h"

#include <QRect>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

class TStrList;

namespace ChartEngine::WheelParts {

int roundInt(double x);
inline constexpr double kDeg = M_PI / 180.0;

void setPenBrush(TCanvas& c, Colors::TColor color);

// The drawing angle of a DegMin position: its value in degrees, mirrored by the
// counter-clockwise wheel.
double drawAngle(const TWheelPolicy& p, double degMin);
// A DegMin position turned by an arc in degrees.
double arcAngle(const TWheelPolicy& p, double degMin, double arc);
// The drawing angle of each line: its DegMin position (rounded to `decimals`) through
// angleOf; a line without a position keeps the angle of the line before it, and such a first
// line stands at 0°.
std::vector<double> lineAngles(const TStrList& lines, int decimals, const std::function<double(double)>& angleOf);

struct BodyGlyph {
    const char* letter;
    int size;
    int colorIndex;
};

// One item of a body-type list on its ring: the angle the chart gives it, its glyph when it
// has one, and the angle and radius its glyph is drawn at.
struct RingItem {
    double angle = 0;
    bool hasGlyph = false;
    BodyGlyph glyph{};
    int radius = 0;
    double glyphAngle = 0;
    int homeRadius = 0;  // the radius the glyph belongs at
    // Moved off its place (along its ring or to a ring further in): it gets a leader line.
    bool moved() const { return glyphAngle != angle || radius != homeRadius; }
};

using GlyphOf = std::function<const BodyGlyph*(int item, int index, BodyGlyph& scratch)>;

std::vector<RingItem> ringItems(const TStrList& lines, int r, const std::function<double(double)>& angleOf,
                                const GlyphOf& glyphOf);
// The items of one list on the ring ringOffset inside the band, spread among themselves.
std::vector<RingItem> spreadList(TChartImage& image, int ringOffset, const TStrList& lines,
                                 const std::function<double(double)>& angleOf, const GlyphOf& glyphOf);
// Spreads the glyphs of the items of one ring (one or more lists drawn on it).
void spreadRing(TChartImage& image, std::initializer_list<std::vector<RingItem>*> lists);
// Draws the items of one list on the ring ringOffset inside the band: glyphs, ticks and the
// leader lines of moved glyphs.
void drawList(TChartImage& image, int ringOffset, const std::vector<RingItem>& items);

// The boxes of the glyphs of these items where they are drawn, in their order.
std::vector<QRect> glyphBoxes(TChartImage& image, std::initializer_list<const std::vector<RingItem>*> lists);

// Draws twelve cusp lines with their house numbers (the cusps of the natal ring, or with
// withArc those of a second ring) and gives the numbers' boxes. The numbers of the natal ring
// stay within the image; those of a second ring stand clear of `clearOf` (the glyphs of
// that ring).
std::vector<QRect> drawCusps(const TWheelPolicy& p, TChartImage& image, const TStrList& lines,
                             const std::function<double(double)>& angleOf, bool withArc,
                             const std::vector<QRect>& clearOf);

// Moves a mark in along its angle, a pixel at a time, until its box lies within the image.
void keepInside(TChartImage& image, RingItem& it);
// The compass dial's bearings "90" at 3 o'clock to "360" at 12 o'clock, every 30°, at R + 15
// outside the band, drawn further in where the image would cut them.
std::vector<RingItem> dialBearings(TChartImage& image);

std::function<double(double)> plainAngle(const TWheelPolicy& p);
std::function<double(double)> compassAngle(double arc);

// The glyph of a body line (items 0..14), of the Part of Fortune (coloured by its place in
// its list), or of either as the compass chart draws them.
const BodyGlyph* bodyGlyph(int item, int index, BodyGlyph& scratch);
const BodyGlyph* fortuneGlyph(int item, int index, BodyGlyph& scratch);
const BodyGlyph* bodyOrFortuneGlyph(int item, int index, BodyGlyph& scratch);

}  // namespace ChartEngine::WheelParts
