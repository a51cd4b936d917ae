#include "WheelParts.h"

#include "ChartList.h"
#include "Convert.h"
#include "CryptUtils.h"
#include "Errors.h"
#include "StrList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

// The marks of a chart on its rings: body glyphs with their ticks, spread where they would
// hide one another; the Part of Fortune; the house cusps with their numbers; the compass
// chart's numbered markers.
namespace ChartEngine {

using namespace WheelParts;
using Colors::TColor;

namespace {

// The body glyphs of items 0..14.
const std::array<BodyGlyph, 15> kBodyGlyphs = {{
    {"Q", 23, 0}, {"R", 23, 1}, {"S", 26, 2}, {"T", 24, 3}, {"U", 23, 4},
    {"V", 23, 5}, {"W", 23, 6}, {"X", 23, 7}, {"Y", 23, 8}, {"Z", 25, 9},
    {"<", 25, 10}, {"h", 23, 11}, {"j", 24, 12}, {"i", 23, 13}, {"o", 23, 14},
}};
constexpr int kSaturn = 6;

// The texts of the house numbers and the compass chart's numbered markers.
const std::array<const char*, 19> kNumbers = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9", "10",
                                              "11", "12", "13", "14", "15", "16", "17", "18", "19"};

// The opaque box of a glyph: its text cell with the corner half the font size off its point.
QRect glyphBox(const TWheelGeometry& g, TCanvas& c, const BodyGlyph& glyph, int radius, double angle)
{
    const TCanvas::Font saved = c.font;
    c.font.name = QStringLiteral("Astro");
    c.font.size = glyph.size;
    const QString text = QString::fromLatin1(glyph.letter);
    const QSize cell(c.TextWidth(text), c.TextHeight(text));
    c.font = saved;
    const int half = roundInt(glyph.size / 2.0);
    return QRect(QPoint(g.cx + roundInt(radius * std::cos(angle * kDeg)) - half,
                        g.cy + roundInt(radius * std::sin(angle * kDeg)) - half),
                 cell);
}

// Spreading the glyphs of one ring. Where two boxes would overlap, the glyphs move apart
// along the ring, just enough and in their order; a glyph that overlaps none stays at its
// angle unless a moved neighbour needs its place.
class RingSpread {
public:
    RingSpread(const TWheelGeometry& g, TCanvas& c, std::vector<RingItem*> glyphs) : m_g(g), m_glyphs(std::move(glyphs))
    {
        for (RingItem* it : m_glyphs) {
            const QRect box = glyphBox(g, c, it->glyph, it->radius, it->angle);
            m_cells.push_back(box.size());
            m_half.push_back(roundInt(it->glyph.size / 2.0));
        }
    }

    void run()
    {
        const std::size_t n = m_glyphs.size();
        if (n < 2 || m_g.R - 72 < 20)
            return;
        // The ring order: by angle on the circle, then by list order.
        for (std::size_t k = 0; k < n; ++k) {
            m_order.push_back(k);
            m_turn.push_back(normal(m_glyphs[k]->angle));
        }
        std::stable_sort(m_order.begin(), m_order.end(), [&](std::size_t a, std::size_t b) { return m_turn[a] < m_turn[b]; });
        // Separations between each glyph and the next one round the ring (the last pair closes it).
        std::vector<double> full(n), sep(n);
        bool any = false;
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t a = m_order[k], b = m_order[(k + 1) % n];
            const double gap = gapAfter(k);
            full[k] = separation(a, b, m_turn[a] + gap / 2);
            const bool clash = overlap(a, m_glyphs[a]->angle, b, m_glyphs[b]->angle);
            any = any || clash;
            sep[k] = clash ? full[k] : std::min(full[k], gap);
        }
        if (!any)
            return;
        std::vector<double> shift(n, 0.0);
        for (int round = 0; round < 64; ++round) {
            double total = 0;
            for (double v : sep)
                total += v;
            if (total >= 360.0) {
                evenly(shift);
                break;
            }
            place(sep, shift);
            bool clean = true;
            for (std::size_t k = 0; k < n; ++k)
                for (std::size_t step = 1; step < n; ++step) {
                    const std::size_t a = m_order[k], b = m_order[(k + step) % n];
                    if (!overlap(a, m_glyphs[a]->angle + shift[a], b, m_glyphs[b]->angle + shift[b]))
                        continue;
                    clean = false;
                    for (std::size_t q = k; q < k + step; ++q) {
                        double& v = sep[q % n];
                        v = v < full[q % n] ? full[q % n] : v + 0.5;
                    }
                }
            if (clean)
                break;
        }
        for (std::size_t k = 0; k < n; ++k)
            m_glyphs[k]->glyphAngle = m_glyphs[k]->angle + shift[k];
    }

private:
    static double normal(double a)
    {
        double t = std::fmod(a, 360.0);
        return t < 0 ? t + 360.0 : t;
    }
    // The angle from glyph k of the ring order to the next one, 0..360.
    double gapAfter(std::size_t k) const
    {
        const std::size_t n = m_order.size();
        const double d = m_turn[m_order[(k + 1) % n]] - m_turn[m_order[k]];
        return k + 1 == n ? d + 360.0 : d;
    }
    bool overlap(std::size_t a, double angleA, std::size_t b, double angleB) const
    {
        return boxAt(a, angleA).intersects(boxAt(b, angleB));
    }
    QRect boxAt(std::size_t k, double angle) const
    {
        const RingItem& it = *m_glyphs[k];
        return QRect(QPoint(m_g.cx + roundInt(it.radius * std::cos(angle * kDeg)) - m_half[k],
                            m_g.cy + roundInt(it.radius * std::sin(angle * kDeg)) - m_half[k]),
                     m_cells[k]);
    }
    // The angle two glyphs need between them where they stand (about `at`): their points
    // move along the chord, so the boxes part once the chord clears them across or down.
    double separation(std::size_t a, std::size_t b, double at) const
    {
        const int margin = 2 + std::abs(m_glyphs[a]->radius - m_glyphs[b]->radius);
        const int da = m_half[a], db = m_half[b];
        const double w = std::max(m_cells[a].width() + db - da, m_cells[b].width() + da - db) + margin;
        const double h = std::max(m_cells[a].height() + db - da, m_cells[b].height() + da - db) + margin;
        const double across = std::fabs(std::sin(at * kDeg)), down = std::fabs(std::cos(at * kDeg));
        const double chord = std::min(across > 1e-9 ? w / across : 1e9, down > 1e-9 ? h / down : 1e9);
        const double r = std::min(m_glyphs[a]->radius, m_glyphs[b]->radius);
        return 2.0 * std::asin(std::min(1.0, chord / (2.0 * r))) / kDeg;
    }
    // Least-squares places in ring order with at least sep[k] between glyph k and the next
    // (pooling adjacent blocks); the ring is cut where it has room to spare.
    void place(const std::vector<double>& sep, std::vector<double>& shift) const
    {
        const std::size_t n = m_order.size();
        std::vector<std::size_t> cuts(n);
        for (std::size_t k = 0; k < n; ++k)
            cuts[k] = (k + 1) % n;
        std::stable_sort(cuts.begin(), cuts.end(), [&](std::size_t x, std::size_t y) {
            const std::size_t px = (x + n - 1) % n, py = (y + n - 1) % n;
            return gapAfter(px) - sep[px] > gapAfter(py) - sep[py];
        });
        for (std::size_t start : cuts)
            if (placeFrom(start, sep, shift))
                return;
        evenly(shift);
    }
    bool placeFrom(std::size_t start, const std::vector<double>& sep, std::vector<double>& shift) const
    {
        const std::size_t n = m_order.size();
        std::vector<double> want(n), offset(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t k = (start + i) % n;
            want[i] = m_turn[m_order[k]] + (k < start ? 360.0 : 0.0);
            offset[i] = i == 0 ? 0.0 : offset[i - 1] + sep[(k + n - 1) % n];
        }
        struct Block { std::size_t from, to; double sum; double begin; };
        std::vector<Block> blocks;
        for (std::size_t i = 0; i < n; ++i) {
            blocks.push_back({i, i, want[i] - offset[i], want[i] - offset[i]});
            // The offsets hold the separations: two blocks are in order while the later one
            // begins no earlier than the one before it.
            while (blocks.size() > 1 && blocks[blocks.size() - 2].begin > blocks.back().begin) {
                const Block& last = blocks.back();
                const Block& before = blocks[blocks.size() - 2];
                Block merged{before.from, last.to, before.sum + last.sum, 0};
                merged.begin = merged.sum / double(merged.to - merged.from + 1);
                blocks.pop_back();
                blocks.back() = merged;
            }
        }
        std::vector<double> pos(n);
        for (const Block& b : blocks)
            for (std::size_t i = b.from; i <= b.to; ++i)
                pos[i] = b.begin + offset[i];
        const std::size_t lastK = (start + n - 1) % n;
        if (pos[n - 1] + sep[lastK] > pos[0] + 360.0 + 1e-9)
            return false;
        for (std::size_t i = 0; i < n; ++i)
            shift[m_order[(start + i) % n]] = pos[i] - want[i];
        return true;
    }
    // Too many glyphs for the ring: equal steps round the circle from the first one.
    void evenly(std::vector<double>& shift) const
    {
        const std::size_t n = m_order.size();
        const double first = m_turn[m_order[0]];
        for (std::size_t i = 0; i < n; ++i)
            shift[m_order[i]] = first + 360.0 * double(i) / double(n) - m_turn[m_order[i]];
    }

    const TWheelGeometry& m_g;
    std::vector<RingItem*> m_glyphs;
    std::vector<QSize> m_cells;
    std::vector<int> m_half;
    std::vector<std::size_t> m_order;
    std::vector<double> m_turn;
};

QRect boxOf(const TWheelGeometry& g, TCanvas& c, const RingItem& it)
{
    return glyphBox(g, c, it.glyph, it.radius, it.glyphAngle);
}

// The leader line of a moved glyph: from the outer end of its tick (on the ring r) to the
// nearest point of its box.
std::pair<QPoint, QPoint> leaderOf(const TWheelGeometry& g, int r, const QRect& box, const RingItem& it)
{
    const QPoint tip = g.at(it.angle, r - 23);
    return {tip, QPoint(std::clamp(tip.x(), box.left(), box.right()), std::clamp(tip.y(), box.top(), box.bottom()))};
}

// Draws the items of one list in their order: glyph and tick. A glyph moved off its angle
// gets a short line from its box to the outer end of its tick, drawn after the list's glyphs.
void drawRing(TChartImage& image, int r, const std::vector<RingItem>& items)
{
    const TWheelGeometry g(image);
    for (const RingItem& it : items) {
        if (it.hasGlyph)
            DrawGlyphAt(image, it.radius, it.glyphAngle, QString::fromLatin1(it.glyph.letter), it.glyph.size,
                        it.glyph.colorIndex, 0);
        DrawTick(image, r - 38, it.angle, 15);
    }
    TCanvas& c = image.Canvas();
    for (const RingItem& it : items) {
        if (!it.hasGlyph || !it.moved())
            continue;
        const auto [tip, edge] = leaderOf(g, r, boxOf(g, c, it), it);
        if (edge == tip)
            continue;
        c.pen.color = Colors::clYellow;
        c.pen.style = TCanvas::PenStyle::Solid;
        c.MoveTo(tip);
        c.LineTo(edge);
    }
}

bool segmentMeets(QPoint a, QPoint b, const QRect& box)
{
    const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    for (int k = 0; k <= steps; ++k) {
        const double t = steps == 0 ? 0.0 : double(k) / steps;
        if (box.contains(QPoint(roundInt(a.x() + t * (b.x() - a.x())), roundInt(a.y() + t * (b.y() - a.y())))))
            return true;
    }
    return false;
}

// Places marks where they stand clear of the boxes already taken (and of one another). A mark
// that meets one moves to the nearest place, half a degree at a time along its ring (or, for
// marks with leader lines, one box height at a time further in) where its box meets none and
// its leader line from its tick on the ring r crosses none. Marks are placed in their order
// on the ring.
class ClearPlacement {
public:
    // leaders: the marks have leader lines to their ticks on the ring r, and may move to
    // rings further in; else they keep to their ring.
    ClearPlacement(const TWheelGeometry& g, TCanvas& c, std::vector<QRect> taken, int r, bool leaders)
        : m_g(g), m_c(c), m_taken(std::move(taken)), m_r(r), m_leaders(leaders)
    {
    }

    void place(std::vector<RingItem>& marks)
    {
        std::vector<RingItem*> order;
        for (RingItem& it : marks)
            if (it.hasGlyph)
                order.push_back(&it);
        std::stable_sort(order.begin(), order.end(), [](const RingItem* a, const RingItem* b) {
            return std::fmod(a->glyphAngle + 3600.0, 360.0) < std::fmod(b->glyphAngle + 3600.0, 360.0);
        });
        for (RingItem* it : order) {
            placeOne(*it);
            m_taken.push_back(boxOf(m_g, m_c, *it));
        }
    }

private:
    bool clear(const RingItem& it) const
    {
        const QRect box = boxOf(m_g, m_c, it);
        for (const QRect& t : m_taken)
            if (box.intersects(t))
                return false;
        if (m_leaders && it.moved()) {
            // A box over the tick's end itself cannot be helped (a glyph stands over it).
            const auto [tip, edge] = leaderOf(m_g, m_r, box, it);
            for (const QRect& t : m_taken)
                if (!t.contains(tip) && segmentMeets(tip, edge, t))
                    return false;
        }
        return true;
    }
    // The free place nearest to where the mark stands: along its ring or on a ring further
    // in, by the distance moved in pixels.
    void placeOne(RingItem& it) const
    {
        if (clear(it))
            return;
        const double start = it.glyphAngle;
        const int startRadius = it.radius;
        const int step = boxOf(m_g, m_c, it).height() + 2;
        struct Candidate { double cost; int radius; double angle; };
        std::vector<Candidate> candidates;
        const int rings = m_leaders ? (startRadius - step) / step + 1 : 1;
        for (int ring = 0; ring < rings; ++ring) {
            const int radius = startRadius - ring * step;
            for (int k = -360; k <= 360; ++k)
                if (ring > 0 || k != 0)
                    candidates.push_back({std::fabs(k * 0.5 * kDeg * radius) + ring * step, radius, start + k * 0.5});
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
        for (const Candidate& c : candidates) {
            it.radius = c.radius;
            it.glyphAngle = c.angle;
            if (clear(it))
                return;
        }
        it.glyphAngle = start;  // nowhere free: where it belongs
        it.radius = startRadius;
    }

    const TWheelGeometry& m_g;
    TCanvas& m_c;
    std::vector<QRect> m_taken;
    int m_r;
    bool m_leaders;
};

// The house numbers of (up to) twelve cusp angles: house n's number 5° past its cusp (the
// other way on the counter-clockwise wheel), at R + 20 outside the band, or at R - 130 on a
// second ring. Those of the natal ring are drawn further in where the image would cut them;
// those of a second ring stand clear of `clearOf`.
std::vector<RingItem> houseNumbers(const TWheelPolicy& p, TChartImage& image, const std::vector<double>& cusps,
                                   bool withArc, const std::vector<QRect>& clearOf)
{
    const TWheelGeometry g(image);
    TCanvas& c = image.Canvas();
    const int base = g.R - 60;
    std::vector<RingItem> numbers;
    for (std::size_t n = 1; n <= std::min<std::size_t>(12, cusps.size()); ++n) {
        RingItem it;
        it.angle = it.glyphAngle = cusps[n - 1] + p.houseNumberShift;
        it.hasGlyph = true;
        it.glyph = BodyGlyph{kNumbers[n - 1], 12, 6};
        it.radius = it.homeRadius = withArc ? base - 70 : base + 80;
        numbers.push_back(it);
    }
    if (withArc) {
        ClearPlacement(g, c, clearOf, base - 70, false).place(numbers);
        return numbers;
    }
    for (RingItem& it : numbers)
        keepInside(image, it);
    return numbers;
}

// The numbered markers of the compass chart: the number i + 1 for line i (lines after the
// 19th get a tick only), at their angles spread among themselves and placed clear of
// `clearOf`.
std::vector<RingItem> numberedMarkers(TChartImage& image, int r, const TStrList& lines, double arc,
                                      const std::vector<QRect>& clearOf)
{
    static const std::array<int, 19> colors = {7, 4, 3, 7, 5, 6, 7, 8, 9, 5, 6, 4, 13, 14, 13, 4, 3, 5, 6};
    std::vector<RingItem> markers;
    double a = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        QString text = lines.GetItem(i).trimmed();
        text.replace(QLatin1Char('.'), QLatin1Char(','));
        double v = 0;
        if (Convert::tryToDouble(text, v))
            a = MirrorAngle(RoundTo(v + arc, 4));
        RingItem it;
        it.angle = it.glyphAngle = a;
        if (i < int(colors.size())) {
            it.hasGlyph = true;
            it.glyph = BodyGlyph{kNumbers[std::size_t(i)], 14, colors[std::size_t(i)]};
            it.radius = it.homeRadius = i + 1 == 6 ? r + 3 : r;
        }
        markers.push_back(it);
    }
    spreadRing(image, {&markers});
    ClearPlacement(TWheelGeometry(image), image.Canvas(), clearOf, r, true).place(markers);
    return markers;
}

}  // namespace

namespace WheelParts {

void keepInside(TChartImage& image, RingItem& it)
{
    const TWheelGeometry g(image);
    const QRect inside(0, 0, image.ClientWidth(), image.ClientHeight());
    while (it.radius > 0 && !inside.contains(boxOf(g, image.Canvas(), it)))
        --it.radius;
}

std::vector<RingItem> dialBearings(TChartImage& image)
{
    // i = 0, 30, ..., 360 reads i + 90, less 360 above 360: 3 o'clock reads "90" (twice).
    static const std::array<const char*, 13> kBearings = {"90",  "120", "150", "180", "210", "240", "270",
                                                         "300", "330", "360", "30",  "60",  "90"};
    const int r = TWheelGeometry(image).R - 110 + 125;
    std::vector<RingItem> bearings;
    for (std::size_t k = 0; k < kBearings.size(); ++k) {
        RingItem it;
        it.angle = it.glyphAngle = 30.0 * double(k);
        it.hasGlyph = true;
        it.glyph = BodyGlyph{kBearings[k], 15, 9};
        it.radius = it.homeRadius = r;
        keepInside(image, it);
        bearings.push_back(it);
    }
    return bearings;
}

std::vector<RingItem> spreadList(TChartImage& image, int ringOffset, const TStrList& lines,
                                 const std::function<double(double)>& angleOf, const GlyphOf& glyphOf)
{
    setPenBrush(image.Canvas(), MarkColor);
    std::vector<RingItem> items = ringItems(lines, TWheelGeometry(image).R - 72 - ringOffset, angleOf, glyphOf);
    spreadRing(image, {&items});
    return items;
}

std::vector<RingItem> ringItems(const TStrList& lines, int r, const std::function<double(double)>& angleOf,
                                const GlyphOf& glyphOf)
{
    const std::vector<double> angles = lineAngles(lines, 4, angleOf);
    std::vector<RingItem> items;
    for (int i = 0; i < lines.Count(); ++i) {
        RingItem it;
        it.angle = it.glyphAngle = angles[std::size_t(i)];
        const int item = LineItemNumber(lines.GetItem(i));
        BodyGlyph scratch{};
        if (const BodyGlyph* g = glyphOf(item, i, scratch)) {
            it.hasGlyph = true;
            it.glyph = *g;
            it.radius = it.homeRadius = item == kSaturn ? r + 3 : r;
        }
        items.push_back(it);
    }
    return items;
}

// Spreads the glyphs of the items of one ring (one or more lists drawn on it).
void spreadRing(TChartImage& image, std::initializer_list<std::vector<RingItem>*> lists)
{
    std::vector<RingItem*> glyphs;
    for (std::vector<RingItem>* list : lists)
        for (RingItem& it : *list)
            if (it.hasGlyph)
                glyphs.push_back(&it);
    const TWheelGeometry g(image);
    RingSpread(g, image.Canvas(), std::move(glyphs)).run();
}

const BodyGlyph* bodyGlyph(int item, int, BodyGlyph&)
{
    return item >= 0 && item < int(kBodyGlyphs.size()) ? &kBodyGlyphs[item] : nullptr;
}

const BodyGlyph* fortuneGlyph(int item, int index, BodyGlyph& scratch)
{
    if (item != FortuneId)
        return nullptr;
    scratch = BodyGlyph{"?", 20, index};
    return &scratch;
}

const BodyGlyph* bodyOrFortuneGlyph(int item, int, BodyGlyph& scratch)
{
    if (item == FortuneId) {
        scratch = BodyGlyph{"?", 20, 0};
        return &scratch;
    }
    return bodyGlyph(item, 0, scratch);
}

void drawList(TChartImage& image, int ringOffset, const std::vector<RingItem>& items)
{
    setPenBrush(image.Canvas(), MarkColor);
    drawRing(image, TWheelGeometry(image).R - 72 - ringOffset, items);
}

std::vector<QRect> glyphBoxes(TChartImage& image, std::initializer_list<const std::vector<RingItem>*> lists)
{
    const TWheelGeometry g(image);
    std::vector<QRect> boxes;
    for (const std::vector<RingItem>* list : lists)
        for (const RingItem& it : *list)
            if (it.hasGlyph)
                boxes.push_back(boxOf(g, image.Canvas(), it));
    return boxes;
}

std::vector<QRect> drawCusps(const TWheelPolicy& p, TChartImage& image, const TStrList& lines,
                             const std::function<double(double)>& angleOf, bool withArc,
                             const std::vector<QRect>& clearOf)
{
    if (lines.Text().trimmed().isEmpty())
        return {};
    TCanvas& canvas = image.Canvas();
    setPenBrush(canvas, MarkColor);
    const TWheelGeometry g(image);
    const int c = g.R - 60;
    const std::vector<double> a = lineAngles(lines, 2, angleOf);
    const std::vector<RingItem> numbers = houseNumbers(p, image, a, withArc, clearOf);
    auto number = [&](std::size_t n) {
        const RingItem& it = numbers[n - 1];
        DrawGlyphAt(image, it.radius, it.glyphAngle, QString::fromLatin1(it.glyph.letter), 12, 6, 1);
    };
    for (std::size_t i = 0; i < 12; ++i) {
        if (i >= a.size())
            throw EListError(QStringLiteral("В списке домов %1 строк, нужно 12").arg(lines.Count()));
        if (i == 11)
            number(12);
        if (withArc) {
            DrawTick(image, c - 52, a[i], -58);
        } else {
            DrawTick(image, c + 6, a[i], -58);
            DrawTick(image, c + 100, a[i], -47);
        }
        if (i >= 1)
            number(i);
    }
    return glyphBoxes(image, {&numbers});
}

std::function<double(double)> plainAngle(const TWheelPolicy& p)
{
    return [&p](double pos) { return drawAngle(p, pos); };
}

std::function<double(double)> compassAngle(double arc)
{
    return [arc](double pos) { return MirrorAngle(DegMinToDeg(pos) + arc); };
}

}  // namespace WheelParts

void DrawPlanets(const TWheelPolicy& p, TChartImage& image, int ringOffset, const TStrList& lines, int)
{
    drawList(image, ringOffset, spreadList(image, ringOffset, lines, plainAngle(p), bodyGlyph));
}

void DrawFortune(const TWheelPolicy& p, TChartImage& image, int ringOffset, const TStrList& lines, int)
{
    drawList(image, ringOffset, spreadList(image, ringOffset, lines, plainAngle(p), fortuneGlyph));
}

void DrawPlanetsWithArc(const TWheelPolicy& p, TChartImage& image, int ringOffset, const TStrList& lines, int,
                        double arc)
{
    const auto angleOf = [&](double pos) { return arcAngle(p, pos, arc); };
    drawList(image, ringOffset, spreadList(image, ringOffset, lines, angleOf, bodyGlyph));
}

void DrawPlanetsMirrored(TChartImage& image, int ringOffset, const TStrList& lines, int, double arc)
{
    drawList(image, ringOffset, spreadList(image, ringOffset, lines, compassAngle(arc), bodyOrFortuneGlyph));
}

std::vector<QRect> PlanetGlyphBoxes(const TWheelPolicy& p, TChartImage& image, int ringOffset, const TStrList& lines)
{
    const std::vector<RingItem> items = spreadList(image, ringOffset, lines, plainAngle(p), bodyGlyph);
    return glyphBoxes(image, {&items});
}

void DrawHouseCusps(const TWheelPolicy& p, TChartImage& image, int, const TStrList& lines, int)
{
    drawCusps(p, image, lines, plainAngle(p), false, {});
}

void DrawHouseCuspsWithArc(const TWheelPolicy& p, TChartImage& image, int, const TStrList& lines, int, double arc)
{
    drawCusps(p, image, lines, [&](double pos) { return arcAngle(p, pos, arc); }, true, {});
}

std::vector<QRect> HouseNumberBoxes(const TWheelPolicy& p, TChartImage& image, const TStrList& lines)
{
    const std::vector<double> a = lineAngles(lines, 2, plainAngle(p));
    if (a.size() < 12)
        return {};
    const std::vector<RingItem> numbers = houseNumbers(p, image, a, false, {});
    return glyphBoxes(image, {&numbers});
}

std::vector<QRect> DialBearingBoxes(TChartImage& image)
{
    const std::vector<RingItem> bearings = dialBearings(image);
    return glyphBoxes(image, {&bearings});
}

void DrawNumberedMarkers(TChartImage& image, int ringOffset, const TStrList& lines, double arc,
                         const std::vector<QRect>& clearOf)
{
    setPenBrush(image.Canvas(), MarkColor);
    const int r = TWheelGeometry(image).R - 72 - ringOffset;
    drawRing(image, r, numberedMarkers(image, r, lines, arc, clearOf));
}

std::vector<QRect> NumberedMarkerBoxes(TChartImage& image, int ringOffset, const TStrList& lines, double arc,
                                       const std::vector<QRect>& clearOf)
{
    const std::vector<RingItem> markers =
        numberedMarkers(image, TWheelGeometry(image).R - 72 - ringOffset, lines, arc, clearOf);
    return glyphBoxes(image, {&markers});
}

}  // namespace ChartEngine
