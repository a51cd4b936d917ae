#pragma once
#include "Canvas.h"
#include "ChartResult.h"
#include "Colors.h"

#include <QString>

class TStrList;

// The clockwise wheel: 0° (the start of Aries) at 3 o'clock, 90° at 6 o'clock; aspects from
// "aspclr.dbf". It also draws the compass chart's dial and bodies.
// Both wheel units give the same routines; the drawing itself is shared (ChartWheel.h).
namespace calc5zyq {

#include "WheelUnitRoutines.h"  // IWYU pragma: export

// One aspect line between two drawn angles; itemA and itemB are the chart item numbers of
// its ends, whose orb fields the aspect-line table gives.
void DrawAspectLine(TChartImage& image, int radiusOffset, double angleA, double angleB, int itemA, int itemB);

// The compass chart.
TChartResult CalcDrawCompass(TChartImage& image, const QString& fileName, double arc, int filterColumn);
void DrawCompassDial(TChartImage& image, int unused = 0);
void DrawDialTicks(TChartImage& image, int offset);
void DrawPlanetsMirrored(TChartImage& image, int ringOffset, const TStrList& lines, int flag, double arc);

// The side panel's image: black up to any black already there, glyph colour $0AB7E2.
void PrepareImageCanvas(TChartImage& image, const QString& fontName);
// Size in bytes (low 32 bits), -1 when the file is missing.
int FileSizeOf(const QString& fileName);

}  // namespace calc5zyq
