/*
 * Draws the Moon for a widget: a full disc shaded in code, darkened on its unlit side from the
 * phase angle, then turned by quarter turns. TMoon keeps the date, phase angle, size, style and
 * rotation, and rebuilds FPicture through Redraw when any of them changes. paintEvent only copies
 * that picture to the widget. MoonMaskBitmap uses the same disc test as MoonBitmap, so IconImage
 * can cut the drawing into a transparent icon pixel for pixel.
 */
#include "mooncomp.h"

#include "ah_math.h"
#include "astro_datevalue.h"
#include "moon.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <cmath>

namespace {

struct TMoonGeometry {
    // For each size these are the picture height and width, the disc centre row and column, the
    // radius, and the pixel of the Apollo mark, all in pixels.
    int height, width, cy, cx, r, markX, markY;
};

const TMoonGeometry& GeometryOf(TMoonSize size)
{
    static const TMoonGeometry kRows[3] = {
        {64, 64, 28, 31, 28, 41, 29},
        {32, 32, 14, 15, 14, 20, 15},
        {16, 16, 7, 7, 7, 9, 7},
    };
    // The table is indexed by the enum value: ms64 is 0, ms32 is 1 and ms16 is 2.
    return kRows[size];
}

// The dark seas, as ellipses in units of the radius around the centre (x right, y down).
struct TSea {
    double x, y, rx, ry, depth;
};
const TSea kSeas[] = {
    {-0.38, -0.38, 0.30, 0.22, 0.30},  // Imbrium
    {0.10, -0.30, 0.17, 0.15, 0.28},   // Serenitatis
    {0.33, 0.02, 0.22, 0.17, 0.30},    // Tranquillitatis
    {0.62, -0.22, 0.12, 0.10, 0.32},   // Crisium
    {-0.55, 0.05, 0.22, 0.38, 0.25},   // Procellarum
    {0.42, 0.35, 0.12, 0.14, 0.22},    // Fecunditatis
    {-0.28, 0.42, 0.15, 0.10, 0.22},   // Nubium
};

}  // namespace

QImage MoonBitmap(TMoonStyle style, TMoonSize size)
{
    const TMoonGeometry& g = GeometryOf(size);
    QImage img(g.width, g.height, QImage::Format_RGB32);
    img.fill(Qt::black);
    const double r = g.r;
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            // Dividing by r + 0.5 keeps the pixels at distance r inside the disc. At size 64 (cx
            // 31, r 28), column 59 gives 0.98 and is drawn, while column 60 gives 1.02 and stays
            // black.
            const double dx = (x - g.cx) / (r + 0.5);
            const double dy = (y - g.cy) / (r + 0.5);
            const double d2 = dx * dx + dy * dy;
            if (d2 > 1.0)
                continue;
            double light = 0.92 - 0.22 * d2;  // a little darker towards the limb
            // Each sea whose ellipse holds the pixel darkens it, and where ellipses overlap their
            // depths add up. The floor that follows keeps every pixel at 0.2 or brighter.
            for (const TSea& s : kSeas) {
                const double ex = (dx - s.x) / s.rx;
                const double ey = (dy - s.y) / s.ry;
                if (ex * ex + ey * ey <= 1.0)
                    light -= s.depth;
            }
            light = std::max(0.2, light);
            QColor c;
            if (style == msClassic) {
                // Sixteen grey levels, as a 16-colour picture has.
                const int level = static_cast<int>(light * 15.0 + 0.5);
                // The centre light of 0.92 rounds to level 14, which is grey 238; steps of 17
                // bring level 15 to 255.
                c = QColor::fromRgb(level * 17, level * 17, level * 17);
            } else {
                // This gives a warm tint, with green and blue scaled down from the same light.
                c = QColor::fromRgbF(static_cast<float>(light), static_cast<float>(light * 0.93),
                                     static_cast<float>(light * 0.78));
            }
            img.setPixel(x, y, c.rgb());
        }
    }
    return img;
}

QImage MoonMaskBitmap(TMoonSize size)
{
    const TMoonGeometry& g = GeometryOf(size);
    QImage img(g.width, g.height, QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const double dx = (x - g.cx) / (g.r + 0.5);
            const double dy = (y - g.cy) / (g.r + 0.5);
            if (dx * dx + dy * dy <= 1.0)
                img.setPixel(x, y, qRgb(255, 255, 255));
        }
    return img;
}

void ShadeMoon(QImage& image, TMoonSize size, double angle, bool apolloMark)
{
    const TMoonGeometry& g = GeometryOf(size);
    // The mark goes in before the shading, so where it lies on the unlit side the shading paints
    // over it.
    if (apolloMark && image.valid(g.markX, g.markY))
        image.setPixel(g.markX, g.markY, qRgb(255, 0, 0));
    // k sets where the terminator crosses each row. For row offset i the half-chord is s, and the
    // dark span runs from s·k off the centre out to the limb at s. An angle of 0 gives k = 1, a
    // span one column wide at the limb. An angle of 90 gives k = 0, the half from the centre to
    // the left limb. An angle of 180 gives k = −1; 180 is not waxing, so the span runs from cx − s
    // to cx + s, the whole row.
    const double k = CosDeg(angle);
    const bool waxing = angle < 180.0;
    // Pixels outside the image are skipped.
    auto darken = [&image](int y, int x) {
        if (image.valid(x, y))
            image.setPixel(x, y, qRgb(0, 0, 0));
    };
    for (int i = 0; i <= g.r; ++i) {
        const double s = std::sqrt(static_cast<double>(g.r * g.r - i * i));
        const int f = static_cast<int>(std::nearbyint(s));
        const int gg = static_cast<int>(std::nearbyint(s * k));
        // The line runs from the terminator to one pixel past the limb, that pixel excluded.
        const int from = waxing ? g.cx - gg : g.cx + gg;
        const int to = waxing ? g.cx - f : g.cx + f;
        const int lo = std::min(from, to);
        const int hi = std::max(from, to);
        for (int x = lo; x <= hi; ++x) {
            // Each offset darkens one row below the centre and one above it, so offset 0 darkens
            // the centre row twice.
            darken(g.cy + i, x);
            darken(g.cy - i, x);
        }
    }
}

QImage RotateMoon(const QImage& image, TRotate rotation)
{
    // The input itself comes back, unturned.
    if (rotation == rot_none)
        return image;
    const int W = image.width();
    const int H = image.height();
    // Starting from a copy keeps any pixel the turn does not reach; all three geometries are
    // square, so every pixel gets rewritten.
    QImage out = image.copy();
    for (int j = 0; j < W; ++j)
        for (int i = 0; i < H; ++i) {
            switch (rotation) {
            // The source pixel (j, i) lands at (i, H − 1 − j), so the top-right pixel (W − 1, 0)
            // goes to (0, 0).
            case rot_90:
                // a quarter turn counter-clockwise
                if (out.valid(i, H - 1 - j))
                    out.setPixel(i, H - 1 - j, image.pixel(j, i));
                break;
            case rot_180:
                // (j, i) lands at (W − 1 − j, H − 1 − i), which is always inside the image.
                out.setPixel(W - 1 - j, H - 1 - i, image.pixel(j, i));
                break;
            case rot_270:
                // a quarter turn clockwise
                if (out.valid(W - 1 - i, j))
                    out.setPixel(W - 1 - i, j, image.pixel(j, i));
                break;
            case rot_none:
                break;
            }
        }
    return out;
}

TMoon::TMoon(double date, QWidget* parent)
    : QWidget(parent), FApolloDate(AstroDate::EncodeDateTime(1969, 7, 20, 20, 17, 43))
{
    // SetDate draws with the default size and marks the date as changed. The flag is cleared right
    // after, so only later calls count, and SetMoonSize then fixes the widget size and draws
    // again.
    SetDate(date);
    FDateChanged = false;
    SetMoonSize(ms64);
}

// The date values are compared, so the mark shows only strictly after the landing moment; a change
// of fApollo shows at the next redraw.
bool TMoon::MarkApollo() const { return fApollo && FDate > FApolloDate; }

void TMoon::SetDate(double date)
{
    // A new date ends a Clear.
    FClear = false;
    FDate = date;
    FAngle = Normalize360(CalcPhaseAngle(date));
    Redraw();
    FDateChanged = true;
}

void TMoon::SetMoonSize(TMoonSize size)
{
    // There is no equality check here, unlike rotation and style, so setting the same size still
    // resizes and redraws.
    FMoonSize = size;
    const TMoonGeometry& g = GeometryOf(size);
    FMaxHeight = g.height;
    FMaxWidth = g.width;
    setFixedSize(FMaxWidth, FMaxHeight);
    Redraw();
}

void TMoon::SetRotation(TRotate rotation)
{
    if (rotation == FRotate)
        return;
    FRotate = rotation;
    Redraw();
}

void TMoon::SetMoonStyle(TMoonStyle style)
{
    if (style == FStyle)
        return;
    FStyle = style;
    Redraw();
}

void TMoon::Clear()
{
    FClear = true;
    Redraw();
}

void TMoon::Redraw()
{
    if (FClear) {
        // The null picture stays until the next SetDate.
        FPicture = QImage();
        update();
        return;
    }
    QImage img = MoonBitmap(FStyle, FMoonSize);
    ShadeMoon(img, FMoonSize, FAngle, MarkApollo());
    FPicture = RotateMoon(img, FRotate);
    update();
}

QImage TMoon::IconImage(int iconSize) const
{
    // Any size other than 16 or 64 draws the 32-pixel Moon, and a size of 0 or less gives a
    // 32-pixel icon. A size of 48 puts a 32-pixel Moon in the top-left corner of a transparent 48
    // × 48 icon.
    const TMoonSize size = iconSize == 16 ? ms16 : (iconSize == 64 ? ms64 : ms32);
    const int side = iconSize > 0 ? iconSize : 32;
    QImage moon = MoonBitmap(FStyle, size);
    ShadeMoon(moon, size, FAngle, MarkApollo());
    moon = RotateMoon(moon, FRotate);
    // The mask turns with the picture, so the disc still lines up.
    const QImage mask = RotateMoon(MoonMaskBitmap(size), FRotate);
    QImage icon(side, side, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    // Copying stops at the smaller of the icon and the picture, so an icon smaller than the
    // picture clips it. OR-ing in 0xff000000 makes each disc pixel opaque.
    for (int y = 0; y < std::min(side, moon.height()); ++y)
        for (int x = 0; x < std::min(side, moon.width()); ++x)
            if (qRed(mask.pixel(x, y)) != 0)
                icon.setPixel(x, y, moon.pixel(x, y) | 0xff000000u);
    return icon;
}

QIcon TMoon::Icon() const
{
    // The size comes from the current style's large-icon metric.
    return QIcon(QPixmap::fromImage(IconImage(style()->pixelMetric(QStyle::PM_LargeIconSize))));
}

void TMoon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, FPicture);
}
