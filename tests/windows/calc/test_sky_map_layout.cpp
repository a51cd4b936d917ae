// Where the chart window's side panel stands beside its stepping tabs.
#include "SkyMapLayout.h"

#include <gtest/gtest.h>

namespace {

using SkyMapLayout::ArrangeRightPart;

// The right part's two sizes. Their widths add up to 587, the width taken when the part stands
// beside the tabs; 300 alone is the width under them.
const SkyMapLayout::RightPart kPart{{287, 224}, {300, 590}};
const QSize kCaption(90, 52), kGmt(55, 20), kDate(180, 20);

// Beside is chosen only when the window is too low for the list under the tabs and wide enough
// that the chart image loses no pixels. So 1366x814 still fits under, 1366x674 goes beside, and
// 1200x674 stays under.
TEST(SideBesideTabs, OnlyWhereTheListDoesNotFitUnderThemAndTheWheelKeepsItsSize)
{
    const struct {
        QSize window;
        bool beside;
        const char* why;
    } cases[] = {
        {{1920, 986}, false, "the list fits under the tabs"},
        {{1366, 814}, false, "exactly fits under the tabs"},
        {{1366, 674}, true, "too low for it, wide enough beside"},
        {{1280, 626}, true, "too low for it, wide enough beside"},
        {{1024, 674}, false, "beside, the wheel would become smaller"},
        {{1200, 674}, false, "beside, the wheel would lose a few pixels"},
        {{400, 300}, false, "no room for the wheel beside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const SkyMapLayout::Arrangement a = ArrangeRightPart(c.window, kPart, kCaption, kGmt, kDate);
        EXPECT_EQ(a.beside, c.beside) << c.window.width() << "x" << c.window.height();
        EXPECT_EQ(a.width, c.beside ? 587 : 300);
    }
}

TEST(SideBesideTabs, TheWheelBesideIsAsLargeAsUnder)
{
    // Sweeps the widths at the low height. Wherever beside is chosen, the chart placed in the
    // window less 587 must be exactly as wide as in the window less 300.
    for (int width = 900; width <= 1400; width += 10) {
        const QSize window(width, 674);
        const SkyMapLayout::Arrangement a = ArrangeRightPart(window, kPart, kCaption, kGmt, kDate);
        if (!a.beside)
            continue;
        const QRect beside = SkyMapLayout::PlaceChart({width - 587, 674}, kCaption, kGmt, kDate).image;
        const QRect under = SkyMapLayout::PlaceChart({width - 300, 674}, kCaption, kGmt, kDate).image;
        EXPECT_EQ(beside.width(), under.width()) << width;
    }
}

}  // namespace
