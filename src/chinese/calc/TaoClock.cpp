/*
 * Computes the Tao clock's three hands and the page around its dial. Each cycle function places a
 * moment on the dial by linear interpolation between two events of its cycle: sunrise and sunset,
 * the solstices, or new and full moon. It also sets the six label dates around the events at Top
 * and Bottom. LayOutPage places the dial and every label from sizes alone, and DrawClockHand draws
 * the angle that a Dial gives, with an inset from HandInset.
 */
#include "TaoClock.h"

#include "Convert.h"
#include "DateValue.h"
#include "SolarTerms.h"
#include "moon.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace TaoClock {
namespace {

int roundWhole(double x) { return static_cast<int>(Convert::roundHalfEven(x)); }

// A hand's angle in whole degrees, 0..359.
int handAngle(double x) { return Convert::floorMod(roundWhole(x), 360); }

// Whole days between two dates in either order, with the fraction dropped: 182.7 days gives 182.
int wholeDays(double from, double to) { return static_cast<int>(std::trunc(std::abs(to - from))); }

}  // namespace

Dial DayCycle(double t, const SunEvents& s)
{
    Dial d;
    // A zero field means the event is missing. The dial then keeps its zero dates and has no
    // angle.
    if (s.rise == 0 || s.set == 0 || s.set <= s.rise)
        return d;  // polar day or night: no day to divide
    const double day = s.set - s.rise;
    d.dates[UpperLeft] = s.rise;
    // Top is the midpoint between sunrise and sunset.
    d.dates[Top] = s.rise + day / 2;
    d.dates[UpperRight] = s.set;
    // A night exists only when the next sunrise follows this sunset. Without one, the three lower
    // dates stay 0 and a moment after sunset gets no angle.
    const bool night = s.nextRise != 0 && s.nextRise > s.set;
    const double tonight = night ? s.nextRise - s.set : 0;
    if (night) {
        d.dates[LowerRight] = s.set + tonight / 4;
        d.dates[Bottom] = s.set + tonight / 2;
        d.dates[LowerLeft] = s.nextRise - tonight / 4;
    }
    if (t >= s.rise && t <= s.set) {
        // The daylight spans 120 degrees, from 210 to 330. With rise 6:00, set 18:00 and t at
        // 12:00, this gives 6 * 120 / 12 + 210 = 270, the top.
        d.angle = handAngle((t - s.rise) * 120 / day + 210);
    } else if (t < s.rise) {
        // Before sunrise the hand runs back from 210 through last night, which spreads over 240
        // degrees. Halfway through that night it reads 210 - 120 = 90, the bottom. Without a
        // previous sunset there is no angle.
        if (s.previousSet != 0 && s.rise > s.previousSet)
            d.angle = handAngle(210 - (s.rise - t) * 240 / (s.rise - s.previousSet));
    } else if (night) {
        // After sunset the angle grows from 330, so the next sunrise reaches 570, which wraps to
        // 210.
        d.angle = handAngle((t - s.set) * 240 / tonight + 330);
    }
    return d;
}

Dial YearCycle(double t, double zoneHours)
{
    // A moment after this year's December solstice takes the next year's events, so previousWinter
    // <= t <= winter holds for both branches below.
    const int year = DateValue::decodeDate(t).year;
    SolarTerms::SeasonYear y = SolarTerms::SeasonEvents(year, zoneHours);
    if (t > y.winter)
        y = SolarTerms::SeasonEvents(year + 1, zoneHours);
    Dial d;
    // k is a third of the whole days between the June and December solstices, rounded. For 183
    // days, k is 61, so each side label lies 61 days from its solstice; LowerLeft lies after the
    // coming December solstice.
    const int k = roundWhole(wholeDays(y.summer, y.winter) / 3.0);
    d.dates[Top] = y.summer;
    d.dates[UpperLeft] = y.summer - k;
    d.dates[UpperRight] = y.summer + k;
    d.dates[Bottom] = y.winter;
    d.dates[LowerRight] = y.winter - k;
    d.dates[LowerLeft] = y.winter + k;
    // The first half maps previousWinter (90, bottom) to summer (270, top). The second maps summer
    // to winter over 270..450, which wraps back to 90.
    if (t >= y.previousWinter && t <= y.summer)
        d.angle = handAngle((t - y.previousWinter) * 180 / (y.summer - y.previousWinter) + 90);
    else if (t > y.summer && t <= y.winter)
        d.angle = handAngle((t - y.summer) * 180 / (y.winter - y.summer) + 270);
    return d;
}

Dial MoonCycle(double t, double zoneHours)
{
    // The phases around the moment itself (in universal time), so that it always lies in its
    // lunation.
    const double off = zoneHours / 24.0;
    const double ut = t - off;
    const double lastNew = PrevMoonPhase(ut, mpNewMoon) + off;
    const double nextNew = NextMoonPhase(ut, mpNewMoon) + off;
    const double lastFull = PrevMoonPhase(ut, mpFullMoon) + off;
    const double nextFull = NextMoonPhase(ut, mpFullMoon) + off;
    // A new moon later than the last full moon means the moon is waxing. The full moon of this
    // lunation is then the next one; otherwise it is the last one.
    const bool waxing = lastNew > lastFull;
    const double full = waxing ? nextFull : lastFull;
    Dial d;
    // Bottom is the new moon that opened a waxing lunation, or the coming one while waning.
    d.dates[Bottom] = waxing ? lastNew : nextNew;
    // From new moon to full the hand runs 90 to 270, and from full to the next new moon it runs
    // 270 to 450, which wraps to 90.
    if (t >= lastNew && t <= full && full > lastNew)
        d.angle = handAngle((t - lastNew) * 180 / (full - lastNew) + 90);
    else if (t > full && t <= nextNew)
        d.angle = handAngle((t - full) * 180 / (nextNew - full) + 270);
    // v is a sixth of the lunation in whole days, rounded: 29 whole days gives 29 / 6 = 4.83, so v
    // is 5.
    const int v = roundWhole(wholeDays(lastNew, nextNew) / 6.0);
    d.dates[Top] = full;
    d.dates[UpperLeft] = full - v;
    d.dates[UpperRight] = full + v;
    d.dates[LowerLeft] = lastNew + v;
    d.dates[LowerRight] = nextNew - v;
    return d;
}

PageLayout LayOutPage(const QSize& page, int dialSize, const QSize& dateLabel, const QSize& sectorLabel,
                      const QSize& letter)
{
    constexpr int kGap = 2;          // between the disc and what stands outside it
    // Sector labels are centred on a fixed 120-pixel circle whatever the dial's size.
    constexpr double kSectorRadius = 120;
    PageLayout l;
    const int cx = page.width() / 2, cy = page.height() / 2;
    const double r = dialSize / 2.0;
    l.dial = QRect(cx - dialSize / 2, cy - dialSize / 2, dialSize, dialSize);
    const int stackWidth = dateLabel.width(), stackHeight = 3 * dateLabel.height();
    for (int pos = 0; pos < 6; ++pos) {
        const double a = kPositionAngles[pos] * 3.141592653589793 / 180.0;
        QPoint topLeft;
        if (pos == Top || pos == Bottom) {
            // Top and Bottom stacks are centred horizontally just above and just below the disc.
            const int y = pos == Top ? l.dial.top() - kGap - stackHeight : l.dial.top() + dialSize + kGap;
            topLeft = QPoint(cx - stackWidth / 2, y);
        } else {
            // Beside the disc at the height of the angle: clear of the disc where the stack's
            // edge nearest the dial's middle meets it.
            const double centreY = cy + r * std::sin(a);
            // nearest is the vertical distance from the centre line to the stack's closer edge,
            // and 0 when the stack straddles that line. half is the disc's half-chord at that
            // height, rounded up. With r 100 at 210 degrees, centreY is cy - 50; a 60-pixel stack
            // gives nearest 20 and half ceil(97.98) = 98.
            const double nearest = std::max(0.0, std::abs(centreY - cy) - stackHeight / 2.0);
            const int half = static_cast<int>(std::ceil(std::sqrt(std::max(0.0, r * r - nearest * nearest))));
            // Positions whose angle points left (150 and 210) are stacked left of the disc, the
            // others right of it.
            const int x = std::cos(a) < 0 ? cx - half - kGap - stackWidth : cx + half + kGap;
            topLeft = QPoint(x, static_cast<int>(std::lround(centreY - stackHeight / 2.0)));
        }
        for (int k = 0; k < 3; ++k)
            l.dates[pos][k] = QRect(topLeft + QPoint(0, k * dateLabel.height()), dateLabel);
        const QPoint s(cx + static_cast<int>(std::lround(kSectorRadius * std::cos(a))),
                       cy + static_cast<int>(std::lround(kSectorRadius * std::sin(a))));
        l.sectors[pos] = QRect(s - QPoint(sectorLabel.width() / 2, sectorLabel.height() / 2), sectorLabel);
    }
    // W and E are centred vertically on either side of the disc. S is placed 4 pixels inside the
    // top rim and N 4 pixels inside the bottom rim.
    const int letterY = cy - letter.height() / 2;
    l.west = QRect(QPoint(l.dial.left() - kGap - letter.width(), letterY), letter);
    l.east = QRect(QPoint(l.dial.left() + dialSize + kGap, letterY), letter);
    l.south = QRect(QPoint(cx - letter.width() / 2, l.dial.top() + 4), letter);
    l.north = QRect(QPoint(cx - letter.width() / 2, l.dial.top() + dialSize - 4 - letter.height()), letter);
    return l;
}

int HandInset(int imageWidth)
{
    const int m = imageWidth / 2;
    // For a width of 300 this gives 150 - 10 = 140.
    return roundWhole(m - m / 15.0);
}

void DrawClockHand(QImage& image, const QColor& color, int length, int inset, int angle)
{
    const int cx = image.width() / 2;
    // The hand's centre lies one pixel below the image's middle.
    const int cy = image.height() / 2 + 1;
    const double r0 = Convert::roundHalfEven(0.9 * (image.width() / 2) - inset);
    const double a = angle * 3.141592653589793 / 180.0;
    const QPoint from(cx + roundWhole(r0 * std::cos(a)), cy + roundWhole(r0 * std::sin(a)));
    // The hand starts at radius r0 and reaches length pixels further along the same angle, using
    // screen degrees, so 90 points down.
    const QPoint to(cx + roundWhole((r0 + length) * std::cos(a)), cy + roundWhole((r0 + length) * std::sin(a)));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
}

}  // namespace TaoClock
