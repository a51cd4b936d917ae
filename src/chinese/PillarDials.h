#pragma once
#include <QImage>

// The faces of the two dials of the Four Pillars window, drawn in code. Angles follow the
// screen as the hands do: 0 right, 90 down, 180 left, 270 up.
namespace PillarDials {

// The season dial: 24 sectors of 15 degrees from the December solstice at the bottom.
QImage SeasonDialFace(int width, int height);
// The Tao clock: the day half above, the night half below, spokes at the six label positions.
QImage TaoDialFace(int size);

}  // namespace PillarDials
