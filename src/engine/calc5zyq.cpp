#include "calc5zyq.h"

#include "ChartList.h"
#include "ChartWheel.h"

namespace calc5zyq {

using namespace ChartEngine;
namespace {
const TWheelPolicy& P = ClockwisePolicy;
}

#include "WheelUnitRoutines.inc"

void DrawAspectLine(TChartImage& image, int radiusOffset, double angleA, double angleB, int itemA, int itemB)
{
    ChartEngine::DrawAspectLine(P, image, radiusOffset, angleA, angleB, itemA, itemB);
}

TChartResult CalcDrawCompass(TChartImage& image, const QString& fileName, double arc, int filterColumn)
{
    return ChartEngine::CalcDrawCompass(image, fileName, arc, filterColumn);
}
void DrawCompassDial(TChartImage& image, int unused) { ChartEngine::DrawCompassDial(image, unused); }
void DrawDialTicks(TChartImage& image, int offset) { ChartEngine::DrawDialTicks(image, offset); }
void DrawPlanetsMirrored(TChartImage& image, int ringOffset, const TStrList& lines, int flag, double arc)
{
    ChartEngine::DrawPlanetsMirrored(image, ringOffset, lines, flag, arc);
}
void PrepareImageCanvas(TChartImage& image, const QString& fontName) { ChartEngine::PrepareImageCanvas(image, fontName); }
int FileSizeOf(const QString& fileName) { return ChartEngine::FileSizeOf(fileName); }

}  // namespace calc5zyq
