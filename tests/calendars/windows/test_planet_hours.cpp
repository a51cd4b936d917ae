#include "CyclesFixture.h"
#include "DateEdit.h"
#include "DateValue.h"
#include "PlanetHour.h"
#include "PlanetHourCalc.h"

#include <QCheckBox>

#include <QListWidget>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QLabel>

TEST_F(CyclesTest, PlanetHourWindowTellsPolarDayAndNight)
{
    writeNatal(33, 5, false, 68, 58, false);  // Murmansk
    setClock(QDateTime(QDate(2026, 6, 21), QTime(9, 0), Qt::UTC), "Europe/Moscow");
    TPlanetHourFrm w;
    w.FormShow();
    auto rows = [&w] {
        QStringList l;
        for (int i = 0; i < w.Phour->count(); ++i)
            l << w.Phour->item(i)->text();
        return l;
    };
    EXPECT_TRUE(rows().contains(Cycles::PolarDayText)) << rows().join('|').toStdString();
    EXPECT_TRUE(w.pdescr->toPlainText().isEmpty());
    w.TargetDate->setDate(QDate(2026, 12, 21));
    EXPECT_TRUE(rows().contains(Cycles::PolarNightText)) << rows().join('|').toStdString();
    EXPECT_EQ(w.MarkedRow(), -1);
}

TEST_F(CyclesTest, PlanetHourWindowOpensOnYesterdayBeforeSunrise)
{
    // 06:00 Moscow time on 16 December 2026 (Wednesday), before the sunrise at 08:54.
    setClock(QDateTime(QDate(2026, 12, 16), QTime(3, 0), Qt::UTC), "Europe/Moscow");
    TPlanetHourFrm w;
    w.FormShow();
    EXPECT_EQ(w.TargetDate->date(), QDate(2026, 12, 15));
    const int hour = w.LastDay().current;
    EXPECT_GE(hour, 13);
    EXPECT_EQ(w.MarkedRow(), PlanetHours::HourRowIndex(hour));
    EXPECT_TRUE(w.pdescr->toPlainText().startsWith(PlanetHours::HourHeading(hour, w.LastDay().currentRuler)));
    // The day page is that of the calendar day: Wednesday, section 4.
    EXPECT_TRUE(w.pDescrDay->toPlainText().startsWith("Среда")) << w.pDescrDay->toPlainText().toStdString();
    EXPECT_EQ(w.Label1->text(), "Планета-управитель года Меркурий");

    // Today chosen by hand before sunrise: nothing marked, both pages empty.
    w.TargetDate->setDate(QDate(2026, 12, 16));
    EXPECT_EQ(w.MarkedRow(), -1);
    EXPECT_TRUE(w.pdescr->toPlainText().isEmpty());
    EXPECT_TRUE(w.pDescrDay->toPlainText().isEmpty());
}

TEST_F(CyclesTest, PlanetHourWindowMarksThePresentClockTimeOnAnotherDate)
{
    // Moscow; the present on 17 December 2026 (Thursday) at three times of the day.
    struct Case {
        const char* what;
        QTime utc;
        QDate target;
        QDateTime moment;  // Moscow time
        const char* weekday;
    };
    const Case cases[] = {
        {"after its sunrise", QTime(9, 0), QDate(2026, 12, 16), QDateTime(QDate(2026, 12, 16), QTime(12, 0)), "Среда"},
        {"in its evening", QTime(17, 0), QDate(2026, 12, 16), QDateTime(QDate(2026, 12, 16), QTime(20, 0)), "Среда"},
        {"before its sunrise: its night after midnight", QTime(3, 0), QDate(2026, 12, 14),
         QDateTime(QDate(2026, 12, 15), QTime(6, 0)), "Вторник"},
    };
    for (const Case& c : cases) {
        setClock(QDateTime(QDate(2026, 12, 17), c.utc, Qt::UTC), "Europe/Moscow");
        TPlanetHourFrm w;
        w.FormShow();
        w.TargetDate->setDate(c.target);
        const PlanetHours::Day& d = w.LastDay();
        ASSERT_GT(d.current, 0) << c.what;
        const double moment = DateValue::fromQDateTime(QDateTime(c.moment.date(), c.moment.time(), Qt::UTC));
        const PlanetHours::Hour& h = d.hours[d.current - 1];
        EXPECT_LE(h.start, moment) << c.what;
        EXPECT_LT(moment, h.end) << c.what;
        EXPECT_EQ(w.MarkedRow(), PlanetHours::HourRowIndex(d.current)) << c.what;
        EXPECT_TRUE(w.pdescr->toPlainText().startsWith(PlanetHours::HourHeading(d.current, d.currentRuler))) << c.what;
        EXPECT_GT(w.pdescr->toPlainText().split('\n').size(), 2) << c.what;
        EXPECT_TRUE(w.pDescrDay->toPlainText().startsWith(QString::fromUtf8(c.weekday)))
            << c.what << ": " << w.pDescrDay->toPlainText().toStdString();
    }
}

TEST_F(CyclesTest, PlanetHourZoneFollowsTheSystemUntilTheUserSetsOne)
{
    // Noon of 1 July 2026 in Berlin: summer time, 2 hours east.
    setClock(QDateTime(QDate(2026, 7, 1), QTime(10, 0), Qt::UTC), "Europe/Berlin");
    auto sunrise = [](TPlanetHourFrm& w) { return w.Phour->item(0)->text(); };
    TPlanetHourFrm w;
    EXPECT_TRUE(w.UseSysTimeZone->isChecked());
    w.FormShow();
    EXPECT_EQ(std::make_pair(w.TimeZoneHours->value(), w.TimeZoneMin->value()), std::make_pair(2, 0));
    const QString summer = sunrise(w);
    // A zone set by hand unticks the box and is the zone of the next computation.
    w.TimeZoneHours->setValue(5);
    EXPECT_FALSE(w.UseSysTimeZone->isChecked());
    w.Button1Click();
    EXPECT_NE(sunrise(w), summer);
    EXPECT_EQ(w.TimeZoneHours->value(), 5);
    // Ticked again, the fields follow the system zone of the moment.
    setClock(QDateTime(QDate(2026, 7, 1), QTime(10, 0), Qt::UTC), "Asia/Kolkata");
    w.UseSysTimeZone->setChecked(true);
    EXPECT_EQ(std::make_pair(w.TimeZoneHours->value(), w.TimeZoneMin->value()), std::make_pair(5, 30));
    EXPECT_TRUE(w.UseSysTimeZone->isChecked());
    // The window keeps no field between openings: the next one follows the system again.
    TPlanetHourFrm again;
    EXPECT_TRUE(again.UseSysTimeZone->isChecked());
}
