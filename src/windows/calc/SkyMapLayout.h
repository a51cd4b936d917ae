#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the chart window's left part puts the chart image and its three labels: the zodiac
// caption at the top left, "(GMT)" and the date label at the top right where they clear the
// wheel, else at the bottom right, else under the caption ("(GMT)" above the date where the
// two are wider than the panel). The image is the square whose side is the smaller of the
// panel's width and height, 9 pixels from the left where there is room; it moves down into
// the room the panel has to spare, and only where the labels would still cover the wheel
// does it become smaller, by as little as keeps them clear of it (and never below 320
// pixels for that).
namespace SkyMapLayout {

struct Placement {
    QRect image;
    QPoint caption, gmt, date;
};

Placement PlaceChart(QSize panel, QSize caption, QSize gmt, QSize date);

// The right part of the chart window: the stepping tabs and the side panel's list. The list
// stands under the tabs; where it would not show whole there and the window is wide enough
// for the wheel to keep its size beside a wider right part, it stands to the right of them,
// from the top of the window.
struct RightPart {
    QSize tabs;  // the stepping tabs' least width and their height
    QSize list;  // the list's width (with room for its scroll bar) and the height of its rows
};
struct Arrangement {
    bool beside = false;
    int width = 0;  // the right part's width
};
Arrangement ArrangeRightPart(QSize window, const RightPart& part, QSize caption, QSize gmt, QSize date);

// Whether a label's box stays clear of the wheel drawn in the square `image`: outside the
// circle that touches the square's sides.
bool ClearOfWheel(const QRect& image, const QRect& label);

}  // namespace SkyMapLayout
