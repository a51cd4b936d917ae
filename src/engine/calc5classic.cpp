#include "calc5classic.h"

#include "ChartList.h"
#include "ChartWheel.h"

namespace calc5classic {

using namespace ChartEngine;
namespace {
const TWheelPolicy& P = CounterClockwisePolicy;
}

#include "WheelUnitRoutines.inc"

void DrawAspectLine(TChartImage& image, int radiusOffset, double angleA, double angleB)
{
    ChartEngine::DrawAspectLine(P, image, radiusOffset, angleA, angleB, -1, -1);
}

void DrawNumberedMarkers(TChartImage& image, int ringOffset, const TStrList& lines, double arc,
                         const std::vector<QRect>& clearOf)
{
    ChartEngine::DrawNumberedMarkers(image, ringOffset, lines, arc, clearOf);
}

}  // namespace calc5classic
