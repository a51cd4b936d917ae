// The chart window in the main window at the screen sizes of laptops and desktops: it fits
// the main window's area with its stepping tabs in view, its side panel scrolls by itself,
// the wheel stands whole inside the panel with every house number and bearing inside the
// picture, and the labels above it neither meet one another nor cover the wheel.
#include "ChartImageView.h"
#include "ChartWheel.h"
#include "ShellFixture.h"
#include "SkyMap.h"
#include "SkyMapLayout.h"
#include "SkyMapStepping.h"
#include "StrList.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

class ChartWindowSizes : public ProgramFixture {
protected:
    void resizeTo(QSize size)
    {
        window->resize(size);
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }
    // A widget's box in the main window's area.
    QRect inArea(QWidget* w) const { return QRect(w->mapTo(window->MdiArea->viewport(), QPoint(0, 0)), w->size()); }

    void expectInView(const char* what)
    {
        SCOPED_TRACE(what);
        TSkyMapFrm* sky = SkyMapFrm;
        ASSERT_NE(sky, nullptr);
        const QRect area = window->MdiArea->viewport()->rect();
        EXPECT_TRUE(area.contains(inArea(sky))) << "the chart window fits the main window's area";
        EXPECT_TRUE(area.contains(inArea(sky->PageControl1))) << "the stepping tabs are in view";
        const QRect image = sky->Image1View->geometry();
        EXPECT_TRUE(sky->Panel4->rect().contains(image)) << "the whole picture is in its panel";
        EXPECT_EQ(sky->Image1.Width(), image.width()) << "drawn at the size it is shown";
        EXPECT_EQ(sky->Image1.Height(), image.height());
        EXPECT_GE(image.width(), std::min(sky->Panel4->width(), sky->Panel4->height()) * 9 / 10)
            << "the wheel takes the room it has";
        const std::vector<QLabel*> labels{sky->Label1, sky->Label11, sky->Label85};
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const QRect box = labels[i]->geometry();
            EXPECT_TRUE(sky->Panel4->rect().contains(box)) << labels[i]->objectName().toStdString();
            // Below 800x600 the wheel keeps the least side a two-ring chart needs, and the
            // caption's corner may touch the band; the date row never covers the wheel.
            if (labels[i] != sky->Label1 || window->width() >= 800) {
                EXPECT_TRUE(SkyMapLayout::ClearOfWheel(image, box)) << labels[i]->objectName().toStdString();
            }
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(box.intersects(labels[j]->geometry()))
                    << labels[i]->objectName().toStdString() << " and " << labels[j]->objectName().toStdString();
        }
    }
};

const QSize kScreens[] = {{1366, 768}, {1280, 720}, {1024, 768}, {1600, 600}, {800, 600}, {640, 480}, {1920, 1080}};

}  // namespace

TEST_F(ChartWindowSizes, NatalChartStandsWholeInViewAtEveryScreenSize)
{
    start();
    for (const QSize& screen : kScreens) {
        SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height());
        resizeTo(screen);
        expectInView("natal chart");
        TSkyMapFrm* sky = SkyMapFrm;
        const QRect picture(0, 0, sky->Image1.Width(), sky->Image1.Height());
        const std::vector<QRect> numbers =
            ChartEngine::HouseNumberBoxes(ChartEngine::ClockwisePolicy, sky->Image1, RadixHouseList);
        ASSERT_EQ(numbers.size(), 12u);
        for (std::size_t n = 0; n < numbers.size(); ++n)
            EXPECT_TRUE(picture.contains(numbers[n])) << "house " << n + 1;
        // The 28 rows of the side panel are all reached by its own scrolling.
        auto* scroll = sky->findChild<QScrollArea*>(QStringLiteral("SidePanelScroll"));
        ASSERT_NE(scroll, nullptr);
        const int rows = scroll->widget()->height();
        EXPECT_GE(rows, sky->Image3View->height());
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), std::max(0, rows - scroll->viewport()->height()));
        EXPECT_TRUE(inArea(scroll).bottom() <= window->MdiArea->viewport()->rect().bottom());
    }
}

TEST_F(ChartWindowSizes, CompassAndDirectionLabelsStayInViewOnSmallScreens)
{
    start();
    for (const QSize& screen : {QSize(900, 700), QSize(800, 600), QSize(640, 480)}) {
        SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height());
        resizeTo(screen);
        window->Action("ToolButton23")->trigger();
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        expectInView("compass chart");
        const QRect picture(0, 0, SkyMapFrm->Image1.Width(), SkyMapFrm->Image1.Height());
        for (const QRect& box : ChartEngine::DialBearingBoxes(SkyMapFrm->Image1))
            EXPECT_TRUE(picture.contains(box));
        // The longest date label: birth, arc and the day the offset reaches.
        SkyMapFrm->Stepping->SpeedButton8->click();
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(IsPrimaryDirMode);
        expectInView("primary directions");
    }
}

// On laptop screens the side panel lists the whole chart, down to its last row, without
// scrolling, and the wheel stays as high as the window. Where the window is not wide enough
// for that the list stays under the tabs and scrolls.
TEST_F(ChartWindowSizes, SidePanelShowsTheWholeListOnLaptopScreens)
{
    start();
    const struct {
        QSize screen;
        bool whole;
    } cases[] = {{{1366, 768}, true}, {{1366, 738}, true}, {{1280, 720}, true}, {{1920, 1080}, true},
                 {{1024, 768}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
        resizeTo(c.screen);
        expectInView("natal chart");
        TSkyMapFrm* sky = SkyMapFrm;
        auto* scroll = sky->findChild<QScrollArea*>(QStringLiteral("SidePanelScroll"));
        ASSERT_NE(scroll, nullptr);
        const int rows = PanelLineList.Count();
        ASSERT_EQ(rows, 28) << "the bodies, the cusps and the Part of Fortune";
        EXPECT_TRUE(PanelLineList.GetItem(rows - 1).contains("Pars Fortunae"));
        // The rows' boxes in the name column, as the side panel draws them.
        const int h = sky->Image3.ClientHeight();
        auto rowBox = [&](int i) {
            const QRect inColumn(0, h / 2 + 20 * i - 270, sky->Image3View->width(), 20);
            return QRect(sky->Image3View->mapTo(scroll->viewport(), inColumn.topLeft()), inColumn.size());
        };
        const bool lastShown = scroll->viewport()->rect().contains(rowBox(rows - 1));
        EXPECT_EQ(lastShown, c.whole) << "the last row in view";
        if (!c.whole)
            continue;
        EXPECT_TRUE(scroll->viewport()->rect().contains(rowBox(0))) << "and the first";
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "no scrolling";
        EXPECT_TRUE(window->MdiArea->viewport()->rect().contains(inArea(scroll->viewport())));
        EXPECT_EQ(sky->Image1View->height(), sky->Panel4->height()) << "the wheel keeps its size";
        EXPECT_FALSE(inArea(sky->PageControl1).intersects(inArea(scroll->viewport())));
    }
}
