#include "Calc_sweRu.h"
#include "ChartData.h"
#include "CyclesCommon.h"
#include "DateEdit.h"
#include "MoonDay.h"
#include "PlanetHour.h"
#include "FourPillars.h"
#include "Messages.h"
#include "SystemClock.h"
#include "TestHome.h"
#include "TextFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A fixed "now" (1 January 2000, 12:00 in zone UTC+3) and a temporary user folder, also for the
// window's stored field values.
class FourPillarsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        SystemClock::setNowSource([] { return QDateTime(QDate(2000, 1, 1), QTime(9, 0), Qt::UTC); });
        SystemClock::setZoneSource([] { return QTimeZone(3 * 3600); });
        Messages::clearLastMessage();
    }
    void TearDown() override
    {
        SystemClock::setNowSource({});
        SystemClock::setZoneSource({});
    }
    // The natal file of a birth on 1 January 2000 at 09:00 UT, zone 3, Moscow.
    void writeNatal()
    {
        QStringList lines = ChartDataFile::defaultNatalLines(QDate(2000, 1, 1));
        lines[ChartDataFile::Hour] = QStringLiteral("9");
        lines[ChartDataFile::Minute] = QStringLiteral("0");
        TextFile::writeLines(ChartDataFile::userFilePath(ChartDataFile::NatalFileName), lines);
    }
    // The natal file of that birth at another place: degrees and minutes of longitude and
    // latitude as written, with the west and south flags.
    void writeNatalAt(const QString& lonDeg, int lonMin, bool west, const QString& latDeg, int latMin, bool south)
    {
        QStringList lines = ChartDataFile::defaultNatalLines(QDate(2000, 1, 1));
        lines[ChartDataFile::Hour] = QStringLiteral("9");
        lines[ChartDataFile::LonDeg] = lonDeg;
        lines[ChartDataFile::LonMin] = QString::number(lonMin);
        lines[ChartDataFile::LatDeg] = latDeg;
        lines[ChartDataFile::LatMin] = QString::number(latMin);
        lines[ChartDataFile::EastWest] = west ? "1" : "0";
        lines[ChartDataFile::NorthSouth] = south ? "1" : "0";
        TextFile::writeLines(ChartDataFile::userFilePath(ChartDataFile::NatalFileName), lines);
    }
    std::unique_ptr<TFourPillarsFrm> open()
    {
        auto w = std::make_unique<TFourPillarsFrm>();
        w->LonDeg->setValue(0);
        w->TimeZoneHours->setValue(3);
        w->show();
        return w;
    }
    QString text(TFourPillarsFrm& w, const char* name) { return w.Edit(QLatin1String(name))->text(); }

    TestHome home;
};

}  // namespace

TEST_F(FourPillarsWindow, OpeningComputesBothColumnsAndTheSeason)
{
    writeNatal();
    auto w = open();
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);
    EXPECT_EQ(w->TargetDate->date(), QDate(2000, 1, 1));
    EXPECT_EQ(w->HourP->value(), 12);
    // Local noon in zone 3 at longitude 0 is 09:00 solar: a Snake hour (9 to 11) of a Wu day.
    EXPECT_EQ(text(*w, "ds_"), QStringLiteral("+Земля [Wu]"));
    EXPECT_EQ(text(*w, "hb_"), QStringLiteral("Змея [Si]"));
    EXPECT_EQ(text(*w, "ys_"), QStringLiteral("-Земля [Ji]"));
    // The natal column: the same moment, read from the file in its own zone at its own place
    // (Moscow, 37°35' E): 11:30 solar, the Horse hour.
    EXPECT_EQ(text(*w, "hb_t"), QStringLiteral("Лошадь [Wu]"));
    EXPECT_EQ(text(*w, "lp1_"), text(*w, "lp1_t"));
    EXPECT_FALSE(w->Picture(QStringLiteral("Image4"))->pixmap().isNull());
    EXPECT_FALSE(w->Picture(QStringLiteral("Image16"))->pixmap().isNull());
    EXPECT_FALSE(w->Picture(QStringLiteral("Image34"))->pixmap().isNull());
    // 1 January lies in the first term after the December solstice.
    EXPECT_TRUE(w->Memo1->toPlainText().startsWith(QStringLiteral("ЗИМНЕЕ СОЛНЦЕСТОЯНИЕ")));
    EXPECT_TRUE(Messages::lastMessage().isEmpty());
}

TEST_F(FourPillarsWindow, WithoutNatalDataTheNatalColumnStaysBlank)
{
    auto w = open();
    EXPECT_TRUE(Messages::lastMessage().contains(QStringLiteral("zyq_radix_db.ini")));
    EXPECT_TRUE(text(*w, "ys_t").isEmpty());
    EXPECT_TRUE(w->Picture(QStringLiteral("Image16"))->pixmap().isNull());
    EXPECT_FALSE(text(*w, "ys_").isEmpty());
}

TEST_F(FourPillarsWindow, CalculateUsesTheFieldsOfTheWindow)
{
    writeNatal();
    auto w = open();
    // Longitude 90 east moves the entered moment's solar hour by 6 hours: 15:00, the Monkey
    // hour. The natal column keeps the birth place.
    w->LonDeg->setValue(90);
    EXPECT_EQ(text(*w, "hb_"), QStringLiteral("Змея [Si]"));  // nothing until "Вычислить"
    w->Button1->click();
    EXPECT_EQ(text(*w, "hb_"), QStringLiteral("Обезьяна [Shen]"));
    EXPECT_EQ(text(*w, "hb_t"), QStringLiteral("Лошадь [Wu]"));
    // The zone of the window moves the entered moment only; the natal moment keeps its zone.
    w->TimeZoneHours->setValue(0);
    w->Button1->click();
    EXPECT_EQ(text(*w, "hb_"), QStringLiteral("Петух [You]"));  // 18:00 solar
    EXPECT_EQ(text(*w, "hb_t"), QStringLiteral("Лошадь [Wu]"));
    // A new date recomputes at once, the season text too.
    w->TargetDate->setDate(QDate(2000, 7, 1));
    EXPECT_TRUE(w->Memo1->toPlainText().startsWith(QStringLiteral("ЛЕТНЕЕ СОЛНЦЕСТОЯНИЕ")));
    EXPECT_EQ(text(*w, "ys_"), QStringLiteral("+Металл [Geng]"));
}

TEST_F(FourPillarsWindow, PagesComputeWhenTurnedTo)
{
    writeNatal();
    auto w = open();
    w->PageControl1->setCurrentIndex(4);
    EXPECT_TRUE(w->Memo2->toPlainText().contains(QStringLiteral("Воскресение Господне ПАСХА     30.04.2000")));
    w->SetRgp1ItemIndex(2);
    w->Rgp1Click();
    EXPECT_TRUE(w->Memo2->toPlainText().contains(QStringLiteral("КАТОЛИЧЕСКАЯ ПАСХА   23.04.2000")));
    w->Memo2->clear();
    w->PageControl1->setCurrentIndex(3);
    w->PageControl1->setCurrentIndex(4);
    EXPECT_FALSE(w->Memo2->toPlainText().isEmpty());

    w->PageControl1->setCurrentIndex(5);
    EXPECT_TRUE(w->DayAngle.has_value());
    EXPECT_TRUE(w->YearAngle.has_value());
    EXPECT_TRUE(w->MoonAngle.has_value());
    EXPECT_FALSE(w->DialLabel(24)->text().isEmpty());  // the June solstice
    EXPECT_FALSE(w->DialLabel(41)->text().isEmpty());

    w->PageControl1->setCurrentIndex(6);
    const QStringList holidays = w->MemoHoliday->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(holidays.size(), 10);
    // 1 January 2000 lies in the Chinese year that began on 16 February 1999.
    EXPECT_TRUE(holidays[0].startsWith(QStringLiteral("16.02.1999  -  "))) << holidays[0].toStdString();
    // The note under the list is shown whole, on two lines where one is too narrow.
    EXPECT_TRUE(w->Label22->wordWrap() || w->Label22->sizeHint().width() <= w->Label22->width());
    EXPECT_TRUE(w->Gauge1->isHidden());
}

TEST_F(FourPillarsWindow, FieldsAreKeptBetweenOpenings)
{
    {
        auto w = open();
        w->LonDeg->setValue(-75);
        w->SetRGMWItemIndex(1);
        w->accept();
    }
    TFourPillarsFrm again;
    EXPECT_EQ(again.LonDeg->value(), -75);
    EXPECT_EQ(again.RGMWItemIndex(), 1);
    EXPECT_EQ(again.TimeZoneHours->value(), 3);
}

TEST_F(FourPillarsWindow, OpensWithTheSystemZoneUntilTheUserSetsOne)
{
    writeNatal();
    auto zoneOfAnOpening = [](const QByteArray& zone, int setHours = 99) {
        SystemClock::setZoneSource([zone] { return QTimeZone(zone); });
        TFourPillarsFrm w;
        w.show();
        const std::pair<int, int> shown{w.TimeZoneHours->value(), w.TimeZoneMin->value()};
        if (setHours != 99)
            w.TimeZoneHours->setValue(setHours);
        w.accept();
        return shown;
    };
    // Not the design value 4: the system zone of the moment by the zone rule, 3:30 west of
    // Greenwich in January as -4 hours and 30 minutes.
    EXPECT_EQ(zoneOfAnOpening("America/St_Johns"), std::make_pair(-4, 30));
    EXPECT_EQ(zoneOfAnOpening("Europe/Moscow"), std::make_pair(3, 0));
    EXPECT_EQ(zoneOfAnOpening("Asia/Kathmandu", 6), std::make_pair(5, 45));
    // A zone the user sets stays, whatever the system zone.
    EXPECT_EQ(zoneOfAnOpening("Europe/Moscow"), std::make_pair(6, 45));
    EXPECT_EQ(zoneOfAnOpening("America/St_Johns"), std::make_pair(6, 45));
}

TEST_F(FourPillarsWindow, TaoClockLabelsStandClearOfTheDialAndOfEachOther)
{
    writeNatal();
    auto w = open();
    w->PageControl1->setCurrentIndex(5);
    QWidget* page = w->PageControl1->currentWidget();
    auto check = [&](const char* size) {
        const QRect dial = w->RxGIFAnimator2->geometry();
        const QPointF centre = QRectF(dial).center();
        const double radius = dial.width() / 2.0;
        // How near a rectangle comes to the dial's centre.
        auto nearest = [&](const QRect& r) {
            const double dx = std::max({r.left() - centre.x(), 0.0, centre.x() - (r.right() + 1)});
            const double dy = std::max({r.top() - centre.y(), 0.0, centre.y() - (r.bottom() + 1)});
            return std::hypot(dx, dy);
        };
        QList<QLabel*> shown;
        for (int n = 23; n <= 51; ++n)
            if (QLabel* l = w->DialLabel(n); l && l->isVisibleTo(page))
                shown << l;
        ASSERT_EQ(shown.size(), 26) << size;  // 18 dates, 6 sector numbers, "E" and "W"
        for (QLabel* l : shown) {
            const std::string name = l->objectName().toStdString() + " at " + size;
            const int number = l->objectName().mid(5).toInt();
            EXPECT_TRUE(page->rect().contains(l->geometry())) << name;
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << name;
            if (number < 42 || number > 47) {  // all but the sector numbers stand off the dial
                EXPECT_GT(nearest(l->geometry()), radius) << name;
            }
            for (QLabel* other : shown) {
                if (other != l) {
                    EXPECT_FALSE(l->geometry().intersects(other->geometry())) << name << " and " << other->objectName().toStdString();
                }
            }
        }
    };
    check("the window's size");
    page->resize(page->minimumSize());
    check("the page's least size");
}

TEST_F(FourPillarsWindow, TheTaoClockTellsPolarDayAndNightAsTheCalendarsDo)
{
    writeNatalAt("33", 5, false, "68", 58, false);  // Murmansk
    const struct { QDate date; QString note; } cases[] = {
        {QDate(2000, 6, 21), Cycles::PolarDayText},
        {QDate(2000, 12, 21), Cycles::PolarNightText},
        {QDate(2000, 3, 21), QString()},
    };
    auto w = open();
    for (const auto& c : cases) {
        w->TargetDate->setDate(c.date);
        w->HourP->setValue(12);
        w->Button5Click();
        EXPECT_EQ(w->DayNote->text(), c.note) << c.date.toString().toStdString();
        EXPECT_EQ(w->DayAngle.has_value(), c.note.isEmpty());
        // The year and the lunation go on.
        EXPECT_TRUE(w->YearAngle.has_value());
    }
    // The note stands inside the page and clear of every date.
    w->PageControl1->setCurrentIndex(5);
    w->TargetDate->setDate(QDate(2000, 6, 21));
    w->Button5Click();
    QWidget* page = w->PageControl1->currentWidget();
    EXPECT_TRUE(page->rect().contains(w->DayNote->geometry()));
    EXPECT_GE(w->DayNote->heightForWidth(w->DayNote->width()), 0);
    EXPECT_LE(w->DayNote->heightForWidth(w->DayNote->width()), w->DayNote->height());
    for (int n = 23; n <= 41; ++n) {
        if (QLabel* l = w->DialLabel(n)) {
            EXPECT_FALSE(l->geometry().intersects(w->DayNote->geometry())) << n;
        }
    }
}

TEST_F(FourPillarsWindow, TheZoneCheckBoxFollowsTheSystemZoneUntilTheUserSetsOne)
{
    writeNatal();
    auto zone = [](TFourPillarsFrm& w) { return std::make_pair(w.TimeZoneHours->value(), w.TimeZoneMin->value()); };
    SystemClock::setZoneSource([] { return QTimeZone("Europe/Berlin"); });
    {
        TFourPillarsFrm w;
        w.show();
        EXPECT_TRUE(w.UseSysTimeZone->isVisibleTo(&w));
        EXPECT_TRUE(w.UseSysTimeZone->isChecked());
        EXPECT_EQ(zone(w), std::make_pair(1, 0));
        // A moment in summer, computed: the zone of that moment.
        w.TargetDate->setDate(QDate(2000, 7, 1));
        EXPECT_EQ(zone(w), std::make_pair(2, 0));
        w.TimeZoneHours->setValue(8);
        EXPECT_FALSE(w.UseSysTimeZone->isChecked());
        w.Button1Click();
        EXPECT_EQ(zone(w), std::make_pair(8, 0));
        w.accept();
    }
    {
        TFourPillarsFrm w;  // kept: unticked, the user's zone
        w.show();
        EXPECT_FALSE(w.UseSysTimeZone->isChecked());
        EXPECT_EQ(zone(w), std::make_pair(8, 0));
        SystemClock::setZoneSource([] { return QTimeZone("Asia/Kathmandu"); });
        w.UseSysTimeZone->setChecked(true);
        EXPECT_EQ(zone(w), std::make_pair(5, 45));
        w.accept();
    }
    SystemClock::setZoneSource([] { return QTimeZone("America/St_Johns"); });
    TFourPillarsFrm w;  // ticked, so the system zone of this opening
    w.show();
    EXPECT_TRUE(w.UseSysTimeZone->isChecked());
    EXPECT_EQ(zone(w), std::make_pair(-4, 30));
}

TEST_F(FourPillarsWindow, TheZoneTickComputesAgainInTheZoneTheFieldsShow)
{
    // The three windows of the zone box, each with what it shows computed in its zone.
    writeNatal();
    struct Window {
        const char* name;
        std::function<void()> open;
        std::function<QStringList()> shown;
        QCheckBox* tick;
        QSpinBox* hours;
        QPushButton* compute;
    };
    auto rows = [](QListWidget* list) {
        QStringList l;
        for (int i = 0; i < list->count(); ++i)
            l << list->item(i)->text();
        return l;
    };
    TPlanetHourFrm hours;
    TMoonDayFrm days;
    TFourPillarsFrm pillars;
    const Window windows[] = {
        {"planetary hours", [&] { hours.FormShow(); }, [&] { return rows(hours.Phour); }, hours.UseSysTimeZone,
         hours.TimeZoneHours, hours.Button1},
        {"lunar days", [&] { days.FormShow(); }, [&] { return rows(days.Pmoon); }, days.UseSysTimeZone,
         days.TimeZoneHours, days.Button1},
        {"Four Pillars", [&] { pillars.show(); },
         [&] {
             QStringList l;
             for (const char* e : {"hs_", "hb_", "ds_", "db_", "hs_t", "hb_t"})
                 l << pillars.Edit(QLatin1String(e))->text();
             return l;
         },
         pillars.UseSysTimeZone, pillars.TimeZoneHours, pillars.Button1},
    };
    for (const Window& w : windows) {
        w.open();
        ASSERT_TRUE(w.tick->isChecked()) << w.name;
        EXPECT_EQ(w.hours->value(), 3) << w.name;
        const QStringList system = w.shown();
        // A zone of the user's, computed.
        w.hours->setValue(0);
        w.compute->click();
        EXPECT_NE(w.shown(), system) << w.name;
        // The tick brings the fields back to the system zone, and what is shown with them.
        w.tick->click();
        EXPECT_TRUE(w.tick->isChecked()) << w.name;
        EXPECT_EQ(w.hours->value(), 3) << w.name;
        EXPECT_EQ(w.shown(), system) << w.name;
    }
    EXPECT_TRUE(Messages::lastMessage().isEmpty()) << Messages::lastMessage().toStdString();
}

namespace {
// The chart-state globals that the natal data file fills.
std::vector<double> chartState()
{
    return {double(ChartDay),    double(ChartMonth),  double(ChartYear),  double(ChartHour),       double(ChartMinute),
            double(ChartSecond), double(ChartLonDeg), double(ChartLonMin), double(ChartLonSec),    double(ChartLatDeg),
            double(ChartLatMin), double(ChartLatSec), ZoneHours,           double(TimeScaleIndex), double(LonDir),
            double(LatDir),      double(HouseSystemIndex), double(ChartLine18)};
}
}  // namespace

TEST_F(FourPillarsWindow, TheWindowsLeaveOneChartStateInEitherOrder)
{
    // Santiago de Chile, west of Greenwich and south of the equator, by the sign and by the flag.
    const struct { const char* lon; bool west; const char* lat; bool south; } files[] = {
        {"70", true, "33", true}, {"-70", false, "-33", false}};
    for (const auto& f : files) {
        writeNatalAt(f.lon, 40, f.west, f.lat, 27, f.south);
        struct Run {
            std::vector<double> state;
            QString sunrise, taoRise;
        };
        auto run = [&](bool pillarsFirst) {
            Run r;
            auto pillars = [&] {
                auto w = open();
                w->Button5Click();
                r.taoRise = w->DialLabel(26)->text();
                w->accept();
            };
            auto hours = [&] {
                TPlanetHourFrm h;
                h.FormShow();
                r.sunrise = h.Phour->item(0)->text();
            };
            if (pillarsFirst) {
                pillars();
                hours();
            } else {
                hours();
                pillars();
            }
            r.state = chartState();
            return r;
        };
        const Run a = run(true), b = run(false);
        const std::string name = std::string(f.lon) + (f.west ? " west flag" : " signed");
        EXPECT_EQ(a.state, b.state) << name;
        EXPECT_EQ(ChartLonDeg, -70) << name;
        EXPECT_EQ(ChartLatDeg, -33) << name;
        EXPECT_EQ(LonDir, 1) << name;
        EXPECT_EQ(LatDir, 1) << name;
        EXPECT_EQ(a.sunrise, b.sunrise) << name;
        EXPECT_EQ(a.taoRise, b.taoRise) << name;
        // Santiago's sunrise on 1 January comes at about 09:40 universal time, the sunrise
        // component's zone in the tests (east of Greenwich it would come before 01:00).
        EXPECT_TRUE(a.taoRise.startsWith("01.01.2000 09:")) << a.taoRise.toStdString();
    }
}

TEST_F(FourPillarsWindow, EveryCaptionOfTheTopPanelIsShownWhole)
{
    auto w = open();
    for (QWidget* c : {static_cast<QWidget*>(w->UseSysTimeZone), static_cast<QWidget*>(w->RGMW)}) {
        const std::string name = c->objectName().toStdString();
        EXPECT_GE(c->width(), c->sizeHint().width()) << name;
        // Inside its box, clear of the box's frame, and the box inside the window.
        EXPECT_TRUE(c->parentWidget()->contentsRect().contains(c->geometry())) << name;
        EXPECT_TRUE(w->rect().contains(QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size()))) << name;
    }
}

// The Easter, Tao clock and Taoist pages, while shown, follow a new date and «Вычислить» with
// the values of the window, exactly as turning to them would.
TEST_F(FourPillarsWindow, ThePageShownFollowsTheDateAndCalculate)
{
    writeNatal();
    auto w = open();
    // What a page shows: its list, or the Tao clock's eighteen dates, hands and picture.
    auto shown = [&w](int page) {
        if (page == 4)
            return QStringList{w->Memo2->toPlainText()};
        if (page == 6)
            return QStringList{w->MemoHoliday->toPlainText()};
        QStringList dial;
        for (int n = 23; n <= 41; ++n)
            if (QLabel* l = w->DialLabel(n))
                dial << l->text();
        for (const std::optional<int>& a : {w->DayAngle, w->YearAngle, w->MoonAngle})
            dial << (a ? QString::number(*a) : QStringLiteral("-"));
        const QImage& hands = w->Image66Picture();
        dial << QString::number(qHashBits(hands.constBits(), std::size_t(hands.sizeInBytes())));
        return dial;
    };
    // What turning away and back gives for the values now in the window.
    auto turnedTo = [&](int page) {
        w->PageControl1->setCurrentIndex(0);
        w->PageControl1->setCurrentIndex(page);
        return shown(page);
    };
    for (const int page : {4, 5, 6}) {
        SCOPED_TRACE(page);
        w->TargetDate->setDate(QDate(2000, 1, 1));
        w->HourP->setValue(12);
        w->TimeZoneHours->setValue(3);
        const QStringList before = turnedTo(page);
        ASSERT_FALSE(before.join(QString()).isEmpty());

        w->TargetDate->setDate(QDate(2001, 7, 15));  // another year, another Chinese year
        const QStringList afterDate = shown(page);
        EXPECT_NE(afterDate, before) << "the page keeps the old date";
        EXPECT_EQ(afterDate, turnedTo(page));

        // Fields that start nothing by themselves, then «Вычислить».
        w->HourP->setValue(3);
        w->TimeZoneHours->setValue(10);
        w->TargetDate->setDate(QDate(2001, 7, 15));  // the same date: no change
        const QStringList beforeCalculate = shown(page);
        w->Button1->click();
        const QStringList afterCalculate = shown(page);
        EXPECT_EQ(afterCalculate, turnedTo(page));
        if (page == 5) {
            EXPECT_NE(afterCalculate, beforeCalculate) << "the day hand keeps the old hour";
        }
    }
}

// A date typed that does not exist leaves on screen nothing that the date before gave: the
// target column with its luck pillars, its pictures and stars, the solar term and the pages of
// the date, whichever is shown; the natal column stays. A date computes all of it again.
TEST_F(FourPillarsWindow, NothingOfTheDateBeforeStandsUnderADateThatDoesNotExist)
{
    writeNatal();
    auto w = open();
    // Everything the date gives; the natal column apart.
    auto ofTheDate = [&w] {
        QStringList texts;
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (e->objectName().endsWith(QLatin1Char('_')) && !e->text().isEmpty())
                texts << e->objectName();
        // The target pictures and stars (the natal ones are Image9 to 24, 31 and 35 to 37).
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 25, 26, 27, 28, 29, 30, 32, 33, 34, 38, 39, 40})
            if (!w->Picture(QStringLiteral("Image%1").arg(n))->pixmap().isNull())
                texts << QStringLiteral("Image%1").arg(n);
        for (QPlainTextEdit* m : {w->Memo1, w->Memo2, w->MemoHoliday})
            if (!m->toPlainText().isEmpty())
                texts << m->objectName();
        for (int n = 23; n <= 41; ++n)
            if (QLabel* l = w->DialLabel(n); l && !l->text().isEmpty())
                texts << l->objectName();
        if (!w->Image66->pixmap().isNull() || w->DayAngle || w->YearAngle || w->MoonAngle)
            texts << QStringLiteral("hands");
        return texts;
    };
    const QString natal = text(*w, "hb_t");
    ASSERT_FALSE(natal.isEmpty());
    for (const int page : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(page);
        w->PageControl1->setCurrentIndex(page);
        w->TargetDate->setDate(QDate(2000, 1, 1).addDays(page));
        ASSERT_FALSE(ofTheDate().isEmpty());
        w->Button1->setFocus();
        w->TargetDate->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->TargetDate, Qt::Key_A, Qt::ControlModifier);
        const int told = Messages::messageCount();
        QTest::keyClicks(w->TargetDate, "31022026");
        QApplication::processEvents();
        ASSERT_TRUE(w->TargetDate->IsWrong());
        EXPECT_EQ(Messages::messageCount(), told) << "told when the field is left, not while typing";
        EXPECT_EQ(ofTheDate().join(QLatin1Char(' ')).toStdString(), "") << "shown under 31.02.2026";
        EXPECT_EQ(text(*w, "hb_t"), natal);
        // The page shown is computed again with the rest.
        w->Button1->setFocus();
        w->TargetDate->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->TargetDate, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->TargetDate, "01.07.2000");
        QApplication::processEvents();
        EXPECT_FALSE(text(*w, "ys_").isEmpty());
        EXPECT_FALSE(text(*w, "lps1_").isEmpty());
        EXPECT_TRUE(w->Memo1->toPlainText().startsWith(QStringLiteral("ЛЕТНЕЕ СОЛНЦЕСТОЯНИЕ")));
        if (page == 4) {
            EXPECT_FALSE(w->Memo2->toPlainText().isEmpty());
        } else if (page == 5) {
            EXPECT_FALSE(w->DialLabel(23)->text().isEmpty());
        } else if (page == 6) {
            EXPECT_FALSE(w->MemoHoliday->toPlainText().isEmpty());
        }
    }
}

namespace {

// A date that does not exist, told as the field is left, is not told again as the pages are
// turned (a page turned to under it stays empty).
TEST_F(FourPillarsWindow, TurningThePagesUnderADateToldTellsItNoMore)
{
    writeNatal();
    auto w = open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->Button1->setFocus();
    w->TargetDate->setFocus(Qt::TabFocusReason);
    const int before = Messages::messageCount();
    QTest::keyClicks(w->TargetDate, "31022026");
    w->Button1->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(Messages::messageCount() - before, 1);
    for (const int page : {1, 2, 3, 4, 5, 6, 0, 4}) {
        w->PageControl1->setCurrentIndex(page);
        QApplication::processEvents();
    }
    EXPECT_EQ(Messages::messageCount() - before, 1) << Messages::lastMessage().toStdString();
    EXPECT_TRUE(w->Memo2->toPlainText().isEmpty()) << "no Easter of another date";
}

}  // namespace
