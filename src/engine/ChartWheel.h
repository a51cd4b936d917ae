#pragma once
#include "Canvas.h"
#include "ChartResult.h"
#include "Colors.h"

#include <QPoint>
#include <QStringList>
#include <array>
#include <QRect>
#include <QString>

#include <vector>

class TStrList;

// The chart wheel both drawing units share. The clockwise unit (calc5zyq) draws every angle
// as it is: 0° at 3 o'clock, 90° at 6 o'clock. The counter-clockwise unit (calc5classic)
// mirrors every angle about the vertical axis first (0° at 9 o'clock). Where the two units
// differ, a TWheelPolicy says how; the routines below are the one copy of the drawing.
namespace ChartEngine {

struct TWheelPolicy {
    bool mirrored;            // angles pass through MirrorAngle (counter-clockwise wheel)
    int houseNumberShift;     // degrees from a cusp to its house number: +5 or -5
    bool aspectsFromTable;    // aspects from "aspclr.dbf" (else the fixed table of eight)
    bool directionCuspsFirst; // a direction ring draws its cusps under its bodies
};

extern const TWheelPolicy ClockwisePolicy;
extern const TWheelPolicy CounterClockwisePolicy;

// 180 - X brought into (0, 360], to 2 decimals.
double MirrorAngle(double x);

// Geometry of an image.
struct TWheelGeometry {
    int cx = 0, cy = 0, R = 0;
    explicit TWheelGeometry(const TChartImage& image);
    QPoint at(double angleDeg, double radius) const;  // rounded, around (cx, cy)
};

// The colour of glyph colour index i (the table of the body glyphs); $FBFBFB for others.
Colors::TColor GlyphColor(int index);
// The sector colours in screen order, from 12 o'clock clockwise.
Colors::TColor SectorColor(int screenSector);  // 0..11
inline constexpr Colors::TColor MarkColor = 0xFBFBFB;  // white that stays visible

void ClearImage(TChartImage& image);
void DrawZodiacRing(TChartImage& image);
void DrawChartFrame(const TWheelPolicy& p, TChartImage& image, int ringCount);
void DrawDegreeTicks(TChartImage& image, int offset);
void DrawSignGlyphs(const TWheelPolicy& p, TChartImage& image);
void DrawGlyphAt(TChartImage& image, int radius, double angle, const QString& text, int size, int colorIndex,
                 int blackBrush);
void DrawTick(TChartImage& image, int radius, double angle, int length);
Colors::TColor PixelColorAt(TChartImage& image, int x, int y);
Colors::TColor GlyphBrushColor(TChartImage& image, int x, int y);

// Bodies, cusps and the Part of Fortune. Positions are DegMin numbers, drawn at their angle
// in degrees.
void DrawPlanets(const TWheelPolicy& p, TChartImage& image, int ringOffset, const TStrList& lines, int flag);
void DrawFortune(const TWheelPolicy& p, TChartImage& image, int ringOffset, const TStrList& lines, int flag);
void DrawPlanetsWithArc(const TWheelPolicy& p, TChartImage& image, int ringOffset, const TStrList& lines, int flag,
                        double arc);
void DrawHouseCusps(const TWheelPolicy& p, TChartImage& image, int ringOffset, const TStrList& lines, int flag);
void DrawHouseCuspsWithArc(const TWheelPolicy& p, TChartImage& image, int ringOffset, const TStrList& lines,
                           int flag, double arc);
// The compass chart's bodies: MirrorAngle(position + arc) on the clockwise geometry.
void DrawPlanetsMirrored(TChartImage& image, int ringOffset, const TStrList& lines, int flag, double arc);
// The opaque boxes of the glyphs DrawPlanets draws for these lines, in list order (lines
// without a glyph have none). Where boxes of one ring would overlap, the glyphs are spread
// along the ring in their order, and each moved glyph is joined to its tick by a short line.
std::vector<QRect> PlanetGlyphBoxes(const TWheelPolicy& p, TChartImage& image, int ringOffset, const TStrList& lines);
// The boxes of the house numbers DrawHouseCusps draws for these lines: 5° past each cusp at
// R + 20, drawn further in where the image would cut them.
std::vector<QRect> HouseNumberBoxes(const TWheelPolicy& p, TChartImage& image, const TStrList& lines);
// The compass chart's numbered points: plain numbers in degrees, mirrored, spread like the
// glyphs and placed clear of the boxes `clearOf` (the compass chart's glyphs), each moved one
// with its leader line.
void DrawNumberedMarkers(TChartImage& image, int ringOffset, const TStrList& lines, double arc,
                         const std::vector<QRect>& clearOf = {});
// The boxes of the markers DrawNumberedMarkers draws, in number order.
std::vector<QRect> NumberedMarkerBoxes(TChartImage& image, int ringOffset, const TStrList& lines, double arc,
                                       const std::vector<QRect>& clearOf = {});
void DrawCompassDial(TChartImage& image, int unused);
// The boxes of the dial's bearings as DrawCompassDial draws them, from "90" at 3 o'clock
// round to "90" again: at R + 15, drawn further in where the image would cut them.
std::vector<QRect> DialBearingBoxes(TChartImage& image);
void DrawDialTicks(TChartImage& image, int offset);

// Aspects. Distances are shorter arcs in degrees, 0..180.
double AngleDistance(double a, double b);
// One aspect line between two drawn angles. itemA and itemB are the chart item numbers of
// the two ends; the table-driven unit takes their orbs by item number (see AspectLines.cpp).
void DrawAspectLine(const TWheelPolicy& p, TChartImage& image, int radiusOffset, double angleA, double angleB,
                    int itemA, int itemB);
void DrawAspectsBetween(const TWheelPolicy& p, TChartImage& image, const TStrList& listA, const TStrList& listB,
                        int radiusOffset);
void DrawAspectsWithArc(const TWheelPolicy& p, TChartImage& image, const TStrList& listA, const TStrList& listB,
                        int radiusOffset, double arc);
// The two chart lists of the last aspect drawing (the inner ring's, then the second ring's),
// as drawn: after DrawAspectsWithArc the second list's lines are turned by the arc.
const QStringList& LastAspectListA();
const QStringList& LastAspectListB();
// The orb fields of "aspclr.dbf" for the body items 0..14, by item number.
const std::array<const char*, 15>& OrbFieldNames();

// Compute-and-draw entry points. fileName names a chart data file (user folder, then data
// folder, or a path).
TChartResult CalcDrawRadix(const TWheelPolicy& p, TChartImage& image, const QString& fileName, int drawHouses,
                        int filterColumn);
TChartResult CalcDrawChartFromList(const TWheelPolicy& p, TChartImage& image, const TStrList& dataList, int drawHouses,
                                int filterColumn);
TChartResult CalcDrawTransit(const TWheelPolicy& p, TChartImage& image, const TStrList& dataList, int ringOffset,
                          int drawHouses, int filterColumn);
TChartResult CalcDrawDirection(const TWheelPolicy& p, TChartImage& image, const QString& fileName, int ringOffset,
                            int drawHouses, int filterColumn, double arc);
TChartResult CalcDrawCompass(TChartImage& image, const QString& fileName, double arc, int filterColumn);
void PrepareImageCanvas(TChartImage& image, const QString& fontName);
int FileSizeOf(const QString& fileName);

// The path a chart data file name stands for.
QString ChartDataPath(const QString& fileName);

}  // namespace ChartEngine
