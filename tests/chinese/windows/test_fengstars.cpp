// The Flying Stars window: today's chart and its recomputing, a damaged table, the check box
// carried over.
#include "DateEdit.h"
#include "FengStars.h"
#include "FengStarsChart.h"
#include "Messages.h"
#include "SystemClock.h"
#include "TestHome.h"
#include "TextFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace FengStars;

namespace {
// The TestHome member gives each test its own user folder. The constructor pins "now" at 09:00 UT
// on 1 June 2010 in zone UTC+3, and the destructor restores both sources.
struct Window : ::testing::Test {
    TestHome home;
    Window()
    {
        SystemClock::setNowSource([] { return QDateTime(QDate(2010, 6, 1), QTime(9, 0), Qt::UTC); });
        SystemClock::setZoneSource([] { return QTimeZone(3 * 3600); });
    }
    ~Window() override
    {
        SystemClock::setNowSource({});
        SystemClock::setZoneSource({});
    }
};
}  // namespace

TEST_F(Window, ShowsTodaysChartAndRecomputes)
{
    TFengStarsFrm w;
    EXPECT_EQ(w.windowTitle(), "Летящие звезды");
    // Before show nothing has been computed, so the labels hold the fixed values they start with.
    EXPECT_EQ(w.PeriodLabels[North]->text(), "2") << "palace order until the first computation";
    // Showing computes the chart for the pinned date.
    w.show();
    EXPECT_EQ(w.TargetDate->date(), QDate(2010, 6, 1));
    // Azimuth 0 (taken as 0.5): facing north on С-2.
    EXPECT_EQ(w.PeriodLabels[Centre]->text(), "8");
    EXPECT_EQ(w.AnnualLabels[Centre]->text(), "8");
    EXPECT_EQ(w.Label47->text(), MansionRow(8, 1));
    EXPECT_EQ(w.Label53->text(), MansionRow(7, 1));
    EXPECT_EQ(w.Label54->text(), MansionRow(7, 2));

    // The new azimuth takes effect only on Button1, which recomputes the chart.
    w.azimutSE->setValue(180);
    w.Button1->click();
    EXPECT_EQ(w.MountainLabels[South]->text(), "8");
    EXPECT_EQ(w.WaterLabels[South]->text(), "8");
    EXPECT_EQ(w.PeriodLabels[South]->text(), "3");
    EXPECT_EQ(w.MountainLabels[North]->text(), "9");
    EXPECT_EQ(w.WaterLabels[North]->text(), "7");
}

TEST_F(Window, ADamagedTableLeavesTheChartAsItWas)
{
    TFengStarsFrm w;
    w.show();
    w.azimutSE->setValue(180);
    w.Button1->click();
    ASSERT_EQ(w.WaterLabels[South]->text(), "8");
    // A user copy of "9i.ini" with eight lines shadows the shipped table.
    QStringList lines = TextFile::readLines(Folders::findFile("9i.ini"));
    lines.removeLast();
    TextFile::writeLines(home.file("9i.ini"), lines);
    // Cleared so that the check that follows sees only what this click tells.
    Messages::clearLastMessage();
    w.azimutSE->setValue(0);
    w.Button1->click();
    EXPECT_TRUE(Messages::lastMessage().contains("9i.ini")) << Messages::lastMessage().toStdString();
    // After the failed load, the labels keep the values from the computation at azimuth 180.
    EXPECT_EQ(w.WaterLabels[South]->text(), "8") << "nothing changed";
    EXPECT_EQ(w.PeriodLabels[South]->text(), "3");
}

TEST_F(Window, TheCheckBoxCarriesOverAndTheDateIsToday)
{
    {
        TFengStarsFrm w;
        w.show();
        w.CheckBox1->setChecked(true);
        w.TargetDate->setDate(QDate(2001, 1, 1));
        w.accept();
    }
    TFengStarsFrm again;
    EXPECT_TRUE(again.CheckBox1->isChecked());
    again.show();
    // The tick is carried over, but the date is not: the new window shows the pinned today.
    EXPECT_EQ(again.TargetDate->date(), QDate(2010, 6, 1));
}
