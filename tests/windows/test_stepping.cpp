#include "Calc_sweRu.h"
#include "ChartList.h"
#include "ChartData.h"
#include "DateValue.h"
#include "Messages.h"
#include "NumberEdit.h"
#include "ShellFixture.h"
#include "SkyMap.h"
#include "SkyMapStepCalc.h"
#include "SkyMapStepping.h"
#include "StrList.h"
#include "TextFile.h"
#include "kart.h"

#include <QFileInfo>
#include <QLabel>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

using DateValue::encodeDateTime;
using namespace SkyMapStep;

using Stepping = StartedProgram;

namespace {
TSkyMapStepping& steps() { return *SkyMapFrm->Stepping; }
}  // namespace

TEST_F(Stepping, TransitTabStepsMonthsClampedAndDrawsTwoRings)
{
    TransitStepDate = encodeDateTime(2027, 1, 31, 10, 0, 0);
    TSkyMapStepping::SetUnit(steps().RadioGroup1, Months);
    steps().RxCalcEdit1->setValue(1);
    steps().SpeedButton1->click();
    EXPECT_EQ(SkyMapFrm->Label85->text(), "28.02.2027 10:00:00");
    steps().SpeedButton1->click();
    EXPECT_EQ(SkyMapFrm->Label85->text(), "28.03.2027 10:00:00");
    EXPECT_TRUE(IsStepMode);
    EXPECT_EQ(ChartMonth, 3);
    EXPECT_TRUE(QFileInfo::exists(home->file("TL")));
    EXPECT_EQ(TransitResultList.Lines(), TextFile::readLines(home->file("TL")));
    EXPECT_EQ(StepTransitList.GetItem(1), "3");
    EXPECT_GT(TransitResultList.Count(), 10);
    // The transit file keeps its lines; only the list in memory has the stepping date.
    EXPECT_EQ(TextFile::readLines(home->file("zyq_transit_db.ini")).mid(0, 3), QStringList({"16", "12", "2026"}));
    steps().SpeedButton2->click();
    EXPECT_EQ(SkyMapFrm->Label85->text(), "28.02.2027 10:00:00");
}

TEST_F(Stepping, NatalAndHoraryTabsStepFromTheirCharts)
{
    QStringList natal = ChartDataFile::defaultNatalLines(QDate(1977, 3, 5));
    natal[3] = "7";
    natal[4] = "15";
    TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    // A horary chart drawn now: its tab steps from its moment.
    window->Action("ToolButton5")->trigger();
    TSkyMapStepping::SetUnit(steps().RadioGroup4, Hours);
    steps().RxCalcEdit6->setValue(2);
    steps().SpeedButton12->click();
    EXPECT_EQ(SkyMapFrm->Label85->text(), "16.12.2026 11:41:00");

    // The natal tab steps from the birth of the natal file; minute amounts below 5 become 5.
    NatalStepDate = encodeDateTime(1977, 3, 5, 7, 15, 0);
    TSkyMapStepping::SetUnit(steps().RadioGroup3, Minutes);
    steps().RxCalcEdit5->setValue(2);
    steps().SpeedButton10->click();
    EXPECT_EQ(steps().RxCalcEdit5->value(), 5);
    EXPECT_EQ(SkyMapFrm->Label85->text(), "05.03.1977 07:20:00");
    EXPECT_EQ(StepChartList.GetItem(4), "20");
    EXPECT_EQ(RadixResultList.Lines(), TextFile::readLines(home->file("RL")));
    EXPECT_GT(PanelLineCopyList.Count(), 12) << "the side panel lists the stepped chart";

    // A resize draws the chart of the tab used last again, at the same moment.
    window->resize(900, 700);
    QApplication::processEvents();
    EXPECT_EQ(SkyMapFrm->Label85->text(), "05.03.1977 07:20:00");
    EXPECT_EQ(NatalStepDate, encodeDateTime(1977, 3, 5, 7, 20, 0));
}

// A birth in 6500 lies past the ephemeris files: the natal command tells it once, and
// stepping the chart, which shows the same, does not tell it again.
TEST_F(Stepping, ADateOutsideTheEphemerisIsToldOncePerCommandNotAtEachStep)
{
    QStringList natal = ChartDataFile::defaultNatalLines(QDate(6500, 3, 5));
    TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    Messages::clearLastMessage();
    window->Action("ToolButton2")->trigger();
    EXPECT_EQ(Messages::lastMessage(),
              QStringLiteral("Файлы эфемерид охватывают годы с 5401 г. до н. э. по 5399 г., дата карты лежит вне их: "
                             "на карте только дома и Лилит"));
    Messages::clearLastMessage();
    NatalStepDate = encodeDateTime(6500, 3, 5, 12, 0, 0);
    TSkyMapStepping::SetUnit(steps().RadioGroup3, Minutes);
    for (int i = 0; i < 3; ++i)
        steps().SpeedButton10->click();
    EXPECT_EQ(SkyMapFrm->Label85->text(), "05.03.6500 12:15:00");
    EXPECT_TRUE(Messages::lastMessage().isEmpty()) << Messages::lastMessage().toStdString();

    // Back inside the files and out again: a new command tells it again.
    TextFile::writeLines(home->file("zyq_radix_db.ini"), ChartDataFile::defaultNatalLines(QDate(1990, 3, 5)));
    window->Action("ToolButton2")->trigger();
    EXPECT_TRUE(Messages::lastMessage().isEmpty()) << Messages::lastMessage().toStdString();
    TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    window->Action("ToolButton2")->trigger();
    EXPECT_TRUE(Messages::lastMessage().startsWith(QStringLiteral("Файлы эфемерид охватывают годы")));
}

TEST_F(Stepping, ProfectionsAndDirectionsDrawTheSecondRing)
{
    const double natal = encodeDateTime(2026, 12, 16, 12, 0, 0);  // the default natal file
    ASSERT_DOUBLE_EQ(SkyMapFrm->myDate, natal);
    SkyMapFrm->Now_Direct = natal + DateValue::encodeDate(1925, 3, 3);
    TSkyMapStepping::SetUnit(steps().RadioGroup2, 0);
    steps().RxCalcEdit2->setValue(0);
    steps().SpeedButton4->click();
    EXPECT_TRUE(IsProfectionMode);
    EXPECT_EQ(steps().Label8->text(), QStringLiteral("35,2464"));
    EXPECT_EQ(TransitResultList.Lines(), TextFile::readLines(home->file("TL")));
    EXPECT_GT(TransitResultList.Count(), 10);

    // Secondary directions at age 40, forward by 1: the chart of birth + 41 days, label 42.
    SkyMapFrm->myDate = encodeDateTime(1986, 6, 1, 12, 0, 0);
    QStringList lines = TextFile::readLines(home->file("zyq_radix_db.ini"));
    lines[0] = "1";
    lines[1] = "6";
    lines[2] = "1986";
    TextFile::writeLines(home->file("zyq_radix_db.ini"), lines);
    SkyMapFrm->Date1TwoDirect = SkyMapFrm->myDate + 40;
    steps().RxCalcEdit3->setValue(1);
    steps().SpeedButton6->click();
    EXPECT_TRUE(IsSecondaryDirMode);
    EXPECT_EQ(SkyMapFrm->Label85->text(), QStringLiteral("12.07.1986 12:00:00   42   "));
    EXPECT_EQ(DirectionDataList.GetItem(0), "12");
    EXPECT_EQ(DirectionDataList.GetItem(1), "7");
    EXPECT_EQ(ChartYear, 1986) << "the globals are left at the natal moment";
    EXPECT_EQ(ChartMonth, 6);

    // Primary directions: the label names the birth, the arc and the day the offset reaches.
    SkyMapFrm->SumGradusDirect = 0;
    steps().RxCalcEdit4->setValue(10);
    steps().SpeedButton8->click();
    EXPECT_TRUE(IsPrimaryDirMode);
    const double arc = PrimaryArc(SkyMapFrm->myDate, DateValue::fromQDateTime(SystemClock::nowUtc()), 10);
    EXPECT_EQ(SkyMapFrm->Label85->text(),
              QStringLiteral("01.06.1986   ") + ArcText(arc) + QStringLiteral("   26.12.2026"));
    EXPECT_EQ(SkyMapFrm->SumGradusDirect, 10);
}

// The arc after «Градус=» belongs to the profection chart: another chart command clears it,
// and a resize of that chart does not bring it back.
TEST_F(Stepping, TheProfectionArcGoesWhenAnotherChartCommandDraws)
{
    EXPECT_EQ(steps().Label8->text(), "##########") << "before the first profection, also after the start's natal chart";
    const double natal = SkyMapFrm->myDate;
    for (const char* command : {"ToolButton2", "ToolButton5", "ToolButton23"}) {
        SCOPED_TRACE(command);
        SkyMapFrm->Now_Direct = natal + DateValue::encodeDate(1925, 3, 3);
        steps().RxCalcEdit2->setValue(0);
        steps().SpeedButton4->click();
        ASSERT_EQ(steps().Label8->text(), QStringLiteral("35,2464"));
        window->Action(QLatin1String(command))->trigger();
        EXPECT_TRUE(IsNatalMode);
        EXPECT_EQ(steps().Label8->text(), QString());
        window->resize(window->width() - 20, window->height());
        QApplication::processEvents();
        EXPECT_EQ(steps().Label8->text(), QString());
    }
}

TEST_F(Stepping, PrimaryDirectionsKeepToTheYearsOfTheOtherTabs)
{
    // Age date 9 January 1900: the profection arc 0,7392, whose rounded value is no
    // four-decimal binary number.
    SkyMapFrm->Now_Direct = SkyMapFrm->myDate + DateValue::encodeDate(1900, 1, 9);
    TSkyMapStepping::SetUnit(steps().RadioGroup2, 0);
    steps().RxCalcEdit2->setValue(0);
    steps().SpeedButton4->click();
    EXPECT_EQ(steps().Label8->text(), QStringLiteral("0,7392"));

    SkyMapFrm->SumGradusDirect = 0;
    steps().RxCalcEdit4->setValue(10);
    steps().SpeedButton8->click();
    const QString label = SkyMapFrm->Label85->text();
    const QImage drawn = SkyMapFrm->Image1.image();
    steps().RxCalcEdit4->setValue(999999999);
    for (QToolButton* button : {steps().SpeedButton8, steps().SpeedButton7}) {
        Messages::clearLastMessage();
        button->click();
        EXPECT_EQ(Messages::lastMessage(), QStringLiteral("Шаг выводит дату за пределы 1..9999 годов"))
            << button->objectName().toStdString();
        EXPECT_EQ(SkyMapFrm->SumGradusDirect, 10) << "the offset stays";
        EXPECT_EQ(SkyMapFrm->Label85->text(), label);
        EXPECT_EQ(SkyMapFrm->Image1.image(), drawn) << "nothing is drawn";
    }
    // Up to the last day of 9999 the step is taken.
    const double now = DateValue::fromQDateTime(SystemClock::nowUtc());
    steps().RxCalcEdit4->setValue(int(DateValue::encodeDate(9999, 12, 31) - std::floor(now)) - 10);
    Messages::clearLastMessage();
    steps().SpeedButton8->click();
    EXPECT_TRUE(Messages::lastMessage().isEmpty()) << Messages::lastMessage().toStdString();
    EXPECT_TRUE(SkyMapFrm->Label85->text().endsWith(QStringLiteral("31.12.9999"))) << SkyMapFrm->Label85->text().toStdString();
}

TEST_F(Stepping, AllFiveTabsReadInFullInThePanel)
{
    QTabWidget* tabs = SkyMapFrm->PageControl1;
    QTabBar* bar = tabs->tabBar();
    ASSERT_EQ(bar->count(), 5);
    EXPECT_GE(SkyMapFrm->Panel5->width(), 287);
    for (int i = 0; i < bar->count(); ++i) {
        const QRect r = bar->tabRect(i);
        EXPECT_GE(r.width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i))) << bar->tabText(i).toStdString();
        EXPECT_LE(bar->mapTo(SkyMapFrm->Panel5, r.topRight()).x(), SkyMapFrm->Panel5->width())
            << bar->tabText(i).toStdString();
    }
    EXPECT_FALSE(bar->usesScrollButtons());
}

TEST_F(Stepping, AFreshUserFolderStepsTheHoraryTabFromThePresentMoment)
{
    // No horary chart has been drawn in this folder; the window opens on the horary tab.
    ASSERT_FALSE(QFileInfo::exists(home->file("zyq_horar_db.ini")));
    EXPECT_EQ(SkyMapFrm->PageControl1->tabText(SkyMapFrm->PageControl1->currentIndex()), QStringLiteral("Хорар"));
    QStringList natal = TextFile::readLines(home->file("zyq_radix_db.ini"));
    natal[5] = "40";  // a natal second the horary chart does not take
    TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    // The present moment of the click, not of the window's start.
    SystemClock::setNowSource([] { return QDateTime(QDate(2026, 12, 16), QTime(10, 0, 27), Qt::UTC); });
    Messages::clearLastMessage();
    steps().SpeedButton12->click();
    EXPECT_TRUE(Messages::lastMessage().isEmpty()) << Messages::lastMessage().toStdString();
    EXPECT_TRUE(IsStepMode);
    EXPECT_EQ(SkyMapFrm->Label85->text(), "16.12.2026 10:05:00");
    // The horary data file as the horary command writes it: the natal place, the present minute.
    const QStringList horary = TextFile::readLines(home->file("zyq_horar_db.ini"));
    ASSERT_EQ(horary.size(), natal.size());
    EXPECT_EQ(horary.mid(0, 6), QStringList({"16", "12", "2026", "10", "0", "0"}));
    EXPECT_EQ(horary.mid(6), natal.mid(6));
    EXPECT_EQ(StepChartList.Lines().mid(6), natal.mid(6));
    EXPECT_GT(PanelLineCopyList.Count(), 12) << "the side panel lists the horary chart";
    steps().SpeedButton12->click();
    EXPECT_EQ(SkyMapFrm->Label85->text(), "16.12.2026 10:10:00") << "then it steps on from there";
}

TEST_F(Stepping, SidePanelListsTheDirectedRingAfterProfectionsAndPrimaryDirections)
{
    steps().SpeedButton1->click();  // a transit step: its ring is in the panel
    const QStringList transitPanel = PanelLineCopyList.Lines();
    ASSERT_GT(transitPanel.size(), 10);

    // The natal Sun, and where each directed ring puts it.
    const auto sunOf = [](const QStringList& lines) {
        for (const QString& line : lines)
            if (line.startsWith("0 - "))
                return line.section('|', 1).trimmed().toDouble();
        return -1.0;
    };
    const double natalSun = ChartEngine::DegMinToDeg(sunOf(RadixPlanetList.Lines()));
    const auto expectDirected = [&](double arc, const char* what) {
        EXPECT_NE(PanelLineCopyList.Lines(), transitPanel) << what;
        EXPECT_EQ(PanelLineCopyList.Count(), TransitResultList.Count()) << what << ": bodies and shown cusps";
        const double want = std::fmod(natalSun + arc + 360.0, 360.0);
        EXPECT_NEAR(ChartEngine::DegMinToDeg(sunOf(PanelLineCopyList.Lines())), want, 0.02) << what;
        EXPECT_EQ(PanelLineCopyList.Lines().join('\n').toStdString(),
                  TurnedChartLines(TransitResultList.Lines(), arc).join('\n').toStdString())
            << what;
    };

    SkyMapFrm->Now_Direct = SkyMapFrm->myDate + DateValue::encodeDate(1925, 3, 3);
    TSkyMapStepping::SetUnit(steps().RadioGroup2, 0);
    steps().RxCalcEdit2->setValue(0);
    steps().SpeedButton4->click();
    ASSERT_EQ(steps().Label8->text(), QStringLiteral("35,2464"));
    expectDirected(ProfectionArc(SkyMapFrm->Now_Direct, SkyMapFrm->myDate), "profections");

    steps().SpeedButton1->click();
    SkyMapFrm->SumGradusDirect = 0;
    steps().RxCalcEdit4->setValue(4000);
    steps().SpeedButton8->click();
    expectDirected(PrimaryArc(SkyMapFrm->myDate, DateValue::fromQDateTime(SystemClock::nowUtc()), 4000),
                   "primary directions");
}

TEST_F(Stepping, ABadLineIsReportedWithTheNameOfItsFile)
{
    // The stepped lists are copies of the data file: the message still names it.
    const QString transit = home->file("zyq_transit_db.ini");
    QStringList lines = TextFile::readLines(transit);
    lines[ChartDataFile::ZoneHoursLine] = "x";
    TextFile::writeLines(transit, lines);
    Messages::clearLastMessage();
    steps().SpeedButton1->click();
    EXPECT_TRUE(Messages::lastMessage().startsWith("zyq_transit_db.ini, строка 13: «x»"))
        << Messages::lastMessage().toStdString();
}

TEST_F(Stepping, WheelDirectionChoosesTheUnitAndAnOtherValueDrawsTheDefault)
{
    TSkyMapStepping::SetUnit(steps().RadioGroup1, Hours);
    steps().RxCalcEdit1->setValue(1);
    WriteIniValue(QStringLiteral("Зодиак"), QStringLiteral("Направление"), "0");
    steps().SpeedButton1->click();
    const QImage clockwise = SkyMapFrm->Image1.image();
    WriteIniValue(QStringLiteral("Зодиак"), QStringLiteral("Направление"), "1");
    steps().SpeedButton2->click();
    steps().SpeedButton1->click();
    EXPECT_NE(SkyMapFrm->Image1.image(), clockwise) << "the counter-clockwise wheel";
    const QImage drawn = SkyMapFrm->Image1.image();
    WriteIniValue(QStringLiteral("Зодиак"), QStringLiteral("Направление"), "7");
    const QString label = SkyMapFrm->Label85->text();
    steps().SpeedButton1->click();
    EXPECT_NE(SkyMapFrm->Image1.image(), drawn) << "drawn counter-clockwise at the next moment";
    EXPECT_NE(SkyMapFrm->Label85->text(), label) << "the moment moves";
    EXPECT_EQ(WheelDirection, 1);
}

// A step amount that is no whole number stays as typed, marked, and is told when a step is
// asked for, which steps nothing; it is never taken as another number ("1,5" as 15).
TEST_F(Stepping, AStepAmountThatIsNoWholeNumberIsToldAndStepsNothing)
{
    TransitStepDate = encodeDateTime(2027, 1, 31, 10, 0, 0);
    TSkyMapStepping::SetUnit(steps().RadioGroup1, Hours);
    TWholeNumberEdit* amount = steps().RxCalcEdit1;
    for (const char* typed : {"1,5", "1.5", "", "1 5"}) {
        SCOPED_TRACE(typed);
        amount->setFocus();
        amount->selectAll();
        QTest::keyClick(amount, Qt::Key_Delete);
        QTest::keyClicks(amount, QString::fromLatin1(typed));
        EXPECT_EQ(amount->text().toStdString(), typed);
        EXPECT_TRUE(amount->IsWrong());
        const QString label = SkyMapFrm->Label85->text();
        Messages::clearLastMessage();
        steps().SpeedButton1->click();
        QApplication::processEvents();
        EXPECT_EQ(Messages::lastMessage(),
                  QStringLiteral("Шаг: «%1» не является целым числом").arg(QString::fromLatin1(typed).trimmed()));
        EXPECT_EQ(SkyMapFrm->Label85->text(), label) << "nothing stepped";
        EXPECT_EQ(TransitStepDate, encodeDateTime(2027, 1, 31, 10, 0, 0));
    }
    amount->selectAll();
    QTest::keyClicks(amount, "15");
    steps().SpeedButton1->click();
    EXPECT_EQ(SkyMapFrm->Label85->text(), "01.02.2027 01:00:00");
}
