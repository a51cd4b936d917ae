#include "Canvas.h"

#include "Folders.h"
#include "FontFile.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

QString g_astroFontError;

QRgb toRgb(Colors::TColor c)
{
    if ((static_cast<std::uint32_t>(c) & 0xFF000000u) == 0)
        return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return Colors::toQColor(c).rgb();
}

Colors::TColor fromRgb(QRgb rgb)
{
    return static_cast<Colors::TColor>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

// Dash patterns of one-pixel pens, in pixels: on, off, on, off...
const std::vector<int>& dashPattern(TCanvas::PenStyle style)
{
    static const std::vector<int> solid;
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    switch (style) {
    case TCanvas::PenStyle::Dash: return dash;
    case TCanvas::PenStyle::DashDot: return dashDot;
    case TCanvas::PenStyle::Solid: break;
    }
    return solid;
}

}  // namespace

// Direct access to the pixels of the canvas image, taken once per drawing operation: scanLine
// and bits of a non-const QImage check for sharing (and may detach) at every call.
// Taking them for a drawing ends the canvas's knowledge that it is all one colour.
class TCanvas::Pixels {
public:
    explicit Pixels(TCanvas& canvas)
        : m_bits(reinterpret_cast<QRgb*>(canvas.m_image.bits())), m_stride(canvas.m_image.bytesPerLine() / 4),
          w(canvas.m_image.width()), h(canvas.m_image.height())
    {
        canvas.m_uniform = false;
    }
    bool inside(int x, int y) const { return unsigned(x) < unsigned(w) && unsigned(y) < unsigned(h); }
    QRgb* row(int y) const { return m_bits + y * m_stride; }
    void plot(int x, int y, QRgb rgb) const
    {
        if (inside(x, y))
            row(y)[x] = rgb;
    }

private:
    QRgb* m_bits;
    qsizetype m_stride;

public:
    const int w, h;
};

TCanvas::TCanvas(int width, int height)
    : m_image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32)
{
    m_image.fill(m_uniformColor);
}

TCanvas::~TCanvas() = default;

void TCanvas::Reset()
{
    // The fonts built so far stay: building a font and its metrics costs more than a chart.
    pen = Pen();
    brush = Brush();
    font = Font();
    m_penPos = QPoint(0, 0);
    m_uniformColor = qRgb(255, 255, 255);
    m_image.fill(m_uniformColor);
    m_uniform = true;
}

TCanvas::Snapshot TCanvas::TakeSnapshot() const
{
    return Snapshot{m_image, pen, brush, font, m_penPos, m_uniform, m_uniformColor};
}

void TCanvas::Restore(const Snapshot& s)
{
    pen = s.pen;
    brush = s.brush;
    font = s.font;
    m_penPos = s.penPos;
    m_uniform = s.uniform;
    m_uniformColor = s.uniformColor;
    // The memory of this canvas serves again when nobody else holds it (no page faults of a
    // fresh buffer); else the snapshot is shared until the next drawing copies it. Either way
    // the image gets a new cache key.
    if (m_image.isDetached() && m_image.size() == s.image.size() && m_image.format() == s.image.format()
        && m_image.bytesPerLine() == s.image.bytesPerLine())
        std::memcpy(m_image.bits(), s.image.constBits(), static_cast<std::size_t>(s.image.sizeInBytes()));
    else
        m_image = s.image;
}

void TCanvas::MoveTo(int x, int y)
{
    m_penPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    const Pixels px(*this);
    const QRgb rgb = toRgb(pen.color);
    const std::vector<int>& pattern = dashPattern(pen.style);
    int x0 = m_penPos.x(), y0 = m_penPos.y();
    const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    std::size_t seg = 0;
    int left = pattern.empty() ? 0 : pattern[0];
    // The end point itself is left out, as the platform's lines do.
    while (x0 != x || y0 != y) {
        if (pattern.empty() || seg % 2 == 0)
            px.plot(x0, y0, rgb);
        if (!pattern.empty() && --left == 0) {
            seg = (seg + 1) % pattern.size();
            left = pattern[seg];
        }
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
    m_penPos = QPoint(x, y);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const int w = x2 - x1, h = y2 - y1;
    if (w <= 0 || h <= 0)
        return;
    // Pixel centres inside the ellipse whose box edges are the pixel edges of the box; rows
    // -1 and h are empty.
    constexpr int kNone = std::numeric_limits<int>::max() / 2;
    const double ex = x1 + (w - 1) / 2.0, ey = y1 + (h - 1) / 2.0;
    const double a = w / 2.0, b = h / 2.0;
    std::vector<int> from(std::size_t(h) + 2, kNone), to(std::size_t(h) + 2, -kNone);
    for (int j = 0; j < h; ++j) {
        const double t = (y1 + j - ey) / b;
        const double q = 1.0 - t * t;
        if (q < 0)
            continue;
        const double half = a * std::sqrt(q) + 1e-9;
        from[std::size_t(j) + 1] = std::max(x1, static_cast<int>(std::ceil(ex - half)));
        to[std::size_t(j) + 1] = std::min(x2 - 1, static_cast<int>(std::floor(ex + half)));
    }
    // A pixel with a 4-neighbour outside is the outline, the others the inside.
    const Pixels px(*this);
    const QRgb penRgb = toRgb(pen.color), brushRgb = toRgb(brush.color);
    const bool fill = brush.style == BrushStyle::Solid;
    for (int j = 0; j < h; ++j) {
        const std::size_t k = std::size_t(j) + 1;
        const int y = y1 + j;
        if (from[k] > to[k] || y < 0 || y >= px.h)
            continue;
        const int innerFrom = std::max({from[k] + 1, from[k - 1], from[k + 1]});
        const int innerTo = std::min({to[k] - 1, to[k - 1], to[k + 1]});
        QRgb* line = px.row(y);
        const int lo = std::max(from[k], 0), hi = std::min(to[k], px.w - 1);
        auto paint = [&](int a, int b, QRgb rgb) {
            a = std::max(a, lo);
            b = std::min(b, hi);
            if (a <= b)
                std::fill(line + a, line + b + 1, rgb);
        };
        if (innerFrom > innerTo) {
            paint(from[k], to[k], penRgb);
            continue;
        }
        paint(from[k], innerFrom - 1, penRgb);
        if (fill)
            paint(innerFrom, innerTo, brushRgb);
        paint(innerTo + 1, to[k], penRgb);
    }
}

void TCanvas::FloodFill(int x, int y, Colors::TColor border)
{
    const int w = m_image.width(), h = m_image.height();
    if (x < 0 || y < 0 || x >= w || y >= h || brush.style != BrushStyle::Solid)
        return;
    const QRgb borderRgb = toRgb(border) | 0xFF000000u;
    const QRgb fill = toRgb(brush.color);
    if (m_uniform) {
        // A picture of one colour that is not the border is one area: all of it is painted.
        if ((m_uniformColor | 0xFF000000u) != borderRgb) {
            m_image.fill(fill);
            m_uniformColor = fill;
        }
        return;
    }
    const Pixels px(*this);
    // Pixels painted by this fill carry its mark, so a fill colour that was there already
    // does not stop it. The marks live on between fills: each fill has a new number.
    thread_local std::vector<std::uint32_t> marks;
    thread_local std::uint32_t generation = 0;
    const std::size_t n = static_cast<std::size_t>(w) * h;
    if (marks.size() < n || ++generation == 0) {
        marks.assign(std::max(n, marks.size()), 0);
        generation = 1;
    }
    const std::uint32_t mark = generation;
    auto open = [&](int px0, int py, const QRgb* line) {
        return marks[static_cast<std::size_t>(py) * w + px0] != mark && (line[px0] | 0xFF000000u) != borderRgb;
    };
    std::vector<QPoint> stack{QPoint(x, y)};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        QRgb* line = px.row(p.y());
        if (!open(p.x(), p.y(), line))
            continue;
        int l = p.x(), r = p.x();
        while (l > 0 && open(l - 1, p.y(), line)) --l;
        while (r < w - 1 && open(r + 1, p.y(), line)) ++r;
        std::uint32_t* rowMarks = marks.data() + static_cast<std::size_t>(p.y()) * w;
        for (int i = l; i <= r; ++i) {
            rowMarks[i] = mark;
            line[i] = fill;
        }
        for (int ny : {p.y() - 1, p.y() + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            const QRgb* next = px.row(ny);
            bool run = false;
            for (int i = l; i <= r; ++i) {
                const bool o = open(i, ny, next);
                if (o && !run)
                    stack.emplace_back(i, ny);
                run = o;
            }
        }
    }
}

void TCanvas::FillRect(const QRect& rect)
{
    const QRect r = rect.intersected(m_image.rect());
    if (r.isEmpty())
        return;
    const Pixels px(*this);
    const QRgb rgb = toRgb(brush.color);
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::fill_n(px.row(y) + r.left(), r.width(), rgb);
}

int TCanvas::PixelSizeOf(int points)
{
    // points * 96 / 72 rounded half away from zero
    const int px = (std::abs(points) * 96 + 36) / 72;
    return std::max(px, 1);
}

QFont TCanvas::qfont() const
{
    return fontCache().font;
}

const TCanvas::FontCache& TCanvas::fontCache() const
{
    // A font and its metrics are built once for each font name and size in use.
    for (const std::unique_ptr<FontCache>& c : m_fonts)
        if (c->size == font.size && c->name == font.name)
            return *c;
    QFont f(font.name);
    f.setPixelSize(PixelSizeOf(font.size));
    f.setHintingPreference(QFont::PreferNoHinting);
    m_fonts.push_back(std::make_unique<FontCache>(FontCache{font.name, font.size, f, QFontMetrics(f)}));
    return *m_fonts.back();
}

int TCanvas::TextWidth(const QString& text) const
{
    return fontCache().metrics.horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString&) const
{
    return fontCache().metrics.height();
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    const FontCache& f = fontCache();
    const int width = f.metrics.horizontalAdvance(text);
    if (brush.style == BrushStyle::Solid)
        FillRect(QRect(x, y, width, f.metrics.height()));
    m_uniform = false;
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(f.font);
    painter.setPen(QColor::fromRgb(toRgb(font.color)));
    painter.drawText(QPoint(x, y + f.metrics.ascent()), text);
    m_penPos = QPoint(x + width, y);
}

Colors::TColor TCanvas::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return Colors::clWhite;
    return fromRgb(reinterpret_cast<const QRgb*>(m_image.constScanLine(y))[x]);
}

void TCanvas::SetPixel(int x, int y, Colors::TColor color)
{
    Pixels(*this).plot(x, y, toRgb(color));
}

TChartImage::TChartImage(int width, int height) : m_width(std::max(width, 1)), m_height(std::max(height, 1)) {}

void TChartImage::SetSize(int width, int height)
{
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    m_canvas.reset();
    m_spare.reset();
}

bool TChartImage::takeSpareOrNew()
{
    if (m_spare && m_spare->Width() == m_width && m_spare->Height() == m_height) {
        m_canvas = std::move(m_spare);
        return true;
    }
    m_canvas = std::make_unique<TCanvas>(m_width, m_height);
    return false;
}

TCanvas& TChartImage::Canvas()
{
    if (!m_canvas) {
        // The memory of a cleared picture of the same size serves again, white and with the
        // canvas defaults, as a new one would be.
        const bool reused = takeSpareOrNew();
        if (reused)
            m_canvas->Reset();
    }
    m_spare.reset();
    return *m_canvas;
}

void TChartImage::Clear()
{
    if (m_canvas)
        m_spare = std::move(m_canvas);
}

TCanvas& TChartImage::RestoreCanvas(const TCanvas::Snapshot& s)
{
    Clear();
    takeSpareOrNew();
    m_spare.reset();
    m_canvas->Restore(s);
    return *m_canvas;
}

QImage TChartImage::image() const
{
    if (m_canvas)
        return m_canvas->image();
    QImage blank(m_width, m_height, QImage::Format_RGB32);
    blank.fill(qRgb(255, 255, 255));
    return blank;
}

namespace {
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));
}

QImage TChartImage::displayImage() const
{
    // A window paints the picture more often than it changes (each exposure, each step paints
    // all three pictures of the chart window): the converted picture is kept until the
    // picture changes. Every drawing operation detaches the canvas image, which gives it a
    // new cache key.
    const QImage source = image();
    // Opaque pixels stay as they are: the picture itself is shown.
    if (!Transparent)
        return source;
    if (m_display.key == source.cacheKey() && !m_display.image.isNull())
        return m_display.image;
    // One pass over the picture (RGB32, whose pixels carry an opaque alpha): white becomes
    // transparent, every other pixel stays. Each pixel is wholly opaque or wholly transparent,
    // so it is the same premultiplied, the form a window paints without converting.
    const int w = source.width(), h = source.height();
    // The memory of the last picture shown serves again once the window has let it go (a
    // fresh buffer of this size costs its page faults at every step).
    QImage out;
    if (m_display.image.size() == source.size() && m_display.image.format() == QImage::Format_ARGB32_Premultiplied)
        out = std::exchange(m_display.image, QImage());
    m_display.key = 0;
    if (out.isNull() || !out.isDetached())
        out = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    const QRgb white = qRgb(255, 255, 255);
    const QImage rgb = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    uchar* const bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    for (int y = 0; y < h; ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(bits + y * stride);
        int x = 0;
        // Four pixels at a time, then the rest one by one.
        for (; x + 4 <= w; x += 4) {
            Pixels4 p;
            std::memcpy(&p, from + x, sizeof p);
            p |= 0xFF000000u;
            p &= reinterpret_cast<Pixels4>(p != white);
            std::memcpy(to + x, &p, sizeof p);
        }
        for (; x < w; ++x) {
            const QRgb p = from[x] | 0xFF000000u;
            to[x] = p == white ? 0u : p;
        }
    }
    m_display = {source.cacheKey(), out};
    return out;
}

namespace {
QString g_astroFamily;
}

bool AstroFontRegistered() { return !g_astroFamily.isEmpty(); }

QString EnsureAstroFont()
{
    QString& family = g_astroFamily;
    if (!family.isEmpty())
        return family;
    const QString name = QStringLiteral("Astro.ttf");
    const QString path = Folders::findFile(name);
    if (!QFileInfo::exists(path)) {
        g_astroFontError = QStringLiteral("Шрифт знаков не загружен. %1").arg(Folders::notFoundText(name));
        return {};
    }
    const FontFile::Registration r = FontFile::registerFile(path, QStringLiteral("Astro"));
    family = r.family;
    g_astroFontError = r.error;
    return family;
}

QString AstroFontError() { return g_astroFontError; }
