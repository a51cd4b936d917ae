#include "CyclesFixture.h"
#include "DateEdit.h"
#include "SunDay.h"
#include "SunDayCalc.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <array>
#include <string>

TEST_F(CyclesTest, SunDayWindowMarksTodayAndShowsTheChosenDate)
{
    TSunDayFrm w;
    w.FormShow();
    ASSERT_EQ(w.ListBox1->count(), 34);
    ASSERT_EQ(w.RiseSetLb->count(), 34);
    EXPECT_EQ(w.MarkedRow(), 3);  // today is the first date
    EXPECT_TRUE(w.Memo1->toPlainText().contains("СОЛНЕЧНЫЙ ДЕНЬ"));
    EXPECT_FALSE(w.Memo2->toPlainText().isEmpty());
    EXPECT_FALSE(w.Memo3->toPlainText().isEmpty());
    // Moscow in winter: clock time from the system zone.
    EXPECT_TRUE(w.RiseSetLb->item(3)->text().contains("08:5")) << w.RiseSetLb->item(3)->text().toStdString();

    // A heading row empties the pages.
    w.ListBox1->setCurrentRow(1);
    w.Button2Click();
    EXPECT_TRUE(w.Memo1->toPlainText().isEmpty());

    // Today not among the dates: no row is marked.
    w.DateEdit1->setDate(QDate(2027, 2, 1));
    w.Button1Click();
    EXPECT_EQ(w.MarkedRow(), -1);
}

TEST_F(CyclesTest, SunDayWindowReadsTheNatalZoneAlsoFromAShortFile)
{
    QStringList lines = ChartDataFile::defaultLines();  // 19 lines: no lines 20 and 21
    lines[ChartDataFile::ZoneHoursLine] = "5";
    TextFile::writeLines(home->file(ChartDataFile::NatalFileName), lines);
    TSunDayFrm w;
    w.FormShow();
    EXPECT_EQ(w.NatalZoneHours(), 5);
    EXPECT_EQ(w.NatalZoneMinutes(), 0);
    lines = ChartDataFile::defaultNatalLines(QDate(1990, 1, 1));
    lines[ChartDataFile::ZoneHours2] = "-4";
    lines[ChartDataFile::ZoneMinutesLine] = "30";
    TextFile::writeLines(home->file(ChartDataFile::NatalFileName), lines);
    w.Button1Click();
    EXPECT_EQ(w.NatalZoneHours(), -4);
    EXPECT_EQ(w.NatalZoneMinutes(), 30);
    EXPECT_EQ(w.ListBox1->count(), 34);
}

TEST_F(CyclesTest, SunDayKeyboardChoiceShowsItsDescriptionsAndTheColumnsFit)
{
    TSunDayFrm w;
    w.show();
    w.FormShow();
    // The equinox of 2027 comes after Moscow's sunrise on 20 March: that day is the last of
    // its solar year and 21 March, two rows below the first date, begins the next.
    w.DateEdit1->setDate(QDate(2027, 3, 19));
    w.Button1Click();
    ASSERT_EQ(w.ListBox1->currentRow(), 3);
    auto pages = [&w] {
        return std::array<std::string, 3>{w.Memo1->toPlainText().toStdString(), w.Memo2->toPlainText().toStdString(),
                                          w.Memo3->toPlainText().toStdString()};
    };
    const std::array<std::string, 3> lastDay = pages();
    w.ListBox1->setFocus();
    QTest::keyClick(w.ListBox1, Qt::Key_Down);
    QTest::keyClick(w.ListBox1, Qt::Key_Down);
    ASSERT_EQ(w.ListBox1->currentRow(), 5);
    const std::array<std::string, 3> firstDay = pages();
    for (int k = 0; k < 3; ++k)
        EXPECT_NE(firstDay[k], lastDay[k]) << "page " << k;
    EXPECT_EQ(firstDay[0].rfind("1 -Й", 0), 0u) << firstDay[0];
    // What the keyboard shows is what a click on that row shows.
    w.Button2Click();
    EXPECT_EQ(pages(), firstDay);
    // A heading row reached with the keyboard empties the pages.
    QTest::keyClick(w.ListBox1, Qt::Key_Home);
    EXPECT_TRUE(w.Memo1->toPlainText().isEmpty());

    // At the default size both lists show their rows whole, the sunset column of "Зодиак" too.
    w.PageControl1->setCurrentIndex(3);
    QApplication::processEvents();
    for (QListWidget* list : {w.ListBox1, w.RiseSetLb}) {
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << list->objectName().toStdString();
        const QFontMetrics fm(list->font());
        for (int row = 0; row < list->count(); ++row)
            EXPECT_LE(fm.horizontalAdvance(list->item(row)->text()), list->viewport()->width())
                << list->objectName().toStdString() << " " << row;
    }
    const QString heading = w.RiseSetLb->item(1)->text();
    const int sunsetEnd = QFontMetrics(w.RiseSetLb->font()).horizontalAdvance(heading.left(heading.indexOf("Заход") + 5));
    EXPECT_LE(sunsetEnd, w.RiseSetLb->viewport()->width());
}
