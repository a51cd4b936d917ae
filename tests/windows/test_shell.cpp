#include "Calc_sweRu.h"
#include "ChartData.h"
#include "ChinaZodiak.h"
#include "Dm.h"
#include "ErrorGuard.h"
#include "FengStars.h"
#include "HebrewYearplan.h"
#include "Jewish.h"
#include "Messages.h"
#include "SkyMap.h"
#include "StrList.h"
#include "ShellFixture.h"
#include "SystemClock.h"
#include "TestHome.h"
#include "TextFile.h"
#include "Zyqini.h"
#include "about.h"
#include "main.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The program with the start left to each test (ProgramFixture).
class Shell : public ProgramFixture {
protected:
    // Pixels of the chart image that are not the empty white.
    static int drawnPixels(TSkyMapFrm* sky)
    {
        const QImage img = sky->Image1.image();
        int n = 0;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2)
                n += img.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    }
};

}  // namespace

TEST_F(Shell, StartUpWritesTheDefaultFilesAndDrawsTheNatalChart)
{
    start();
    ASSERT_NE(SkyMapFrm, nullptr);
    EXPECT_TRUE(QFileInfo::exists(home->file("zyq_radix_db.ini")));
    EXPECT_TRUE(QFileInfo::exists(home->file("zyq_transit_db.ini")));
    EXPECT_TRUE(QFileInfo::exists(home->file("RL")));
    const QStringList natal = TextFile::readLines(home->file("zyq_radix_db.ini"));
    EXPECT_EQ(natal.mid(0, 3), QStringList({"16", "12", "2026"}));
    EXPECT_EQ(SkyMapFrm->Label85->text(), "16.12.2026 12:00:00");
    EXPECT_EQ(SkyMapFrm->Label11->text(), "(GMT)");
    EXPECT_GT(drawnPixels(SkyMapFrm), 1000);
    EXPECT_TRUE(IsNatalMode);
    // The side panel lists the natal result, one row per drawn item.
    EXPECT_GT(PanelLineCopyList.Count(), 12);
    EXPECT_TRUE(PanelLineCopyList.GetItem(0).startsWith("0 - Sun"));
    // The natal command leaves the natal data lines in the result list.
    EXPECT_EQ(RadixResultList.Lines(), natal);
}

TEST_F(Shell, NatalCommandDrawsTheChangedFileAndABadFileKeepsTheOldChart)
{
    start();
    TSkyMapFrm* sky = SkyMapFrm;
    QStringList natal = ChartDataFile::defaultNatalLines(QDate(1977, 3, 5));
    natal[3] = "7";
    natal[4] = "15";
    TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    window->Action("ToolButton2")->trigger();
    EXPECT_EQ(sky->Label85->text(), "05.03.1977 07:15:00");
    EXPECT_EQ(ChartYear, 1977);
    const QImage before = sky->Image1.image();

    natal[0] = "31";
    natal[1] = "2";
    TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    QTimer::singleShot(0, window->Action("ToolButton2"), &QAction::trigger);
    QTest::qWait(20);
    EXPECT_TRUE(OrbiscaApplication::lastError().contains(QStringLiteral("Недопустимая дата")));
    EXPECT_EQ(sky->Label85->text(), "05.03.1977 07:15:00");
    EXPECT_EQ(sky->Image1.image(), before);
}

TEST_F(Shell, HoraryCommandWritesThePresentMomentInUniversalTime)
{
    start();
    window->Action("N15")->trigger();  // the menu item forwards to the tool button
    const QStringList horary = TextFile::readLines(home->file("zyq_horar_db.ini"));
    ASSERT_EQ(horary.size(), 22);
    EXPECT_EQ(horary.mid(0, 6), QStringList({"16", "12", "2026", "9", "41", "0"}));
    EXPECT_EQ(horary.mid(6, 6), TextFile::readLines(home->file("zyq_radix_db.ini")).mid(6, 6));
    EXPECT_EQ(SkyMapFrm->Label85->text(), "16.12.2026 09:41:00");
    EXPECT_EQ(ZoneHours, 3);

    // A resize draws the horary chart again, at its moment, not the natal one.
    SystemClock::setNowSource([] { return QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC); });
    window->resize(900, 700);
    QApplication::processEvents();
    EXPECT_EQ(SkyMapFrm->Label85->text(), "16.12.2026 09:41:00");
}

TEST_F(Shell, ClosingTheChartWindowDoesNotBreakLaterCommands)
{
    start();
    SkyMapFrm->close();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(SkyMapFrm, nullptr);
    window->Action("ToolButton2")->trigger();
    QApplication::processEvents();
    ASSERT_NE(SkyMapFrm, nullptr);
    EXPECT_GT(drawnPixels(SkyMapFrm), 1000);
    EXPECT_EQ(window->MdiArea->subWindowList().size(), 1) << "the closed window's frame is gone";

    // Closing the frame itself (Ctrl+F4) does the same.
    window->MdiArea->subWindowList().at(0)->close();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(SkyMapFrm, nullptr);
    window->Action("ToolButton5")->trigger();
    ASSERT_NE(SkyMapFrm, nullptr);
    EXPECT_EQ(window->MdiArea->subWindowList().size(), 1);
}

TEST_F(Shell, MenuBarBecomesDropDownButtonsAndPopupTogglesBars)
{
    start();
    const auto buttons = window->ToolBarMenu->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    QStringList captions;
    for (QToolButton* b : buttons)
        if (b->menu())
            captions << b->text();
    EXPECT_EQ(captions, QStringList({QStringLiteral("&Ввод"), QStringLiteral("&Графика"), QStringLiteral("Т&аблицы"),
                                     QStringLiteral("&Динамика"), QStringLiteral("Пр&огноз"), QStringLiteral("&Сервис")}));
    EXPECT_FALSE(window->MainMenu->isVisible());
    EXPECT_EQ(window->ToolBar3->actions().size(), 22);
    for (QAction* a : window->ToolBar3->actions())
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString() << ": every command has its window";
    EXPECT_EQ(window->Action("N27")->isEnabled(), window->Action("ToolButton11")->isEnabled());

    QStringList barItems;
    for (QAction* a : window->BarMenu->actions())
        barItems << (a->isSeparator() ? QStringLiteral("-") : a->objectName().isEmpty() ? a->text() : a->objectName());
    EXPECT_EQ(barItems, QStringList({"N80", "N81", "N82", "N83", "N84", "N16", "N85", "N86", "-", "N87", "ToolBar3",
                                     "ToolBarMenu", "Panel1"}));
    QAction* menuItem = window->BarMenu->actions().at(11);
    window->BarMenuPopup();
    EXPECT_TRUE(menuItem->isChecked());
    window->BarMenuClick(menuItem);
    EXPECT_FALSE(window->ToolBarMenu->isVisible());
    EXPECT_FALSE(menuItem->isChecked());
    window->BarMenuClick(menuItem);
    EXPECT_TRUE(window->ToolBarMenu->isVisible());
    EXPECT_TRUE(menuItem->isChecked());
}

TEST_F(Shell, AboutShowsNameAndVersionAndF2OpensTheCircleOfTime)
{
    start();
    int opened = 0;
    TAboutFrm::OpenCircleOfTime = [&] { ++opened; };
    QString label;
    QTimer::singleShot(0, [&] {
        ASSERT_NE(AboutFrm, nullptr);
        label = AboutFrm->Label1->text();
        EXPECT_TRUE(AboutFrm->findChild<QLabel*>("LabelCredits")->text().contains("GeoNames"));
        AboutFrm->BitBtn1->setFocus();
        QTest::keyClick(AboutFrm->BitBtn1, Qt::Key_F2);
    });
    window->Action("ToolButton20")->trigger();
    QTest::qWait(10);
    EXPECT_TRUE(label.startsWith("Zyq Orbisca  "));
    EXPECT_TRUE(label.contains("\n\r"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(AboutFrm, nullptr);
    TAboutFrm::OpenCircleOfTime = nullptr;
}

TEST_F(Shell, ChartReportsHousesInAnotherSystem)
{
    start();
    QStringList natal = ChartDataFile::defaultNatalLines(QDate(1990, 1, 1));
    natal[9] = "78";  // Longyearbyen: Placidus has no solution
    natal[16] = "0";
    TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    Messages::clearLastMessage();
    window->Action("ToolButton2")->trigger();
    EXPECT_TRUE(Messages::lastMessage().contains(QStringLiteral("Порфирия"))) << Messages::lastMessage().toStdString();

    // A resize draws the chart again without asking the user again.
    Messages::clearLastMessage();
    window->resize(900, 700);
    QApplication::processEvents();
    EXPECT_TRUE(Messages::lastMessage().isEmpty());
}

TEST_F(Shell, JewishHolidaysCommandOpensTheYearOfTodayModally)
{
    start();
    int shownYear = 0;
    QTimer::singleShot(0, [&] {
        ASSERT_NE(JewishFrm, nullptr);
        shownYear = JewishFrm->HebrewYearPlanner1->Year();
        JewishFrm->close();
    });
    window->Action("ToolButton1")->trigger();
    EXPECT_EQ(shownYear, 2026);
    EXPECT_EQ(JewishFrm, nullptr) << "freed after it closes";
    EXPECT_TRUE(window->Action("JewishHolidays1")->isEnabled());
}

TEST_F(Shell, FlyingStarsAndChineseZodiacCommandsOpenTheirWindows)
{
    start();
    QString star, row;
    QTimer::singleShot(0, [&] {
        ASSERT_NE(FengStarsFrm, nullptr);
        star = FengStarsFrm->PeriodLabels[FengStars::Centre]->text();
        FengStarsFrm->close();
    });
    window->Action("ToolButton3")->trigger();
    EXPECT_EQ(star, "9") << "today, 16 December 2026, lies in period 9";
    EXPECT_EQ(FengStarsFrm, nullptr);
    QTimer::singleShot(0, [&] {
        ASSERT_NE(ChinaZodiakFrm, nullptr);
        row = ChinaZodiakFrm->Zodiak->item(5)->text();
        ChinaZodiakFrm->close();
    });
    window->Action("ToolButton16")->trigger();
    EXPECT_TRUE(row.contains("2026") && row.contains("Лошадь [Wu]")) << row.toStdString();
    EXPECT_EQ(ChinaZodiakFrm, nullptr);
}
