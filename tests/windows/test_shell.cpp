/*
 * Drives the whole program through its main window. Each test prepares files in the test home
 * where needed, calls start(), triggers commands by action name, and checks the chart window's
 * labels and picture, the globals the commands set, the files left behind and the messages shown.
 * Commands that open a modal window are met by a zero-delay timer, which runs inside that window's
 * event loop and closes it so the trigger can return. Tests that install a shown observer pair it
 * with a local Reset whose destructor removes it, also when an ASSERT leaves early, because the
 * observer captures locals by reference.
 */
#include "BadFileCases.h"
#include "BadFiles.h"
#include "Calc_sweRu.h"
#include "ChartData.h"
#include "ChinaZodiak.h"
#include "ChartImageView.h"
#include "Dm.h"
#include "ErrorGuard.h"
#include "FengStars.h"
#include "HebrewYearplan.h"
#include "Jewish.h"
#include "Messages.h"
#include "SkyMap.h"
#include "StrFunct.h"
#include "StrList.h"
#include "ShellFixture.h"
#include "StringFn.h"
#include "SystemClock.h"
#include "TestHome.h"
#include "TextFile.h"
#include "Zyqini.h"
#include "about.h"
#include "main.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QScreen>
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
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// The program with the start left to each test (ProgramFixture).
class Shell : public ProgramFixture {
protected:
    // Pixels of the chart image that are not the empty white.
    static int drawnPixels(TSkyMapFrm* sky)
    {
        const QImage img = sky->Image1.image();
        int n = 0;
        // Only every second row and column is read, so the count is about a quarter of the
        // non-white pixels; the tests' limit of 1000 means roughly 4000.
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
    // The first three lines are the day, month and year of the default natal chart, which the
    // label below shows at noon.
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

    // Day 31 of month 2 is not a date, so this file fails to read.
    natal[0] = "31";
    natal[1] = "2";
    TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    // Queued so the command runs from the event loop, the path whose error lastError records; the
    // wait gives it time to run.
    QTimer::singleShot(0, window->Action("ToolButton2"), &QAction::trigger);
    QTest::qWait(20);
    EXPECT_TRUE(OrbiscaApplication::lastError().contains(QStringLiteral("zyq_radix_db.ini: недопустимая дата")));
    EXPECT_EQ(sky->Label85->text(), "05.03.1977 07:15:00");
    // The failed command leaves the earlier chart's picture unchanged, pixel for pixel.
    EXPECT_EQ(sky->Image1.image(), before);
}

TEST_F(Shell, HoraryCommandWritesThePresentMomentInUniversalTime)
{
    start();
    window->Action("N15")->trigger();  // the menu item forwards to the tool button
    const QStringList horary = TextFile::readLines(home->file("zyq_horar_db.ini"));
    ASSERT_EQ(horary.size(), 22);
    // The clock's time is written in universal time, not shifted by the three-hour zone that
    // ZoneHours reports.
    EXPECT_EQ(horary.mid(0, 6), QStringList({"16", "12", "2026", "9", "41", "0"}));
    EXPECT_EQ(horary.mid(6, 6), TextFile::readLines(home->file("zyq_radix_db.ini")).mid(6, 6));
    EXPECT_EQ(SkyMapFrm->Label85->text(), "16.12.2026 09:41:00");
    EXPECT_EQ(ZoneHours, 3);

    // A resize draws the horary chart again, at its moment, not the natal one.
    SystemClock::setNowSource([] { return QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC); });
    // The clock has moved on before this resize, so a label still showing the horary moment shows
    // that the redraw reuses the stored chart rather than reading the clock.
    window->resize(900, 700);
    QApplication::processEvents();
    EXPECT_EQ(SkyMapFrm->Label85->text(), "16.12.2026 09:41:00");
}

TEST_F(Shell, ClosingTheChartWindowDoesNotBreakLaterCommands)
{
    start();
    // Two passes let the close and the events it posts run before SkyMapFrm is checked.
    SkyMapFrm->close();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(SkyMapFrm, nullptr);
    window->Action("ToolButton2")->trigger();
    QApplication::processEvents();
    ASSERT_NE(SkyMapFrm, nullptr);
    EXPECT_GT(drawnPixels(SkyMapFrm), 1000);
    // The command makes a new chart window, and its MDI frame replaces the closed one rather than
    // adding to it.
    EXPECT_EQ(window->MdiArea->subWindowList().size(), 1) << "the closed window's frame is gone";

    // Closing the frame itself (Ctrl+F4) does the same.
    window->MdiArea->subWindowList().at(0)->close();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(SkyMapFrm, nullptr);
    // ToolButton5, the horary command, must also make a window afresh after the frame itself was
    // closed.
    window->Action("ToolButton5")->trigger();
    ASSERT_NE(SkyMapFrm, nullptr);
    EXPECT_EQ(window->MdiArea->subWindowList().size(), 1);
}

TEST_F(Shell, MenuBarBecomesDropDownButtonsAndPopupTogglesBars)
{
    start();
    // Only direct children of ToolBarMenu that carry a menu count, so other tool buttons on that
    // bar are skipped.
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
    // A menu item follows the enabled state of the tool button it mirrors.
    EXPECT_EQ(window->Action("N27")->isEnabled(), window->Action("ToolButton11")->isEnabled());

    QStringList barItems;
    for (QAction* a : window->BarMenu->actions())
        barItems << (a->isSeparator() ? QStringLiteral("-") : a->objectName().isEmpty() ? a->text() : a->objectName());
    EXPECT_EQ(barItems, QStringList({"N80", "N81", "N82", "N83", "N84", "N16", "N85", "N86", "-", "N87", "ToolBar3",
                                     "ToolBarMenu", "Panel1"}));
    // Index 11 is ToolBarMenu in the list above.
    QAction* menuItem = window->BarMenu->actions().at(11);
    // BarMenuPopup sets each check mark from its bar's current visibility, as opening the menu
    // would.
    window->BarMenuPopup();
    EXPECT_TRUE(menuItem->isChecked());
    // Each click toggles the bar and its check mark together.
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
    // The hook replaces the circle-of-time window with a counter.
    TAboutFrm::OpenCircleOfTime = [&] { ++opened; };
    QString label;
    // Runs inside the about box's modal loop. The trigger returns only once the box is closed, so
    // F2 must both call the hook and close the box for the test to go on.
    QTimer::singleShot(0, [&] {
        ASSERT_NE(AboutFrm, nullptr);
        label = AboutFrm->Label1->text();
        EXPECT_TRUE(AboutFrm->findChild<QLabel*>("LabelCredits")->text().contains("GeoNames"));
        AboutFrm->BitBtn1->setFocus();
        QTest::keyClick(AboutFrm->BitBtn1, Qt::Key_F2);
    });
    window->Action("ToolButton20")->trigger();
    // Lets the events posted by the close run before AboutFrm is checked for null.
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
    // Cleared so only this command's message is seen.
    Messages::clearLastMessage();
    window->Action("ToolButton2")->trigger();
    EXPECT_EQ(Messages::lastMessage(),
              QStringLiteral("Система домов «Placidus» не строится на широте 78,75°: дома построены по системе «Порфирий»"));
    // The caption names the system the cusps on the wheel are in, and the one asked.
    EXPECT_EQ(SkyMapFrm->Label1->text(),
              QStringLiteral("Тропический\nЭклиптикальная\nГеоцентрическая\nПорфирий (вместо Placidus)"));

    // A resize draws the chart again without asking the user again.
    Messages::clearLastMessage();
    // The redraw after a resize reuses the chart and its fallback, so no second message is shown.
    window->resize(900, 700);
    QApplication::processEvents();
    EXPECT_TRUE(Messages::lastMessage().isEmpty());
}

// What a chart has to tell comes once the chart is on screen: at the start over the main
// window (not while it is being shown), after a command with the new chart's caption, date
// and side panel behind the message.
TEST_F(Shell, AMessageIsShownWithTheChartItSpeaksOf)
{
    // What the user sees at one moment: whether the main window is mapped, the chart's caption and
    // date, and the side panel's rows.
    struct Screen {
        bool mainWindowShown = false;
        std::string caption, date, sidePanel;
    };
    auto screen = [this] {
        Screen s;
        // windowHandle is null until a native window exists, hence the check before isVisible.
        s.mainWindowShown = window && window->windowHandle() && window->windowHandle()->isVisible();
        if (SkyMapFrm) {
            s.caption = SkyMapFrm->Label1->text().toStdString();
            s.date = SkyMapFrm->Label85->text().toStdString();
        }
        s.sidePanel = PanelLineCopyList.Lines().join(QLatin1Char('\n')).toStdString();
        return s;
    };
    std::optional<Screen> behind;
    // Keeps only the first message shown after each reset, the one about the new chart.
    Messages::setShownObserver([&](const QString&) {
        if (!behind)
            behind = screen();
    });
    // Removes the observer when the test ends, also after a failed ASSERT, since the observer
    // refers to locals of this test.
    struct Reset {
        ~Reset() { Messages::setShownObserver({}); }
    } reset;
    QStringList farNorth = ChartDataFile::defaultNatalLines(QDate(1977, 3, 5));
    farNorth[9] = "78";  // Longyearbyen: Placidus has no solution
    farNorth[16] = "0";
    // The far-north file is in place before start, so the start's own chart brings the
    // house-system message.
    TextFile::writeLines(home->file("zyq_radix_db.ini"), farNorth);
    start();
    ASSERT_TRUE(behind.has_value()) << "the house-system message at the start";
    EXPECT_TRUE(behind->mainWindowShown);
    EXPECT_TRUE(QString::fromStdString(behind->caption).endsWith(QStringLiteral("Порфирий (вместо Placidus)")))
        << behind->caption;
    EXPECT_EQ(behind->date, screen().date);
    EXPECT_EQ(behind->sidePanel, screen().sidePanel);

    // Each round first draws a known natal chart as the screen before. The far-north file then
    // makes the command's chart differ and bring the message.
    for (const char* command : {"ToolButton2", "ToolButton5", "ToolButton23"}) {
        SCOPED_TRACE(command);
        TextFile::writeLines(home->file("zyq_radix_db.ini"), ChartDataFile::defaultNatalLines(QDate(1990, 1, 1)));
        window->Action("ToolButton2")->trigger();
        const Screen before = screen();
        TextFile::writeLines(home->file("zyq_radix_db.ini"), farNorth);
        behind.reset();
        window->Action(QLatin1String(command))->trigger();
        ASSERT_TRUE(behind.has_value());
        const Screen after = screen();
        // The date and panel must change; otherwise equal values at the message's moment would
        // show nothing.
        EXPECT_NE(after.date, before.date);
        EXPECT_NE(after.sidePanel, before.sidePanel);
        EXPECT_EQ(behind->caption, after.caption);
        EXPECT_EQ(behind->date, after.date);
        EXPECT_EQ(behind->sidePanel, after.sidePanel);
    }
}

// The compass turns by the fourth cusp: its caption names the house system of those cusps,
// with the one asked where the library fell back, before the message about it shows.
TEST_F(Shell, TheCompassCaptionNamesTheSystemOfTheCuspsThatTurnedIt)
{
    start();
    QStringList natal = ChartDataFile::defaultNatalLines(QDate(1990, 1, 1));
    natal[16] = "0";  // Placidus, at 55°45′ N
    TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    window->Action("ToolButton2")->trigger();
    // The three lines shared by every caption here; the fourth names the house system.
    const QString caption = QStringLiteral("Тропический\nЭклиптикальная\nГеоцентрическая\n");
    ASSERT_EQ(SkyMapFrm->Label1->text(), caption + "Placidus");

    natal[9] = "78";  // 78°45′ N: Placidus has no solution
    TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    const QString told = QStringLiteral("Система домов «Placidus» не строится на широте 78,75°: дома построены по системе «Порфирий»");
    std::optional<QString> behind;
    Messages::setShownObserver([&](const QString& text) {
        // Only the house-system message records the caption, taken at the moment that message
        // shows.
        if (text.contains(told))
            behind = SkyMapFrm->Label1->text();
    });
    struct Reset {
        ~Reset() { Messages::setShownObserver({}); }
    } reset;
    window->Action("ToolButton23")->trigger();
    ASSERT_TRUE(behind.has_value()) << "the house-system message";
    EXPECT_EQ(*behind, caption + QStringLiteral("Порфирий (вместо Placidus)"));

    natal[9] = "55";
    TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    // Back at latitude 55 the fallback note is gone, so the note belongs to the chart and not to
    // earlier commands.
    window->Action("ToolButton23")->trigger();
    EXPECT_EQ(SkyMapFrm->Label1->text(), caption + "Placidus");
}

// What the start tells, the main window's construction (a wheel direction corrected) and the
// chart's start (a natal file that cannot be read), comes once the main window and its chart
// are on screen, one box after another. The observer runs the event loop as a box does.
TEST_F(Shell, TheStartsMessagesComeOneAfterAnotherOverTheMainWindowAndItsChart)
{
    struct Shown {
        QString text;
        bool mainWindowOnScreen = false;
        std::string date;
        bool natalMode = false;
        int boxes = 0;  // boxes standing, this one included
    };
    for (const bool damagedNatal : {false, true}) {
        SCOPED_TRACE(damagedNatal ? "with a damaged natal file" : "a corrected switch");
        // The old window goes first, and its pending events run, before the home folder it used is
        // dropped.
        window.reset();
        QApplication::processEvents();
        home.reset();
        home = std::make_unique<TestHome>();  // a switch is told once per file
        EnsureSettingsFile();
        // A direction value that the main window's construction cannot read; it brings the first
        // message expected below.
        WriteIniValue(QStringLiteral("Зодиак"), QStringLiteral("Направление"), QStringLiteral("7"));
        QStringList natal = ChartDataFile::defaultNatalLines(QDate(1977, 3, 5));
        if (damagedNatal) {
            natal[0] = "31";
            natal[1] = "2";
        }
        TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);

        std::vector<Shown> shown;
        // Counts boxes open at once. The observer increments it on entry and decrements it after
        // its own event pass, so a message shown during that pass counts 2.
        int standing = 0;
        Messages::setShownObserver([&](const QString& text) {
            Shown s;
            s.text = text;
            s.mainWindowOnScreen = window && window->windowHandle() && window->windowHandle()->isVisible();
            s.date = SkyMapFrm ? SkyMapFrm->Label85->text().toStdString() : std::string();
            s.natalMode = IsNatalMode;
            s.boxes = ++standing;
            shown.push_back(s);
            // Runs events as a modal box would, giving a second message the chance to appear over
            // this one.
            QApplication::processEvents();
            --standing;
        });
        struct Reset {
            ~Reset() { Messages::setShownObserver({}); }
        } reset;
        // Cleared so the check after start reflects only what this start set.
        IsNatalMode = false;
        start();

        // The construction's first, the chart's after it.
        ASSERT_GE(shown.size(), damagedNatal ? 2u : 1u);
        EXPECT_TRUE(shown.front().text.contains(QStringLiteral("«Направление» раздела [Зодиак] не читается")))
            << shown.front().text.toStdString();
        if (damagedNatal) {
            EXPECT_TRUE(shown.back().text.contains(QStringLiteral("zyq_radix_db.ini: недопустимая дата")))
                << shown.back().text.toStdString();
        }
        ASSERT_NE(SkyMapFrm, nullptr);
        // A natal file that cannot be read leaves the program out of natal mode.
        EXPECT_EQ(IsNatalMode, !damagedNatal);
        for (const Shown& s : shown) {
            SCOPED_TRACE(s.text.toStdString());
            EXPECT_TRUE(s.mainWindowOnScreen);
            // Each message was shown after the chart's start had finished, with the final date
            // already on the label.
            EXPECT_EQ(s.date, SkyMapFrm->Label85->text().toStdString()) << "the chart's start is over";
            EXPECT_EQ(s.natalMode, IsNatalMode);
            EXPECT_EQ(s.boxes, 1) << "no box over another";
        }
    }
}

TEST_F(Shell, JewishHolidaysCommandOpensTheYearOfTodayModally)
{
    start();
    int shownYear = 0;
    // Runs inside the modal window's loop; the trigger returns once that window is closed.
    QTimer::singleShot(0, [&] {
        ASSERT_NE(JewishFrm, nullptr);
        shownYear = JewishFrm->HebrewYearPlanner1->Year();
        JewishFrm->close();
    });
    window->Action("ToolButton1")->trigger();
    // The planner opens at the year of the clock's present day.
    EXPECT_EQ(shownYear, 2026);
    EXPECT_EQ(JewishFrm, nullptr) << "freed after it closes";
    // The command stays usable after its window is freed.
    EXPECT_TRUE(window->Action("JewishHolidays1")->isEnabled());
}

TEST_F(Shell, FlyingStarsAndChineseZodiacCommandsOpenTheirWindows)
{
    start();
    QString star, row;
    // Each timer reads the modal window and closes it, letting the trigger return.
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
        // Row 5 of the zodiac list holds the present year with its animal.
        row = ChinaZodiakFrm->Zodiak->item(5)->text();
        ChinaZodiakFrm->close();
    });
    window->Action("ToolButton16")->trigger();
    EXPECT_TRUE(row.contains("2026") && row.contains("Лошадь [Wu]")) << row.toStdString();
    EXPECT_EQ(ChinaZodiakFrm, nullptr);
}

TEST_F(Shell, BadNatalFilesAreToldAndLeftAsTheyAre)
{
    using namespace BadFiles;
    start();
    const QString natal = home->file("zyq_radix_db.ini");
    // Each case gives a name, the file content or a special file kind, and a text the message must
    // contain.
    const ReaderCase cases[] = {
        {"no number", natalWith(2, "19x0"), Special::None, "zyq_radix_db.ini, строка 3: «19x0» не является целым числом"},
        {"a huge bad line", natalWith(0, QString(900000, '7') + 'x'), Special::None, "zyq_radix_db.ini, строка 1: «7777"},
        {"over 1 MB", natalWith(17, QString(1100000, 'x')), Special::None, "слишком велик"},
        {"a FIFO", {}, Special::Fifo, "не является обычным файлом"},
        {"a link to /dev/zero", {}, Special::DevZeroLink, "не является обычным файлом"},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first, so place can create a FIFO or a link at the path.
        QFile::remove(natal);
        ASSERT_TRUE(place(natal, c.bytes, c.special));
        // A snapshot of the whole home folder: a bad file must be reported without any file being
        // rewritten or added.
        const auto before = snapshot(home->path());
        Messages::clearLastMessage();
        window->Action("ToolButton2")->trigger();
        EXPECT_TRUE(Messages::lastMessage().contains(QString::fromUtf8(c.message))) << Messages::lastMessage().toStdString();
        // The message stays under 300 characters, so the 900000-character line is quoted only by
        // its start.
        EXPECT_LT(Messages::lastMessage().size(), 300);
        EXPECT_EQ(snapshot(home->path()), before);
    }

    // An empty file (a start on a full disk) is written again from the defaults, and said so.
    QFile::remove(natal);
    // The empty file is the one case that is rewritten, with 22 default lines and a drawn chart.
    ASSERT_TRUE(writeRaw(natal, ""));
    Messages::clearLastMessage();
    window->Action("ToolButton2")->trigger();
    EXPECT_TRUE(Messages::lastMessage().contains(QStringLiteral("был пуст и заменён"))) << Messages::lastMessage().toStdString();
    EXPECT_EQ(TextFile::readLines(natal).size(), 22);
    EXPECT_GT(drawnPixels(SkyMapFrm), 1000);
}

TEST_F(Shell, StartsWithABadNatalFileAndDrawsWithAnUnreadableDirection)
{
    QStringList natal = ChartDataFile::defaultNatalLines(QDate(1990, 1, 1));
    natal[0] = "abc";
    TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    const QByteArray bytes = BadFiles::readRaw(home->file("zyq_radix_db.ini"));
    Messages::clearLastMessage();
    start();
    // The start's own chart is a command like any other: told, and the window stays.
    ASSERT_NE(SkyMapFrm, nullptr);
    EXPECT_TRUE(Messages::lastMessage().contains(QStringLiteral("zyq_radix_db.ini, строка 1: «abc»")))
        << Messages::lastMessage().toStdString();
    EXPECT_EQ(BadFiles::readRaw(home->file("zyq_radix_db.ini")), bytes);

    natal[0] = "1";
    TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    // Neither value is taken; each leaves WheelDirection at 1, counter-clockwise.
    for (const char* direction : {"2", "1,5"}) {
        WriteIniValue(QStringLiteral("Зодиак"), QStringLiteral("Направление"), QString::fromLatin1(direction));
        window->Action("ToolButton2")->trigger();
        EXPECT_GT(drawnPixels(SkyMapFrm), 1000) << direction << ": drawn counter-clockwise, the default";
        EXPECT_EQ(WheelDirection, 1);
    }
}

TEST_F(Shell, RightClickOnEitherSidePanelColumnOpensTheBarMenu)
{
    start();
    // Both side panel columns must open the same menu.
    for (QWidget* column : {static_cast<QWidget*>(SkyMapFrm->Image3View), static_cast<QWidget*>(SkyMapFrm->Image2View)}) {
        ASSERT_FALSE(window->BarMenu->isVisible());
        // Both the local point and its global equivalent are given, as a real mouse click would
        // give them.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 40), column->mapToGlobal(QPoint(20, 40)));
        QApplication::sendEvent(column, &click);
        EXPECT_TRUE(window->BarMenu->isVisible()) << column->objectName().toStdString();
        // Index 10 is ToolBar3 in the bar menu's list.
        EXPECT_TRUE(window->BarMenu->actions().at(10)->isChecked()) << "check marks set: ToolBar3 is shown";
        // Hidden so the next column starts with the menu closed, as asserted at the top of the
        // loop.
        window->BarMenu->hide();
    }
}

TEST_F(Shell, SidePanelFitsTheSmallestChartWindowAndItsLongestName)
{
    start();
    window->resize(1000, 700);
    QApplication::processEvents();
    TSkyMapFrm* sky = SkyMapFrm;
    EXPECT_GE(sky->height(), sky->minimumHeight());
    EXPECT_GE(sky->width(), sky->minimumWidth());
    // Every row of a full natal list (28 items) lies inside the columns shown.
    ASSERT_EQ(PanelLineCopyList.Count(), 28);
    TCanvas& names = sky->Image3.Canvas();
    // The last of 28 rows, index 27, lies 20 pixels per row below half the image height less 270,
    // plus one text height. For example, a height of 600 puts its top at 300 + 540 - 270 = 570.
    const int lastRowBottom = sky->Image3.Height() / 2 + 20 * 27 - 270 + names.TextHeight(QString());
    EXPECT_LE(lastRowBottom, sky->Image3View->height());
    QWidget* rows = sky->Image3View->parentWidget();
    // Mapped into the scrolled parent, the last row must lie within the parent's height.
    EXPECT_LE(sky->Image3View->mapTo(rows, QPoint(0, lastRowBottom)).y(), rows->height())
        << "the side panel scrolls to its last row";
    EXPECT_GE(sky->Image3View->mapTo(sky, QPoint(0, 0)).y(), sky->PageControl1->height()) << "below the tab control";
    // Names start 110 pixels left of the middle of Image2.
    const int x = sky->Image2.Width() / 2 - 110;
    for (int i = 0; i < PanelLineCopyList.Count(); ++i) {
        // Takes the name between the dash and the equals sign, for example Sun from a row that
        // starts with 0 - Sun.
        const QString name = CopyBetween(QStringLiteral("-"), QStringLiteral("="), RemoveBlanks(PanelLineCopyList.GetItem(i)));
        EXPECT_LE(x + names.TextWidth(name), sky->Image3View->width()) << name.toStdString();
    }
}

// The caption names the house system of the chart on the wheel: the default natal file of a
// fresh user folder, and the first horary chart made from it, are Regiomontanus (line 16 = 3)
// whatever the settings' "HOUSE" says.
TEST_F(Shell, CaptionShowsTheSwitchesOfEachChartAsPlainLines)
{
    start();
    EXPECT_EQ(SkyMapFrm->Label1->text(), QStringLiteral("Тропический\nЭклиптикальная\nГеоцентрическая\nRegiomontanus"));
    // Zodiac index 1 and ayanamsa index 2 give the sidereal caption with the Raman ayanamsa on a
    // last line.
    WriteIniValue(QStringLiteral("Зодиак"), QStringLiteral("Индекс"), QStringLiteral("1"));
    WriteIniValue(QStringLiteral("Айанамса"), QStringLiteral("Индекс"), QStringLiteral("2"));
    window->Action("ToolButton5")->trigger();  // any chart command, here the horary one
    // ZodiacCaption separates its lines with \n\r, while Label1 shows the same lines separated by
    // \n alone.
    EXPECT_EQ(SkyMapFrm->ZodiacCaption(), QStringLiteral("Сидерический\n\rЭклиптикальная\n\rГеоцентрическая\n\rRegiomontanus\n\r"
                                                         "Айанамса Раман"));
    EXPECT_EQ(SkyMapFrm->Label1->text(),
              QStringLiteral("Сидерический\nЭклиптикальная\nГеоцентрическая\nRegiomontanus\nАйанамса Раман"));
    WriteIniValue(QStringLiteral("Зодиак"), QStringLiteral("Индекс"), QStringLiteral("0"));
    QStringList natal = ChartDataFile::defaultNatalLines(QDate(1990, 1, 1));
    natal[16] = "12";
    TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    window->Action("ToolButton2")->trigger();
    EXPECT_EQ(SkyMapFrm->Label1->text(),
              QStringLiteral("Тропический\nЭклиптикальная\nГеоцентрическая\n36 Gauquelin sectors"));
}

TEST_F(Shell, AboutBoxIsAFixedDialogFrameWithoutCaptionText)
{
    start();
    // Built directly rather than by the command, since only its frame and size are checked.
    TAboutFrm about(window.get());
    const Qt::WindowFlags flags = about.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    EXPECT_EQ(about.minimumSize(), QSize(251, 290));
    EXPECT_EQ(about.maximumSize(), QSize(251, 290));
    EXPECT_FALSE(about.windowTitle().isEmpty()) << "an empty title would show the program's name";
    EXPECT_TRUE(about.windowTitle().trimmed().isEmpty());
}

TEST_F(Shell, RestoredMainWindowKeepsItsFrameOnTheScreen)
{
    start();
    const QRect area = window->screen()->availableGeometry();
    // As the program starts it: the whole area for the window without its frame.
    window->setGeometry(area.adjusted(0, -20, 40, 0));
    // The geometry set above reaches 20 pixels above the area and 40 beyond its right edge;
    // maximising and then restoring must bring the frame back inside.
    window->showMaximized();
    QApplication::processEvents();
    window->showNormal();
    // Waits up to 100 rounds of 20 ms, two seconds in all, for the window system to place the
    // restored frame.
    for (int i = 0; i < 100 && !area.contains(window->frameGeometry()); ++i)
        QTest::qWait(20);
    EXPECT_TRUE(area.contains(window->frameGeometry())) << "frame top " << window->frameGeometry().y();
}

TEST_F(Shell, BadNatalFileAtStartLeavesTheEmptyWheelAndTheNatalCommandDrawsOnceMended)
{
    QStringList natal = ChartDataFile::defaultNatalLines(QDate(1977, 3, 5));
    natal[0] = "31";
    natal[1] = "2";
    TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    start();
    EXPECT_TRUE(OrbiscaApplication::lastError().contains(QStringLiteral("недопустимая дата")))
        << OrbiscaApplication::lastError().toStdString();
    ASSERT_NE(SkyMapFrm, nullptr);
    // An unreadable natal file at start still leaves a picture: the empty wheel frame, with no
    // date.
    EXPECT_TRUE(SkyMapFrm->Image1.HasPicture());
    EXPECT_GT(drawnPixels(SkyMapFrm), 1000) << "the wheel frame";
    EXPECT_TRUE(SkyMapFrm->Label85->text().isEmpty());
    EXPECT_FALSE(IsNatalMode);
    // A resize keeps the frame.
    window->resize(900, 700);
    QApplication::processEvents();
    EXPECT_GT(drawnPixels(SkyMapFrm), 1000);

    natal[0] = "5";
    natal[1] = "3";
    TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    window->Action("ToolButton2")->trigger();
    // The hour and minute lines were never set, so the mended chart is at noon.
    EXPECT_EQ(SkyMapFrm->Label85->text(), "05.03.1977 12:00:00");
    EXPECT_TRUE(IsNatalMode);
    EXPECT_EQ(PanelLineCopyList.Count(), 28);
}
