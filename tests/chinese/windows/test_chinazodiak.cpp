// The Chinese zodiac window: the current year in row five, its colours and its width.
#include "ChinaZodiak.h"
#include "ChinaZodiakYears.h"
#include "Messages.h"
#include "SystemClock.h"

#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

TEST(ChineseZodiac, WindowListsTheCurrentYearInRowFive)
{
    SystemClock::setNowSource([] { return QDateTime(QDate(2024, 1, 20), QTime(9, 0), Qt::UTC); });
    TChinaZodiakFrm w;
    EXPECT_EQ(w.windowTitle(), "Китайский зодиак ");
    w.resize(429, 535);
    w.show();
    EXPECT_EQ(w.RxSpinEdit1->value(), 2024) << "a January day before the New Year is still its Gregorian year";
    ASSERT_EQ(w.Zodiak->count(), 26);
    EXPECT_EQ(w.Zodiak->currentRow(), 5);
    EXPECT_TRUE(w.Zodiak->item(5)->text().contains("Дракон [Chen]"));
    // Row 5 is red on light yellow also while another row is selected.
    w.Zodiak->setCurrentRow(2);
    const QImage shot = w.Zodiak->viewport()->grab().toImage();
    const QRect row5 = w.Zodiak->visualItemRect(w.Zodiak->item(5));
    EXPECT_EQ(QColor(shot.pixel(row5.left() + 2, row5.center().y())), QColor(252, 233, 173));
    const QRect row3 = w.Zodiak->visualItemRect(w.Zodiak->item(3));
    EXPECT_NE(QColor(shot.pixel(row3.left() + 2, row3.center().y())), QColor(252, 233, 173));
    // Every row is shown whole: the window widens to the longest.
    w.layout()->activate();
    for (int r = 0; r < w.Zodiak->count(); ++r)
        EXPECT_LE(w.Zodiak->fontMetrics().horizontalAdvance(w.Zodiak->item(r)->text()), w.Zodiak->viewport()->width())
            << w.Zodiak->item(r)->text().toStdString();
    EXPECT_LE(w.Zodiak->sizeHintForColumn(0), w.Zodiak->viewport()->width()) << "no sideways scrolling";
    SystemClock::setNowSource({});
}

// A year outside 1900..3000 typed into the spin box stays as typed and is told, naming the
// years, with no list of another year; the arrows step back into them.
TEST(ChineseZodiac, AYearOutsideItsYearsIsToldNotReplaced)
{
    SystemClock::setNowSource([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC); });
    TChinaZodiakFrm w;
    w.show();
    ASSERT_EQ(w.Zodiak->count(), 26);
    for (const char* year : {"1200", "1800", "3001"}) {
        w.RxSpinEdit1->setFocus(Qt::TabFocusReason);
        w.RxSpinEdit1->selectAll();
        QTest::keyClicks(w.RxSpinEdit1, QString::fromLatin1(year));
        const int before = Messages::messageCount();
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        EXPECT_EQ(w.RxSpinEdit1->text().toStdString(), year) << "the year typed stays";
        EXPECT_EQ(Messages::messageCount() - before, 1) << year;
        EXPECT_EQ(Messages::lastMessage(),
                  QStringLiteral("Год «%1» лежит вне лет, доступных для расчёта в этом окне: с\u00A01900 по\u00A03000\u00A0год")
                      .arg(QLatin1String(year)));
        EXPECT_EQ(w.Zodiak->count(), 0) << "no list of another year under " << year;
    }
    w.RxSpinEdit1->stepDown();
    EXPECT_EQ(w.RxSpinEdit1->value(), 3000);
    w.RxSpinEdit1->setValue(1200);
    w.RxSpinEdit1->stepUp();
    EXPECT_EQ(w.RxSpinEdit1->value(), 1900);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(w.Zodiak->count(), 26);
    SystemClock::setNowSource({});
}

// Enter in the year computes the list of the year typed, as «Вычислить» does, and closes
// nothing.
TEST(ChineseZodiac, EnterInTheYearComputes)
{
    SystemClock::setNowSource([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC); });
    TChinaZodiakFrm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Zodiak->clear();
    w.RxSpinEdit1->setFocus(Qt::TabFocusReason);
    w.RxSpinEdit1->selectAll();
    QTest::keyClicks(w.RxSpinEdit1, "2000");
    QTest::keyClick(w.RxSpinEdit1, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(w.Zodiak->count(), 26);
    EXPECT_TRUE(w.Zodiak->item(5)->text().contains("2000")) << w.Zodiak->item(5)->text().toStdString();
    SystemClock::setNowSource({});
}
