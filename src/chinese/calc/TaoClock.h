#pragma once
#include <QColor>
#include <QImage>
#include <QRect>
#include <array>
#include <optional>

// The Tao clock: three hands on one dial for the day (sunrise, noon, sunset, midnight), the
// year (the solstices) and the lunation (new and full moon), each with six dates at the
// cardinal points of its cycle. Angles follow the screen: 0 right, 90 down, 180 left, 270 up.
namespace TaoClock {

// The six label positions around the dial, in this order.
enum Position { UpperLeft = 0, Top, UpperRight, LowerRight, Bottom, LowerLeft };
constexpr int kPositionAngles[6] = {210, 270, 330, 30, 90, 150};

struct Dial {
    std::optional<int> angle;     // none where the hand has no place (polar day or night)
    std::array<double, 6> dates{};  // local date values by Position; 0 where there is none
};

// Sunrise and sunset of the date, the sunset of the day before and the sunrise of the day
// after, as local date values; 0 where the Sun does not rise or set.
struct SunEvents {
    double rise = 0, set = 0, previousSet = 0, nextRise = 0;
};

// The day hand: 210 at sunrise, 270 at noon, 330 at sunset, through the bottom at night.
Dial DayCycle(double moment, const SunEvents& sun);
// The year hand (equinoxes and solstices in the zone given, whole hours east): the December
// solstice at the bottom, the June solstice at the top. A moment after the December solstice
// belongs to the next year's cycle.
Dial YearCycle(double moment, double zoneHours);
// The lunation hand: new moon at the bottom, full moon at the top; zone in hours east.
Dial MoonCycle(double moment, double zoneHours);

// Where the page puts the dial and its labels: the dial centred on the page, each stack of
// three date labels outside the dial's disc at its position (above it, below it, or beside it
// at the height of its angle), the sector numbers on the face, the compass letters beside the
// disc on either side ("W" left, "E" right) and the hidden "S" and "N" just inside its rim.
struct PageLayout {
    QRect dial;
    std::array<std::array<QRect, 3>, 6> dates;  // by Position: day, year, lunation
    std::array<QRect, 6> sectors;               // by Position
    QRect west, east, south, north;
};
PageLayout LayOutPage(const QSize& page, int dialSize, const QSize& dateLabel, const QSize& sectorLabel,
                      const QSize& letter);

// Draws one radial hand from the centre of the image outwards (aliased, pen width 3); what falls
// outside the image is clipped.
void DrawClockHand(QImage& image, const QColor& color, int length, int inset, int angle);
// The inset of every hand on an image of that width.
int HandInset(int imageWidth);

}  // namespace TaoClock
