/*
 * Tests the lunar-day window. Each test fixes the clock and system zone with setClock, and some
 * replace the window's Source with a lambda returning Injected(). FormShow, Button1Click or a
 * click on Button1 then computes the lunation and fills the Pmoon list, the marked row, the
 * description pages and the Moon picture. The zone fields follow the system zone at each opening
 * while UseSysTimeZone is ticked. Editing a field unticks the box, and that zone is kept for later
 * openings until the box is ticked again.
 */
#include "CyclesFixture.h"
#include "DateEdit.h"
#include "InjectedMoon.h"
#include "MoonDay.h"
#include "MoonDayCalc.h"
#include "calc.h"
#include "moon.h"
#include "mooncomp.h"

#include <QCheckBox>
#include <QListWidget>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

TEST_F(CyclesTest, MoonDayWindowMarksTheCurrentDayAndFillsThePages)
{
    // 18 January 2030 12:00 UT; the window's zone 0:0.
    setClock(QDateTime(QDate(2030, 1, 18), QTime(12, 0), Qt::UTC), "UTC");
    TMoonDayFrm w;
    // The lambda ignores both arguments and returns Injected() each time, so the pages rest on
    // those values and not on whatever Source would otherwise compute.
    w.Source = [](double, double) { return Injected(); };
    // The zone is set to 0:0 before FormShow, so lunar days are counted on the same UT clock that
    // setClock fixes.
    w.TimeZoneHours->setValue(0);
    w.TimeZoneMin->setValue(0);
    w.FormShow();
    EXPECT_EQ(w.CurrentDay(), 18);
    // Rows are zero-based with one row per lunar day here, so day 18 sits on row 17.
    EXPECT_EQ(w.MarkedRow(), 17);
    EXPECT_EQ(w.Pmoon->count(), 30);
    EXPECT_TRUE(w.Pdescr->toPlainText().startsWith("18-й Лунный день \nСимвол"));
    EXPECT_FALSE(w.Primet->toPlainText().isEmpty());
    for (QPlainTextEdit* page : {w.PZodiac, w.PMedic, w.Selhoz})
        EXPECT_TRUE(page->toPlainText().startsWith("Луна в")) << page->objectName().toStdString();
    // The picture shows the computed moment.
    EXPECT_NEAR(w.Moon1->Date(), At(2030, 1, 18, 12), 1e-6);
}

TEST_F(CyclesTest, MoonDayWindowOpensWithTheSystemZoneUntilTheUserSetsOne)
{
    setClock(QDateTime(QDate(2026, 7, 1), QTime(9, 0), Qt::UTC), "Europe/Berlin");
    {
        TMoonDayFrm w;  // summer time
        // Berlin in July is on summer time, UTC+2, and the fields already hold it when the window
        // is constructed, before FormShow.
        EXPECT_EQ(w.TimeZoneHours->value(), 2);
        EXPECT_EQ(w.TimeZoneMin->value(), 0);
    }
    setClock(QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC), "Asia/Kolkata");
    {
        TMoonDayFrm w;  // the zone of this moment, not the one the last opening had
        EXPECT_EQ(w.TimeZoneHours->value(), 5);
        // The half-hour zone UTC+5:30 is split across the two fields as 5 and 30.
        EXPECT_EQ(w.TimeZoneMin->value(), 30);
        w.FormShow();
        // Lunar days begin on the clock of that zone.
        const double newMoon = PrevMoonPhase(At(2026, 12, 16, 9), mpNewMoon) + 5.5 / 24;
        EXPECT_EQ(w.Pmoon->item(0)->text(), " 01        " + Cycles::DateTimeText(newMoon) + "   " + calc::WeekdayAbbrev(newMoon));
    }
}

TEST_F(CyclesTest, MoonDayWindowKeepsItsZoneBetweenOpenings)
{
    {
        TMoonDayFrm w;
        w.TimeZoneHours->setValue(-7);
        // Only this first window sets the fields; the second one must read them back after this
        // one is destroyed.
        w.TimeZoneMin->setValue(30);
    }
    TMoonDayFrm w;
    EXPECT_EQ(w.TimeZoneHours->value(), -7);
    EXPECT_EQ(w.TimeZoneMin->value(), 30);
    // Checks that the hours field accepts the upper end of +14.
    w.TimeZoneHours->setValue(14);  // the zone fields reach +14
    EXPECT_EQ(w.TimeZoneHours->value(), 14);
}

TEST_F(CyclesTest, MoonDayZoneFollowsTheSystemUntilTheUserSetsOneAndTheChoiceIsKept)
{
    setClock(QDateTime(QDate(2026, 7, 1), QTime(9, 0), Qt::UTC), "Europe/Berlin");
    auto zone = [](TMoonDayFrm& w) { return std::make_pair(w.TimeZoneHours->value(), w.TimeZoneMin->value()); };
    {
        TMoonDayFrm w;
        EXPECT_TRUE(w.UseSysTimeZone->isChecked());
        w.FormShow();
        EXPECT_EQ(zone(w), std::make_pair(2, 0));  // summer time
        w.TimeZoneHours->setValue(-7);
        // Changing a field by hand unticks the box.
        EXPECT_FALSE(w.UseSysTimeZone->isChecked());
        w.Button1Click();
        // The minutes stay 0, so only the hours came from the user.
        EXPECT_EQ(zone(w), std::make_pair(-7, 0));
    }
    setClock(QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC), "Asia/Kolkata");
    {
        TMoonDayFrm w;  // the user's zone, kept
        EXPECT_FALSE(w.UseSysTimeZone->isChecked());
        w.FormShow();
        EXPECT_EQ(zone(w), std::make_pair(-7, 0));
        // Ticked again: the system zone of the moment, for the lunar days too.
        w.UseSysTimeZone->setChecked(true);
        // Ticking the box again reloads the system zone of the present moment, here Kolkata's
        // 5:30.
        EXPECT_EQ(zone(w), std::make_pair(5, 30));
        w.Button1Click();
        const double newMoon = PrevMoonPhase(At(2026, 12, 16, 9), mpNewMoon) + 5.5 / 24;
        EXPECT_EQ(w.Pmoon->item(0)->text(), " 01        " + Cycles::DateTimeText(newMoon) + "   " + calc::WeekdayAbbrev(newMoon));
    }
    setClock(QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC), "Europe/Moscow");
    TMoonDayFrm w;  // ticked, and so following the system zone of this opening
    EXPECT_TRUE(w.UseSysTimeZone->isChecked());
    // Moscow is UTC+3 in December.
    EXPECT_EQ(zone(w), std::make_pair(3, 0));
}

TEST_F(CyclesTest, MoonDayWindowClearsTheMoonWithTheListsAfterAWrongDate)
{
    setClock(QDateTime(QDate(2030, 1, 18), QTime(12, 0), Qt::UTC), "UTC");
    TMoonDayFrm w;
    w.Source = [](double, double) { return Injected(); };
    w.FormShow();
    ASSERT_FALSE(w.Moon1->Picture().isNull());
    w.TargetDate->setFocus();
    // Ctrl+A selects the field's whole text, so the typed characters replace the old date instead
    // of being inserted into it.
    QTest::keyClick(w.TargetDate, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.TargetDate, "31.02.2030");
    ASSERT_EQ(w.TargetDate->text(), "31.02.2030");
    w.Button1->click();
    EXPECT_EQ(w.Pmoon->count(), 0);
    // Both the list and the picture must clear, so no Moon of an earlier date stays beside a text
    // that is no date.
    EXPECT_TRUE(w.Moon1->Picture().isNull()) << "no Moon of another date under a text that is no date";
    w.TargetDate->setDate(QDate(2030, 1, 18));
    ASSERT_EQ(w.TargetDate->text(), "18.01.2030");
    w.Button1->click();
    EXPECT_EQ(w.Pmoon->count(), 30);
    EXPECT_FALSE(w.Moon1->Picture().isNull());
    EXPECT_NEAR(w.Moon1->Date(), At(2030, 1, 18, 12), 1e-6);
}

TEST_F(CyclesTest, MoonDayWindowBringsTheCurrentDayIntoView)
{
    // 18 January 2030: lunar day 18 of 30, below the rows a small list shows.
    setClock(QDateTime(QDate(2030, 1, 18), QTime(12, 0), Qt::UTC), "UTC");
    TMoonDayFrm w;
    w.Source = [](double, double) { return Injected(); };
    w.resize(700, 420);
    w.FormShow();
    w.show();
    // Waits until the window is exposed so the layout and row geometry are real before they are
    // measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect row = w.Pmoon->visualItemRect(w.Pmoon->item(w.MarkedRow()));
    EXPECT_LT(w.Pmoon->viewport()->height(), 18 * row.height()) << "the list is smaller than the lunation";
    EXPECT_TRUE(w.Pmoon->viewport()->rect().contains(row)) << row.top() << " of " << w.Pmoon->viewport()->height();
    w.close();
}

// Far north the Moon stays up or down for days: the list says so where those days fall.
TEST_F(CyclesTest, MoonDayWindowTellsTheDaysTheMoonDoesNotRiseOrSet)
{
    setClock(QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC), "UTC");
    writeNatal(15, 39, false, 78, 13, false);  // Longyearbyen
    TMoonDayFrm w;
    w.FormShow();
    QStringList rows;
    for (int i = 0; i < w.Pmoon->count(); ++i)
        rows << w.Pmoon->item(i)->text();
    // A lunation has 30 days, but each span where the Moon neither rises nor sets takes one row,
    // so far fewer rows remain.
    EXPECT_EQ(rows.size(), 11) << rows.join('\n').toStdString();
    // Span rows are indented by 11 spaces, the width of " 01" plus the eight spaces of an ordinary
    // row.
    const QString indent(11, ' ');
    EXPECT_TRUE(rows.contains(indent + QStringLiteral("09.12.2026–14.12.2026: Луна не восходит"))) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.contains(indent + QStringLiteral("19.12.2026–27.12.2026: Луна не заходит"))) << rows.join('\n').toStdString();
    EXPECT_EQ(w.CurrentDay(), 4);
    // Span rows shift the indexes, so the marked row is checked by its day number and not by
    // position.
    EXPECT_TRUE(w.Pmoon->item(w.MarkedRow())->text().startsWith(" 04 ")) << "the marked row is that of the day";
}
