/*
 * Draws the two dial faces of the Four Pillars window into images and computes the season dial's
 * layout. SeasonDialLayout returns the centre, radii, sector spokes and caption boxes for a size.
 * SeasonDialFace calls it, so the drawn face matches the geometry for that size. Angles use screen
 * coordinates, where y grows downward, so increasing degrees turn clockwise.
 */
#include "PillarDials.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace PillarDials {
namespace {

constexpr double kPi = 3.141592653589793;

// Because the screen y axis points down, 90 degrees lands below the centre.
QPointF onCircle(const QPointF& c, double r, double degrees)
{
    const double a = degrees * kPi / 180.0;
    return {c.x() + r * std::cos(a), c.y() + r * std::sin(a)};
}

// Qt counts arcs counter-clockwise from 3 o'clock in 1/16 degrees; the screen angles run clockwise.
int qtAngle(double screenDegrees) { return static_cast<int>(-screenDegrees * 16); }

}  // namespace

namespace {
// Layout measures the captions with this font and the face draws them with it, so the measured
// boxes fit the drawn text.
QFont captionFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}
}  // namespace

SeasonDialGeometry SeasonDialLayout(int width, int height)
{
    SeasonDialGeometry g;
    g.centre = QPointF(width / 2.0, height / 2.0 + 1);
    g.radius = std::min(width, height) / 2.0 - 8;
    g.innerRadius = g.radius * 0.72;
    // Spoke 0 is at 90 (bottom), which is the December solstice, and spokes 6, 12 and 18 fall
    // left, top and right. Each spoke runs only from the inner disc to the rim.
    for (int k = 0; k < 24; ++k) {
        const double a = 90 + 15 * k;
        g.spokes.emplace_back(onCircle(g.centre, g.innerRadius, a), onCircle(g.centre, g.radius, a));
    }
    // Each name stands on its axis inside the inner disc, its outer corners well in from the
    // disc's edge (the drawn letters may reach a pixel or two past their measured box): no
    // border runs through it and none touches it.
    constexpr double kMargin = 14;
    const double reach = g.innerRadius - kMargin;
    const QFontMetricsF fm(captionFont());
    const struct { double angle; const char16_t* text; } names[] = {
        {90, u"Зимнее\nсолнцестояние"}, {180, u"Весеннее\nравноденствие"},
        {270, u"Летнее\nсолнцестояние"}, {0, u"Осеннее\nравноденствие"}};
    for (int i = 0; i < 4; ++i) {
        const QString text = QString::fromUtf16(names[i].text);
        const QSizeF size = fm.boundingRect(QRectF(0, 0, 1000, 1000), Qt::AlignCenter, text).size();
        const bool vertical = names[i].angle == 90 || names[i].angle == 270;
        // along is the distance of the caption's centre from the dial centre. It is chosen so that
        // the box's two far corners lie exactly on the circle of radius reach: half the box's
        // width across the axis, plus its depth along it.
        const double along = vertical ? std::sqrt(reach * reach - size.width() * size.width() / 4) - size.height() / 2
                                      : std::sqrt(reach * reach - size.height() * size.height() / 4) - size.width() / 2;
        const QPointF c = onCircle(g.centre, along, names[i].angle);
        g.captions[i] = {text, QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height())};
    }
    return g;
}

QImage SeasonDialFace(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xFB, 0xFB, 0xFB));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const SeasonDialGeometry g = SeasonDialLayout(width, height);
    const QPointF c = g.centre;
    const double r = g.radius;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Quarters: winter from the bottom to the left, spring to the top, summer to the right, autumn back down.
    const QColor quarters[4] = {QColor(214, 228, 246), QColor(218, 240, 214), QColor(250, 232, 200), QColor(244, 222, 206)};
    for (int q = 0; q < 4; ++q) {
        p.setPen(Qt::NoPen);
        p.setBrush(quarters[q]);
        // The negative span turns clockwise on screen, so quarter 0 runs from the bottom (90) to
        // the left (180), and each next quarter follows 90 degrees on.
        p.drawPie(box, qtAngle(90 + 90 * q), qtAngle(90));
    }
    p.setBrush(Qt::NoBrush);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    p.setFont(font);
    for (int k = 0; k < 24; ++k) {
        const double a = 90 + 15 * k;
        // Every sixth spoke, at a solstice or equinox, is drawn twice as thick.
        p.setPen(QPen(QColor(120, 120, 120), k % 6 == 0 ? 2 : 1));
        p.drawLine(g.spokes[k]);
        // The sector number sits mid-sector (7.5 degrees past its spoke) at 0.86 of the radius,
        // which is inside the ring between the inner disc (0.72) and the rim.
        const QPointF t = onCircle(c, r * 0.86, a + 7.5);
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRectF(t.x() - 14, t.y() - 8, 28, 16), Qt::AlignCenter, QString::number(k + 1));
    }
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.drawEllipse(box);
    p.drawEllipse(c, g.innerRadius, g.innerRadius);
    p.setFont(captionFont());
    p.setPen(QColor(128, 0, 0));
    for (const SeasonCaption& caption : g.captions)
        p.drawText(caption.box, Qt::AlignCenter, caption.text);
    return image;
}

QImage TaoDialFace(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF c(size / 2.0, size / 2.0);
    const double r = size / 2.0 - 4;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 244, 214));  // day
    // A clockwise sweep from 180 to 360 covers the upper half, since 270 points up on screen. The
    // night pie from 0 covers the lower half.
    p.drawPie(box, qtAngle(180), qtAngle(180));
    p.setBrush(QColor(206, 216, 238));  // night
    p.drawPie(box, qtAngle(0), qtAngle(180));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 72; ++k) {
        const double a = 5.0 * k;
        // There are 72 ticks five degrees apart, and every sixth one (each 30 degrees) is longer,
        // starting at 0.88 of the radius.
        const bool major = k % 6 == 0;
        p.setPen(QPen(QColor(110, 110, 110), major ? 2 : 1));
        p.drawLine(onCircle(c, r * (major ? 0.88 : 0.94), a), onCircle(c, r, a));
    }
    // The six cardinal points of the cycles.
    p.setPen(QPen(QColor(150, 120, 90), 1, Qt::DashLine));
    for (const int a : {30, 90, 150, 210, 270, 330})
        p.drawLine(onCircle(c, r * 0.2, a), onCircle(c, r * 0.88, a));
    p.setPen(QPen(QColor(80, 80, 80), 2));
    p.drawEllipse(box);
    p.drawEllipse(c, r * 0.2, r * 0.2);
    return image;
}

}  // namespace PillarDials
