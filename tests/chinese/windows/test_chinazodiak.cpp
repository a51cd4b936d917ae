// The Chinese zodiac window: the current year in row five, its colours and its width.
#include "ChinaZodiak.h"
#include "ChinaZodiakYears.h"
#include "SystemClock.h"

#include <QLayout>
#include <QListWidget>
#include <QSpinBox>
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
