#include "WheelParts.h"

#include "Calc_sweRu.h"
#include "ChartList.h"
#include "Convert.h"
#include "Dm.h"
#include "Errors.h"
#include "StrList.h"
#include "VarArrayDB.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

// Aspect lines across the middle of the wheel: between every item of one chart list and every
// item of a second, by the aspect-line table (clockwise wheel) or by the fixed table of eight
// aspects (counter-clockwise wheel).
namespace ChartEngine {

using namespace WheelParts;
using Colors::TColor;

double AngleDistance(double a, double b)
{
    return std::fabs(Swe::DifDeg2n(a, b));
}

namespace {

struct AspectRecord {
    double angle = 0;
    std::array<double, 15> orbs{};
    QString style;
    QString color;
};

// The orb fields of the body items 0..14, by name.
const std::array<const char*, 15> kOrbFields = {"SUN",    "MOON",   "MERCURY",  "VENUS",    "MARS",
                                                "JUPITER", "SATURN", "URANUS",   "NEPTUNE",  "PLUTO",
                                                "TRUENODE", "MEANAPOG", "CHIRON", "SELENA", "PROSER"};

// The records of "aspclr.dbf" that are drawn (CHK 1), in table order. The table's cursor
// ends after the last record.
std::vector<AspectRecord> readAspectTable()
{
    DbfTable& t = RequireDataModule().aspectclr;
    if (!t.isOpen())
        t.open();
    auto field = [&t](const QString& name) {
        const int index = t.fieldIndex(name);
        if (index < 0)
            throw EDatabaseError(QStringLiteral("Нет поля «%1» в таблице «%2»").arg(name, AspectLineTableName));
        return index;
    };
    const int chk = field(QStringLiteral("CHK")), id = field(QStringLiteral("ID"));
    const int style = field(QStringLiteral("OPTIONLINE")), color = field(QStringLiteral("COLORSTR"));
    std::array<int, 15> orbFields{};
    for (std::size_t k = 0; k < kOrbFields.size(); ++k)
        orbFields[k] = field(QString::fromLatin1(kOrbFields[k]));
    std::vector<AspectRecord> records;
    for (t.first(); !t.eof(); t.next()) {
        if (t.asInt(chk) != 1)
            continue;
        AspectRecord r;
        r.angle = t.asDouble(id);
        for (std::size_t k = 0; k < kOrbFields.size(); ++k)
            r.orbs[k] = t.asDouble(orbFields[k]);
        r.style = t.asString(style);
        r.color = t.asString(color);
        records.push_back(std::move(r));
    }
    return records;
}

// The wheel shows its white as transparent, so a line in white would vanish: it is drawn in
// silver, the nearest colour that shows on the wheel.
TColor lineColour(const QString& text)
{
    const TColor colour = Colors::stringToColor(text.trimmed());
    return Colors::toQColor(colour) == QColor(Qt::white) ? Colors::clSilver : colour;
}

bool isBody(int item) { return item >= 0 && item < int(kOrbFields.size()); }

// Orbs. A body brings the orb of its own field (by its item number, so hiding one body
// changes no other body's orb). House cusps and the Part of Fortune have no orb field: they
// bring no orb of their own, so an aspect of a body to one of them takes the body's orb
// alone, and two of them (whose distances the house system fixes) get no aspect line.
double orbOf(const AspectRecord& r, int item)
{
    return isBody(item) ? r.orbs[static_cast<std::size_t>(item)] : 0.0;
}

TCanvas::PenStyle penStyleOf(int code)
{
    switch (code) {
    case 1: return TCanvas::PenStyle::Dash;
    case 2: return TCanvas::PenStyle::DashDot;
    default: return TCanvas::PenStyle::Solid;
    }
}

struct FixedAspect {
    double from, to;
    TColor color;
};
const std::array<FixedAspect, 8> kFixedAspects = {{
    {147, 153, Colors::clOlive}, {113, 127, Colors::clRed}, {54, 66, Colors::clYellow}, {29, 31, Colors::clFuchsia},
    {172, 188, Colors::clBlue}, {133, 137, Colors::clAqua}, {83, 97, Colors::clGreen}, {43, 47, Colors::clLime},
}};

void aspectLine(const TWheelPolicy& p, TChartImage& image, int radiusOffset, double a, double b, int itemA, int itemB,
                const std::vector<AspectRecord>& table)
{
    TCanvas& c = image.Canvas();
    const TWheelGeometry g(image);
    const int r = g.R - radiusOffset;
    c.pen.color = Colors::clBlack;
    const QPoint end = g.at(b, r);
    c.MoveTo(g.at(a, r));
    const double d = AngleDistance(a, b);
    // After the first match the pen stands at the end: a later match draws nothing more.
    if (p.aspectsFromTable) {
        if (!isBody(itemA) && !isBody(itemB))
            return;
        for (const AspectRecord& rec : table) {
            const double orb = orbOf(rec, itemA) + orbOf(rec, itemB);
            if (rec.angle - orb <= d && d <= rec.angle + orb) {
                c.pen.style = penStyleOf(Convert::toInt(rec.style.trimmed()));
                c.pen.color = lineColour(rec.color);
                c.LineTo(end);
            }
        }
    } else {
        for (const FixedAspect& f : kFixedAspects) {
            if (f.from <= d && d <= f.to) {
                c.pen.color = f.color;
                c.LineTo(end);
            }
        }
    }
}

void storePositions(const TStrList& list, TVariantGrid& store, std::vector<int>& items,
                    const std::function<double(double)>& angleOf)
{
    if (list.Count() > int(store[0].size()))
        throw ERangeError(QStringLiteral("В списке карты %1 строк, аспекты строятся не более чем для %2")
                              .arg(list.Count())
                              .arg(store[0].size()));
    const std::vector<double> angles = lineAngles(list, 4, angleOf);
    items.clear();
    for (int i = 0; i < list.Count(); ++i) {
        store[0][static_cast<std::size_t>(i)] = angles[std::size_t(i)];
        items.push_back(LineItemNumberOr(list.GetItem(i), -1));
    }
}

QStringList g_lastAspectA, g_lastAspectB;

// drawnB: the lines of list B as they are drawn (turned by a direction's arc).
void drawAspects(const TWheelPolicy& p, TChartImage& image, const TStrList& listA, const TStrList& listB,
                 int radiusOffset, const std::function<double(double)>& angleOfB, const QStringList& drawnB)
{
    g_lastAspectA = listA.Lines();
    g_lastAspectB = drawnB;
    std::vector<int> itemsA, itemsB;
    storePositions(listA, InnerPositions, itemsA, [&](double pos) { return drawAngle(p, pos); });
    storePositions(listB, OuterPositions, itemsB, angleOfB);
    const std::vector<AspectRecord> table = p.aspectsFromTable ? readAspectTable() : std::vector<AspectRecord>{};
    for (int i = 0; i < listA.Count(); ++i)
        for (int j = 0; j < listB.Count(); ++j)
            aspectLine(p, image, radiusOffset, InnerPositions[0][std::size_t(i)].toDouble(),
                       OuterPositions[0][std::size_t(j)].toDouble(), itemsA[std::size_t(i)], itemsB[std::size_t(j)],
                       table);
}

}  // namespace

const QStringList& LastAspectListA() { return g_lastAspectA; }
const QStringList& LastAspectListB() { return g_lastAspectB; }
const std::array<const char*, 15>& OrbFieldNames() { return kOrbFields; }

void DrawAspectLine(const TWheelPolicy& p, TChartImage& image, int radiusOffset, double angleA, double angleB,
                    int itemA, int itemB)
{
    const std::vector<AspectRecord> table = p.aspectsFromTable ? readAspectTable() : std::vector<AspectRecord>{};
    aspectLine(p, image, radiusOffset, angleA, angleB, itemA, itemB, table);
}

void DrawAspectsBetween(const TWheelPolicy& p, TChartImage& image, const TStrList& listA, const TStrList& listB,
                        int radiusOffset)
{
    drawAspects(p, image, listA, listB, radiusOffset, [&](double pos) { return drawAngle(p, pos); }, listB.Lines());
}

void DrawAspectsWithArc(const TWheelPolicy& p, TChartImage& image, const TStrList& listA, const TStrList& listB,
                        int radiusOffset, double arc)
{
    QStringList turned;
    for (const QString& line : listB.Lines())
        turned << TurnChartLine(line, arc);
    drawAspects(
        p, image, listA, listB, radiusOffset,
        [&](double pos) {
            const double a = DegMinToDeg(pos) + arc;
            return p.mirrored ? MirrorAngle(a) : a;
        },
        turned);
}

}  // namespace ChartEngine
