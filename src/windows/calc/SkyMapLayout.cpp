#include "SkyMapLayout.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace SkyMapLayout {

namespace {
constexpr int kMargin = 12, kTop = 6, kGap = 8, kRowGap = 4, kImageLeft = 9, kSmallest = 50;
// Below this side the second ring of a two-ring chart has no room inside the first.
constexpr int kSmallestForLabels = 320;
}  // namespace

bool ClearOfWheel(const QRect& image, const QRect& label)
{
    if (label.isEmpty())
        return true;
    // The nearest point of the label to the wheel's centre, in doubled coordinates so that
    // the centre of an even or odd side is exact.
    const long long cx = 2LL * image.left() + image.width(), cy = 2LL * image.top() + image.height();
    const long long r = image.width();
    const long long x = std::clamp<long long>(cx, 2LL * label.left(), 2LL * (label.left() + label.width()));
    const long long y = std::clamp<long long>(cy, 2LL * label.top(), 2LL * (label.top() + label.height()));
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) >= r * r;
}

Placement PlaceChart(QSize panel, QSize caption, QSize gmt, QSize date)
{
    const int w = panel.width(), h = panel.height();
    const QPoint captionAt(kMargin, kTop);
    const QRect captionBox(captionAt, caption);
    const int side = std::max(kSmallest, std::min(w, h));
    // The wheel becomes smaller for its labels down to this side at most.
    const int smallest = std::min(side, kSmallestForLabels);
    auto squareAt = [&](int s, int top) { return QRect(std::clamp(w - s, 0, kImageLeft), top, s, s); };

    // The places the date row may take, in the order they are preferred: "(GMT)", then the
    // date, against the right edge at the top; at the bottom; under the caption; and the
    // same with "(GMT)" above the date where the row is wider than the panel.
    const int rowWidth = gmt.width() + kGap + date.width();
    const int rowHeight = std::max(gmt.height(), date.height());
    const int rowX = std::max(kMargin, w - kMargin - rowWidth);
    const int underCaption = captionBox.bottom() + 1 + kRowGap;
    const int stackHeight = gmt.height() + kRowGap + date.height();
    auto row = [&](int y) { return std::make_pair(QPoint(rowX, y), QPoint(rowX + gmt.width() + kGap, y)); };
    auto stack = [&](int y) {
        return std::make_pair(QPoint(std::max(kMargin, w - kMargin - gmt.width()), y),
                              QPoint(std::max(kMargin, w - kMargin - date.width()), y + gmt.height() + kRowGap));
    };
    std::vector<std::pair<QPoint, QPoint>> rows;
    if (w - kMargin - rowWidth >= kMargin) {
        if (rowX >= captionBox.right() + 1 + kGap)
            rows.push_back(row(kTop));
        rows.push_back(row(h - kTop - rowHeight));
        rows.push_back(row(underCaption));
    }
    rows.push_back(stack(h - kTop - stackHeight));
    rows.push_back(stack(underCaption));

    Placement best;
    int bestSide = -1;
    for (const auto& [gmtAt, dateAt] : rows) {
        const QRect gmtBox(gmtAt, gmt), dateBox(dateAt, date);
        if (gmtBox.intersects(captionBox) || dateBox.intersects(captionBox) || gmtBox.intersects(dateBox))
            continue;
        auto clear = [&](const QRect& image) {
            return ClearOfWheel(image, captionBox) && ClearOfWheel(image, gmtBox) && ClearOfWheel(image, dateBox);
        };
        for (int s = side; s >= smallest && s > bestSide; --s) {
            bool found = false;
            for (int top = 0; top <= std::max(0, h - s) && !found; ++top) {
                const QRect image = squareAt(s, top);
                if (clear(image)) {
                    best = Placement{image, captionAt, gmtAt, dateAt};
                    bestSide = s;
                    found = true;
                }
            }
            if (found)
                break;
        }
        if (bestSide == side)
            break;
    }
    if (bestSide < 0) {
        // No place keeps them clear: the wheel as large as it goes, the labels where they are
        // preferred.
        const auto& [gmtAt, dateAt] = rows.front();
        best = Placement{squareAt(side, 0), captionAt, gmtAt, dateAt};
    }
    return best;
}

Arrangement ArrangeRightPart(QSize window, const RightPart& part, QSize caption, QSize gmt, QSize date)
{
    const Arrangement under{false, std::max(part.tabs.width(), part.list.width())};
    const Arrangement beside{true, part.tabs.width() + part.list.width()};
    if (part.tabs.height() + part.list.height() <= window.height())
        return under;
    const QSize left(window.width() - beside.width, window.height());
    const QRect wheelBeside = PlaceChart(left, caption, gmt, date).image;
    const QRect wheelUnder = PlaceChart(QSize(window.width() - under.width, window.height()), caption, gmt, date).image;
    const bool fits = wheelBeside.left() >= 0 && wheelBeside.right() < left.width();
    return fits && wheelBeside.width() >= wheelUnder.width() ? beside : under;
}

}  // namespace SkyMapLayout
