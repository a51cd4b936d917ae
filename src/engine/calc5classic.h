#pragma once
#include "Canvas.h"
#include "ChartResult.h"
#include "Colors.h"

#include <QRect>
#include <QString>

#include <vector>

class TStrList;

// The counter-clockwise wheel: every angle mirrored about the vertical axis, 0° at 9 o'clock;
// aspects from a fixed table of eight. It also draws the compass chart's numbered points.
// Both wheel units give the same routines; the drawing itself is shared (ChartWheel.h).
namespace calc5classic {

#include "WheelUnitRoutines.h"  // IWYU pragma: export

// One aspect line between two drawn angles, by the fixed table.
void DrawAspectLine(TChartImage& image, int radiusOffset, double angleA, double angleB);

// The compass chart's numbered points (plain numbers in degrees), placed clear of the boxes
// `clearOf` (the glyphs CalcDrawCompass drew: TChartResult::Glyphs).
void DrawNumberedMarkers(TChartImage& image, int ringOffset, const TStrList& lines, double arc,
                         const std::vector<QRect>& clearOf = {});

}  // namespace calc5classic
