#pragma once
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <array>
#include <vector>

// The faces of the two dials of the Four Pillars window, drawn in code. Angles follow the
// screen as the hands do: 0 right, 90 down, 180 left, 270 up.
namespace PillarDials {

// The season dial: 24 sectors of 15 degrees from the December solstice at the bottom, in a
// ring round an inner disc whose quarters carry the names of the solstices and equinoxes.
struct SeasonCaption {
    QString text;
    QRectF box;  // where its text stands
};
struct SeasonDialGeometry {
    QPointF centre;
    double radius = 0, innerRadius = 0;
    std::vector<QLineF> spokes;  // the sector borders, across the ring only
    std::array<SeasonCaption, 4> captions;  // winter solstice, spring equinox, summer solstice, autumn equinox
};
SeasonDialGeometry SeasonDialLayout(int width, int height);
QImage SeasonDialFace(int width, int height);
// The Tao clock: the day half above, the night half below, spokes at the six label positions.
QImage TaoDialFace(int size);

}  // namespace PillarDials
