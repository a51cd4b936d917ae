#include "ChartWheel.h"

#include "Calc_sweRu.h"
#include "ChartData.h"
#include "ChartList.h"
#include "Convert.h"
#include "CryptUtils.h"
#include "Dm.h"
#include "Errors.h"
#include "Folders.h"
#include "StrList.h"
#include "VarArrayDB.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace ChartEngine {

const TWheelPolicy ClockwisePolicy{false, +5, true, false};
const TWheelPolicy CounterClockwisePolicy{true, -5, false, true};

namespace {

using Colors::TColor;

int roundInt(double x) { return static_cast<int>(Convert::roundHalfEven(x)); }
int truncInt(double x) { return static_cast<int>(std::trunc(x)); }
constexpr double kDeg = M_PI / 180.0;

struct BodyGlyph {
    const char* letter;
    int size;
    int colorIndex;
};

// The body glyphs of items 0..14.
const std::array<BodyGlyph, 15> kBodyGlyphs = {{
    {"Q", 23, 0}, {"R", 23, 1}, {"S", 26, 2}, {"T", 24, 3}, {"U", 23, 4},
    {"V", 23, 5}, {"W", 23, 6}, {"X", 23, 7}, {"Y", 23, 8}, {"Z", 25, 9},
    {"<", 25, 10}, {"h", 23, 11}, {"j", 24, 12}, {"i", 23, 13}, {"o", 23, 14},
}};
constexpr int kSaturn = 6;

void setPenBrush(TCanvas& c, TColor color)
{
    c.pen.color = color;
    c.brush.color = color;
}

// The drawing angle of a DegMin position: its value in degrees, mirrored by the
// counter-clockwise wheel.
double drawAngle(const TWheelPolicy& p, double degMin)
{
    const double a = DegMinToDeg(degMin);
    return p.mirrored ? MirrorAngle(a) : a;
}

// A DegMin position turned by an arc in degrees.
double arcAngle(const TWheelPolicy& p, double degMin, double arc)
{
    double a = DegMinToDeg(degMin) + arc;
    if (!p.mirrored)
        return a;  // may exceed 360: the same place on the wheel
    if (a > 360.0)
        a -= 360.0;
    return MirrorAngle(a);
}

// The drawing angle of each line: its DegMin position (rounded to `decimals`) through
// angleOf; a line without a position keeps the angle of the line before it, and such a first
// line stands at 0°.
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

// One item of a body-type list on its ring: the angle the chart gives it, its glyph when it
// has one, and the angle and radius its glyph is drawn at.
struct RingItem {
    double angle = 0;
    bool hasGlyph = false;
    BodyGlyph glyph{};
    int radius = 0;
    double glyphAngle = 0;
};

using GlyphOf = std::function<const BodyGlyph*(int item, int index, BodyGlyph& scratch)>;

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
            it.radius = item == kSaturn ? r + 3 : r;
        }
        items.push_back(it);
    }
    return items;
}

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
        if (!it.hasGlyph || it.glyphAngle == it.angle)
            continue;
        const QRect box = glyphBox(g, c, it.glyph, it.radius, it.glyphAngle);
        const QPoint tip = g.at(it.angle, r - 23);
        const QPoint edge(std::clamp(tip.x(), box.left(), box.right()), std::clamp(tip.y(), box.top(), box.bottom()));
        if (edge == tip)
            continue;
        c.pen.color = Colors::clYellow;
        c.pen.style = TCanvas::PenStyle::Solid;
        c.MoveTo(tip);
        c.LineTo(edge);
    }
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

void drawCusps(const TWheelPolicy& p, TChartImage& image, const TStrList& lines,
               const std::function<double(double)>& angleOf, bool withArc)
{
    if (lines.Text().trimmed().isEmpty())
        return;
    TCanvas& canvas = image.Canvas();
    setPenBrush(canvas, MarkColor);
    const TWheelGeometry g(image);
    const int c = g.R - 60;
    const int numberRadius = withArc ? c - 70 : c + 80;
    auto number = [&](int n, double angle) {
        DrawGlyphAt(image, numberRadius, angle + p.houseNumberShift, QString::number(n), 12, 6, 1);
    };
    const std::vector<double> a = lineAngles(lines, 2, angleOf);
    for (std::size_t i = 0; i < 12; ++i) {
        if (i >= a.size())
            throw EListError(QStringLiteral("В списке домов %1 строк, нужно 12").arg(lines.Count()));
        if (i == 11)
            number(12, a[11]);
        if (withArc) {
            DrawTick(image, c - 52, a[i], -58);
        } else {
            DrawTick(image, c + 6, a[i], -58);
            DrawTick(image, c + 100, a[i], -47);
        }
        if (i >= 1)
            number(int(i), a[i - 1]);
    }
}

}  // namespace

double MirrorAngle(double x)
{
    double y = std::fmod(180.0 - x, 360.0);
    if (y <= 0)
        y += 360.0;
    return RoundTo(y, 2);
}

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
    for (int k = 1; k <= 12; ++k) {
        sum += SignLengths[k - 1];
        theta[k] = 2 * M_PI * sum / total;
        const double s = std::sin(theta[k]), co = std::cos(theta[k]);
        c.MoveTo(cx + truncInt((R - 50) * s), cy - truncInt((R - 50) * co));
        c.LineTo(cx + truncInt((R + 1) * s), cy - truncInt((R + 1) * co));
    }
    c.brush.color = Colors::clBlack;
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

namespace {

// The items of one list on the ring ringOffset inside the band, spread among themselves.
std::vector<RingItem> spreadList(TChartImage& image, int ringOffset, const TStrList& lines,
                                 const std::function<double(double)>& angleOf, const GlyphOf& glyphOf)
{
    setPenBrush(image.Canvas(), MarkColor);
    std::vector<RingItem> items = ringItems(lines, TWheelGeometry(image).R - 72 - ringOffset, angleOf, glyphOf);
    spreadRing(image, {&items});
    return items;
}

void drawList(TChartImage& image, int ringOffset, const std::vector<RingItem>& items)
{
    setPenBrush(image.Canvas(), MarkColor);
    drawRing(image, TWheelGeometry(image).R - 72 - ringOffset, items);
}

std::function<double(double)> plainAngle(const TWheelPolicy& p)
{
    return [&p](double pos) { return drawAngle(p, pos); };
}

std::function<double(double)> compassAngle(double arc)
{
    return [arc](double pos) { return MirrorAngle(DegMinToDeg(pos) + arc); };
}

}  // namespace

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
    const TWheelGeometry g(image);
    std::vector<QRect> boxes;
    for (const RingItem& it : items)
        if (it.hasGlyph)
            boxes.push_back(glyphBox(g, image.Canvas(), it.glyph, it.radius, it.glyphAngle));
    return boxes;
}

void DrawHouseCusps(const TWheelPolicy& p, TChartImage& image, int, const TStrList& lines, int)
{
    drawCusps(p, image, lines, [&](double pos) { return drawAngle(p, pos); }, false);
}

void DrawHouseCuspsWithArc(const TWheelPolicy& p, TChartImage& image, int, const TStrList& lines, int, double arc)
{
    drawCusps(p, image, lines, [&](double pos) { return arcAngle(p, pos, arc); }, true);
}

void DrawNumberedMarkers(TChartImage& image, int ringOffset, const TStrList& lines, double arc)
{
    static const std::array<int, 19> colors = {7, 4, 3, 7, 5, 6, 7, 8, 9, 5, 6, 4, 13, 14, 13, 4, 3, 5, 6};
    setPenBrush(image.Canvas(), MarkColor);
    const int r = TWheelGeometry(image).R - 72 - ringOffset;
    double a = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        QString text = lines.GetItem(i).trimmed();
        text.replace(QLatin1Char('.'), QLatin1Char(','));
        double v = 0;
        if (Convert::tryToDouble(text, v))
            a = MirrorAngle(RoundTo(v + arc, 4));
        if (i < int(colors.size()))
            DrawGlyphAt(image, i + 1 == 6 ? r + 3 : r, a, QString::number(i + 1), 14, colors[i], 0);
        DrawTick(image, r - 38, a, 15);
    }
}

void DrawCompassDial(TChartImage& image, int)
{
    drawBand(image);
    drawRingCircle(image, 110);
    const int r = TWheelGeometry(image).R - 110;
    DrawDialTicks(image, 56);
    DrawDialTicks(image, 108);
    for (int i = 0; i <= 360; i += 30) {
        int bearing = i + 90;
        if (bearing > 360)
            bearing -= 360;
        DrawGlyphAt(image, r + 125, i, QString::number(bearing), 15, 9, 1);
    }
}

// ---- aspects ----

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
    if (!DMFrm)
        throw EOrbiscaError(QStringLiteral("Таблицы аспектов не открыты"));
    DbfTable& t = DMFrm->aspectclr;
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
                c.pen.color = Colors::stringToColor(rec.color.trimmed());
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

void drawAspects(const TWheelPolicy& p, TChartImage& image, const TStrList& listA, const TStrList& listB,
                 int radiusOffset, const std::function<double(double)>& angleOfB)
{
    g_lastAspectA = listA.Lines();
    g_lastAspectB = listB.Lines();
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
    drawAspects(p, image, listA, listB, radiusOffset, [&](double pos) { return drawAngle(p, pos); });
}

void DrawAspectsWithArc(const TWheelPolicy& p, TChartImage& image, const TStrList& listA, const TStrList& listB,
                        int radiusOffset, double arc)
{
    drawAspects(p, image, listA, listB, radiusOffset, [&](double pos) {
        const double a = DegMinToDeg(pos) + arc;
        return p.mirrored ? MirrorAngle(a) : a;
    });
}

// ---- compute and draw ----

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
    const int r = TWheelGeometry(image).R - 80;
    std::vector<RingItem> bodies = ringItems(PlanetWorkList, r, plainAngle(p), bodyGlyph);
    std::vector<RingItem> fortune = ringItems(FortuneWorkList, r, plainAngle(p), fortuneGlyph);
    spreadRing(image, {&bodies, &fortune});
    drawList(image, 8, bodies);
    if (drawHouses == 1)
        DrawHouseCusps(p, image, 8, RadixHouseList, 0);
    drawList(image, 8, fortune);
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
    DrawPlanets(p, image, ringOffset, CalcWorkList, 0);

    compute(load, CalcWorkList2, TransitHouseList, HouseCuspsMode, 1, filterColumn, result.Reports);
    append(DrawnLineList, TransitHouseList);
    if (drawHouses == 1)
        DrawHouseCusps(p, image, ringOffset, CalcWorkList2, 0);

    compute(load, CalcWorkList2, TransitShownHouseList, HouseCuspsMode, 0, filterColumn, result.Reports);
    append(TransitResultList, TransitShownHouseList);

    PanelLineList.Assign(DrawnLineList.Lines());
    return result;
}

TChartResult CalcDrawDirection(const TWheelPolicy& p, TChartImage& image, const QString& fileName, int ringOffset,
                               int drawHouses, int filterColumn, double arc)
{
    TChartResult result{TransitResultList, {}};
    const TShownItemsReading oneReading;
    const Loader load = fileLoader(fileName);
    DrawnLineList.Clear();
    auto bodies = [&] {
        compute(load, CalcWorkList, DirectPlanetList, BodiesMode, 1, filterColumn, result.Reports);
        append(DrawnLineList, DirectPlanetList);
        DrawPlanetsWithArc(p, image, ringOffset, CalcWorkList, 0, arc);
    };
    auto cusps = [&] {
        compute(load, CalcWorkList2, DirectHouseList, HouseCuspsMode, 1, filterColumn, result.Reports);
        append(DrawnLineList, DirectHouseList);
        if (drawHouses == 1)
            DrawHouseCuspsWithArc(p, image, ringOffset, CalcWorkList2, 0, arc);
        compute(load, CalcWorkList2, DirectShownHouseList, HouseCuspsMode, 0, filterColumn, result.Reports);
    };
    if (p.directionCuspsFirst) {
        cusps();
        bodies();
    } else {
        bodies();
        cusps();
    }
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
