#include "WheelParts.h"

#include "ChartData.h"
#include "ChartList.h"
#include "Folders.h"
#include "StrList.h"
#include "calc.h"

#include <QFileInfo>

#include <cstdint>
#include <functional>
#include <vector>

// The compute-and-draw entry points: each computes the lists of one chart (or of its second
// ring), keeps them in the shared lists and draws them; and two small services of the
// drawing units.
namespace ChartEngine {

using namespace WheelParts;

QString ChartDataPath(const QString& fileName)
{
    if (QFileInfo(fileName).isAbsolute())
        return fileName;
    return Folders::findFile(fileName);
}

namespace {

using Loader = std::function<void(TStrList&)>;

Loader fileLoader(const QString& fileName)
{
    const QString path = ChartDataPath(fileName);
    return [path](TStrList& list) { ChartDataFile::loadDataFile(list, path); };
}

Loader listLoader(const TStrList& dataList)
{
    const TStrList copy = dataList;  // with its source name, for the messages
    return [copy](TStrList& list) { list.Assign(copy); };
}

void append(TStrList& to, const TStrList& from)
{
    to.Lines().append(from.Lines());
}

// Computes list `mode` from freshly loaded data into `work`, keeps it in `result` and
// leaves `work` holding the result.
void compute(const Loader& load, TStrList& work, TStrList& result, int mode, int allHouses, int filterColumn,
             QStringList& reports)
{
    work.Clear();
    load(work);
    result.Assign(CalcChartList(work, mode, allHouses, filterColumn, &reports).Lines());
    work.Assign(result.Lines());
}

// The natal-type lists: bodies into RadixPlanetList (PlanetWorkList left holding them), all
// cusps into RadixHouseList, the shown cusps (unless `shownCusps` is false) and the Part of
// Fortune (FortuneWorkList left holding it); the drawn lines and the result in their order.
void radixLists(const Loader& load, int filterColumn, bool shownCusps, QStringList& reports)
{
    const TShownItemsReading oneReading;
    DrawnLineList.Clear();
    FortuneWorkList.Clear();
    PlanetWorkList.Clear();
    compute(load, PlanetWorkList, RadixPlanetList, BodiesMode, 1, filterColumn, reports);
    append(DrawnLineList, RadixPlanetList);
    RadixResultList.Assign(RadixPlanetList.Lines());

    compute(load, HouseWorkList, RadixHouseList, HouseCuspsMode, 1, filterColumn, reports);
    append(DrawnLineList, RadixHouseList);
    if (shownCusps) {
        compute(load, HouseWorkList, RadixShownHouseList, HouseCuspsMode, 0, filterColumn, reports);
        append(RadixResultList, RadixShownHouseList);
    }

    compute(load, FortuneWorkList, RadixFortuneList, FortuneMode, 1, filterColumn, reports);
    append(DrawnLineList, RadixFortuneList);
    append(RadixResultList, RadixFortuneList);
    PanelLineList.Assign(DrawnLineList.Lines());
}

// The lists are computed first, so that the bodies and the Part of Fortune, which share the
// natal ring, are spread together; they are drawn in the order bodies, cusps, Part of Fortune.
TChartResult radix(const TWheelPolicy& p, TChartImage& image, const Loader& load, int drawHouses, int filterColumn)
{
    TChartResult result{RadixResultList, {}};
    radixLists(load, filterColumn, true, result.Reports);
    if (drawHouses == 1) {
        // The caption names the system of the cusps drawn now.
        const HouseSystemUsed houses = LastHouseSystem();
        calc::SetShownHouseSystem(houses.asked, houses.used);
    }
    const int r = TWheelGeometry(image).R - 80;
    std::vector<RingItem> bodies = ringItems(PlanetWorkList, r, plainAngle(p), bodyGlyph);
    std::vector<RingItem> fortune = ringItems(FortuneWorkList, r, plainAngle(p), fortuneGlyph);
    spreadRing(image, {&bodies, &fortune});
    drawList(image, 8, bodies);
    if (drawHouses == 1)
        result.HouseNumbers = drawCusps(p, image, RadixHouseList, plainAngle(p), false, {});
    drawList(image, 8, fortune);
    result.Glyphs = glyphBoxes(image, {&bodies, &fortune});
    return result;
}

}  // namespace

TChartResult CalcDrawRadix(const TWheelPolicy& p, TChartImage& image, const QString& fileName, int drawHouses,
                           int filterColumn)
{
    return radix(p, image, fileLoader(fileName), drawHouses, filterColumn);
}

TChartResult CalcDrawChartFromList(const TWheelPolicy& p, TChartImage& image, const TStrList& dataList,
                                   int drawHouses, int filterColumn)
{
    return radix(p, image, listLoader(dataList), drawHouses, filterColumn);
}

TChartResult CalcDrawTransit(const TWheelPolicy& p, TChartImage& image, const TStrList& dataList, int ringOffset,
                             int drawHouses, int filterColumn)
{
    TChartResult result{TransitResultList, {}};
    const TShownItemsReading oneReading;
    const Loader load = listLoader(dataList);
    DrawnLineList.Clear();
    compute(load, CalcWorkList, TransitPlanetList, BodiesMode, 1, filterColumn, result.Reports);
    append(DrawnLineList, TransitPlanetList);
    TransitResultList.Assign(TransitPlanetList.Lines());
    const std::vector<RingItem> bodies = spreadList(image, ringOffset, CalcWorkList, plainAngle(p), bodyGlyph);
    drawList(image, ringOffset, bodies);
    result.Glyphs = glyphBoxes(image, {&bodies});

    compute(load, CalcWorkList2, TransitHouseList, HouseCuspsMode, 1, filterColumn, result.Reports);
    append(DrawnLineList, TransitHouseList);
    if (drawHouses == 1)
        result.HouseNumbers = drawCusps(p, image, CalcWorkList2, plainAngle(p), false, {});

    compute(load, CalcWorkList2, TransitShownHouseList, HouseCuspsMode, 0, filterColumn, result.Reports);
    append(TransitResultList, TransitShownHouseList);

    PanelLineList.Assign(DrawnLineList.Lines());
    return result;
}

// The lists of the direction ring are computed first (in the order the unit draws them), so
// that its house numbers can stand clear of its glyphs whichever is drawn first.
TChartResult CalcDrawDirection(const TWheelPolicy& p, TChartImage& image, const QString& fileName, int ringOffset,
                               int drawHouses, int filterColumn, double arc)
{
    TChartResult result{TransitResultList, {}};
    const TShownItemsReading oneReading;
    const Loader load = fileLoader(fileName);
    DrawnLineList.Clear();
    auto bodyLists = [&] {
        compute(load, CalcWorkList, DirectPlanetList, BodiesMode, 1, filterColumn, result.Reports);
        append(DrawnLineList, DirectPlanetList);
    };
    auto cuspLists = [&] {
        compute(load, CalcWorkList2, DirectHouseList, HouseCuspsMode, 1, filterColumn, result.Reports);
        append(DrawnLineList, DirectHouseList);
        // The cusps drawn are the twelve; CalcWorkList2 goes on to the shown ones.
        compute(load, CalcWorkList2, DirectShownHouseList, HouseCuspsMode, 0, filterColumn, result.Reports);
    };
    // The unit's order of the two passes: it orders the reports, and the last pass leaves the
    // chart state.
    const auto inUnitOrder = [&](const auto& cusps, const auto& bodies) {
        if (p.directionCuspsFirst) {
            cusps();
            bodies();
        } else {
            bodies();
            cusps();
        }
    };
    inUnitOrder(cuspLists, bodyLists);
    const auto turned = [&](double pos) { return arcAngle(p, pos, arc); };
    const std::vector<RingItem> bodies = spreadList(image, ringOffset, DirectPlanetList, turned, bodyGlyph);
    result.Glyphs = glyphBoxes(image, {&bodies});
    auto drawBodies = [&] { drawList(image, ringOffset, bodies); };
    auto drawCuspLines = [&] {
        if (drawHouses == 1)
            result.HouseNumbers = drawCusps(p, image, DirectHouseList, turned, true, result.Glyphs);
    };
    inUnitOrder(drawCuspLines, drawBodies);
    // Bodies first, then the shown cusps, whichever was drawn first.
    TransitResultList.Assign(DirectPlanetList.Lines());
    append(TransitResultList, DirectShownHouseList);
    PanelLineList.Assign(TransitResultList.Lines());
    return result;
}

TChartResult CalcDrawCompass(TChartImage& image, const QString& fileName, double arc, int filterColumn)
{
    TChartResult result{RadixResultList, {}};
    radixLists(fileLoader(fileName), filterColumn, false, result.Reports);
    const int r = TWheelGeometry(image).R - 80;
    std::vector<RingItem> bodies = ringItems(PlanetWorkList, r, compassAngle(arc), bodyOrFortuneGlyph);
    std::vector<RingItem> fortune = ringItems(FortuneWorkList, r, compassAngle(arc), bodyOrFortuneGlyph);
    spreadRing(image, {&bodies, &fortune});
    drawList(image, 8, bodies);
    drawList(image, 8, fortune);
    result.Glyphs = glyphBoxes(image, {&bodies, &fortune});
    return result;
}

void PrepareImageCanvas(TChartImage& image, const QString& fontName)
{
    TCanvas& c = image.Canvas();
    c.brush.style = TCanvas::BrushStyle::Solid;
    image.Opaque = true;
    image.Transparent = true;
    c.font.name = fontName;
    c.font.size = 15;
    setPenBrush(c, Colors::clBlack);
    c.font.color = 0x0AB7E2;
    c.FloodFill(image.ClientWidth() / 2, image.ClientHeight() / 2, Colors::clBlack);
}

int FileSizeOf(const QString& fileName)
{
    QFileInfo info(fileName);
    if (!info.isAbsolute() && !info.exists())
        info = QFileInfo(Folders::findFile(fileName));
    if (!info.exists() || !info.isFile())
        return -1;
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(info.size()) & 0xFFFFFFFFu));
}

}  // namespace ChartEngine
