#include "Canvas.h"

#include "Folders.h"
#include "FontFile.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <cstdlib>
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

TCanvas::TCanvas(int width, int height)
    : m_image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32)
{
    m_image.fill(qRgb(255, 255, 255));
}

void TCanvas::plot(int x, int y, QRgb rgb)
{
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return;
    reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = rgb;
}

void TCanvas::MoveTo(int x, int y)
{
    m_penPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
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
            plot(x0, y0, rgb);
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
    // Pixel centres inside the ellipse whose box edges are the pixel edges of the box.
    const double ex = x1 + (w - 1) / 2.0, ey = y1 + (h - 1) / 2.0;
    const double a = w / 2.0, b = h / 2.0;
    std::vector<int> from(h), to(h);
    for (int j = 0; j < h; ++j) {
        const double t = (y1 + j - ey) / b;
        const double q = 1.0 - t * t;
        if (q < 0) { from[j] = 1; to[j] = 0; continue; }
        const double half = a * std::sqrt(q) + 1e-9;
        from[j] = std::max(x1, static_cast<int>(std::ceil(ex - half)));
        to[j] = std::min(x2 - 1, static_cast<int>(std::floor(ex + half)));
    }
    auto inside = [&](int x, int j) { return j >= 0 && j < h && x >= from[j] && x <= to[j]; };
    const QRgb penRgb = toRgb(pen.color), brushRgb = toRgb(brush.color);
    for (int j = 0; j < h; ++j) {
        for (int x = from[j]; x <= to[j]; ++x) {
            const bool edge = !inside(x - 1, j) || !inside(x + 1, j) || !inside(x, j - 1) || !inside(x, j + 1);
            if (edge)
                plot(x, y1 + j, penRgb);
            else if (brush.style == BrushStyle::Solid)
                plot(x, y1 + j, brushRgb);
        }
    }
}

void TCanvas::FloodFill(int x, int y, Colors::TColor border)
{
    const int w = m_image.width(), h = m_image.height();
    if (x < 0 || y < 0 || x >= w || y >= h || brush.style != BrushStyle::Solid)
        return;
    const QRgb borderRgb = toRgb(border) | 0xFF000000u;
    const QRgb fill = toRgb(brush.color);
    std::vector<std::uint8_t> done(static_cast<std::size_t>(w) * h, 0);
    auto at = [&](int px, int py) -> QRgb& { return reinterpret_cast<QRgb*>(m_image.scanLine(py))[px]; };
    auto open = [&](int px, int py) {
        return !done[static_cast<std::size_t>(py) * w + px] && (at(px, py) | 0xFF000000u) != borderRgb;
    };
    std::vector<QPoint> stack{QPoint(x, y)};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        if (!open(p.x(), p.y()))
            continue;
        int l = p.x(), r = p.x();
        while (l > 0 && open(l - 1, p.y())) --l;
        while (r < w - 1 && open(r + 1, p.y())) ++r;
        for (int i = l; i <= r; ++i) {
            done[static_cast<std::size_t>(p.y()) * w + i] = 1;
            at(i, p.y()) = fill;
        }
        for (int ny : {p.y() - 1, p.y() + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            bool run = false;
            for (int i = l; i <= r; ++i) {
                const bool o = open(i, ny);
                if (o && !run)
                    stack.emplace_back(i, ny);
                run = o;
            }
        }
    }
}

void TCanvas::FillRect(const QRect& rect)
{
    const QRgb rgb = toRgb(brush.color);
    const QRect r = rect.intersected(m_image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = rgb;
}

int TCanvas::PixelSizeOf(int points)
{
    // points * 96 / 72 rounded half away from zero
    const int px = (std::abs(points) * 96 + 36) / 72;
    return std::max(px, 1);
}

QFont TCanvas::qfont() const
{
    QFont f(font.name);
    f.setPixelSize(PixelSizeOf(font.size));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

int TCanvas::TextWidth(const QString& text) const
{
    return QFontMetrics(qfont()).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString&) const
{
    return QFontMetrics(qfont()).height();
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    const QFont f = qfont();
    const QFontMetrics fm(f);
    if (brush.style == BrushStyle::Solid)
        FillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()));
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(f);
    painter.setPen(QColor::fromRgb(toRgb(font.color)));
    painter.drawText(QPoint(x, y + fm.ascent()), text);
    m_penPos = QPoint(x + fm.horizontalAdvance(text), y);
}

Colors::TColor TCanvas::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return Colors::clWhite;
    return fromRgb(reinterpret_cast<const QRgb*>(m_image.constScanLine(y))[x]);
}

void TCanvas::SetPixel(int x, int y, Colors::TColor color)
{
    plot(x, y, toRgb(color));
}

TChartImage::TChartImage(int width, int height) : m_width(std::max(width, 1)), m_height(std::max(height, 1)) {}

void TChartImage::SetSize(int width, int height)
{
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    m_canvas.reset();
}

TCanvas& TChartImage::Canvas()
{
    if (!m_canvas)
        m_canvas = std::make_unique<TCanvas>(m_width, m_height);
    return *m_canvas;
}

void TChartImage::Clear()
{
    m_canvas.reset();
}

QImage TChartImage::image() const
{
    if (m_canvas)
        return m_canvas->image();
    QImage blank(m_width, m_height, QImage::Format_RGB32);
    blank.fill(qRgb(255, 255, 255));
    return blank;
}

QImage TChartImage::displayImage() const
{
    QImage out = image().convertToFormat(QImage::Format_ARGB32);
    if (!Transparent)
        return out;
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == white)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return out;
}

QString EnsureAstroFont()
{
    static QString family;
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
