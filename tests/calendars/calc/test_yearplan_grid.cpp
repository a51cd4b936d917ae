// The year planner's grid without a window: layout, sizes, hit-testing, colours, selection.
#include "CalendarDates.h"
#include "HebrewYearplanGrid.h"

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QSize>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The present moment handed to every grid: 24 March 2024 at 10:30, a day the grid marks as Purim,
// so tests that clear a selection or press cells pass a time that falls inside a holiday.
const double kNow = D(2024, 3, 24) + 10.5 / 24;

// A grid of 840 by 528 pixels: day cells 20 by 40, the heading column 100 wide, the heading row 48 high.
TYearPlanGrid MakeGrid(int year = 2024)
{
    TYearPlanGrid g(year, kNow);
    // The sizes add up exactly: 100 + 37 × 20 = 840 across and 48 + 12 × 40 = 528 down, so day
    // columns 1..37 and month rows 1..12 fill the area. The 16 by 16 size is the year arrows'
    // size, as in the readable-size test.
    g.CalcCellSizes(840, 528, QSize(16, 16));
    return g;
}

}  // namespace

TEST(YearPlanGrid, MonthsLieUnderTheirWeekdays)
{
    TYearPlanGrid g = MakeGrid(2024);
    // Cells is indexed [column][row]: row 0 holds weekday letters, column 0 month names, and
    // Cells[0][0] the year. With Monday first, a month's first day sits in the column of its
    // weekday, so 1 January (Monday) is column 1 and 1 September (Sunday) column 7.
    ASSERT_EQ(g.StartDayOfWeek, ypMonday);
    EXPECT_EQ(g.Cells[0][0], "2024");
    EXPECT_EQ(g.Cells[1][1], "1") << "1 January 2024 is a Monday";
    EXPECT_EQ(g.Cells[7][9], "1") << "1 September 2024 is a Sunday";
    // December 2024 starts in column 7, so day 31 lands in 7 + 30 = 37, the last column.
    EXPECT_EQ(g.Cells[37][12], "31") << "December 2024 starts on a Sunday and ends in column 37";
    EXPECT_EQ(g.Cells[0][1], "Январь");
    EXPECT_EQ(g.Cells[0][9], "Сентябрь");
    EXPECT_EQ(g.Cells[1][0], "П");
    EXPECT_EQ(g.Cells[7][0], "В");
    EXPECT_EQ(g.DayAt(4, 2), 1) << "1 February 2024 is a Thursday";
    // February's filled cells follow the Gregorian rule: 2000 is divisible by 400 and has 29 days,
    // while 1900 and 2100 are century years with 28.
    for (int year : {2000, 2024, 1900, 2100}) {
        TYearPlanGrid y(year, kNow);
        int days = 0;
        for (int c = 1; c < TYearPlanGrid::ColCount; ++c)
            days += y.Cells[c][2].isEmpty() ? 0 : 1;
        EXPECT_EQ(days, (year == 1900 || year == 2100) ? 28 : 29) << year;
    }
    // Changing the first weekday moves every day one column to the right: a Monday goes to column
    // 2, and Sunday 1 September moves from column 7 to column 1.
    g.ChangeStartDayOfWeek(ypSunday);
    EXPECT_EQ(g.Cells[2][1], "1") << "with Sunday first, a Monday is column 2";
    EXPECT_EQ(g.Cells[1][9], "1");
    EXPECT_EQ(g.Cells[1][0], "В");
}

TEST(YearPlanGrid, WeekendsAreFridayAndSaturdayForEveryFirstDay)
{
    TYearPlanGrid g = MakeGrid();
    std::vector<int> monday, sunday;
    for (int c = 1; c < TYearPlanGrid::ColCount; ++c)
        if (g.IsWeekendColumn(c))
            monday.push_back(c);
    g.ChangeStartDayOfWeek(ypSunday);
    for (int c = 1; c < TYearPlanGrid::ColCount; ++c)
        if (g.IsWeekendColumn(c))
            sunday.push_back(c);
    // Friday and Saturday are columns 5 and 6, repeating every 7 columns. Column 40 would be next,
    // beyond the grid, so the list stops at 34. With Sunday first, each weekend column shifts by
    // one.
    EXPECT_EQ(monday, (std::vector<int>{5, 6, 12, 13, 19, 20, 26, 27, 33, 34}));
    EXPECT_EQ(sunday, (std::vector<int>{6, 7, 13, 14, 20, 21, 27, 28, 34, 35}));
}

TEST(YearPlanGrid, CellSizesAndHitTesting)
{
    TYearPlanGrid g = MakeGrid();
    EXPECT_EQ(g.Widths[1], 20);
    EXPECT_EQ(g.Widths[0], 100);
    EXPECT_EQ(g.Heights[1], 40);
    EXPECT_EQ(g.Heights[0], 48);
    const struct {
        int x, y, column, row;
    } hits[] = {{0, 0, 0, 0},     {99, 47, 0, 0},     {100, 48, 1, 1},   {119, 87, 1, 1},  {120, 88, 2, 2},
                {839, 527, 37, 12}, {5000, 5000, 37, 12}, {-5, -5, 0, 0}, {99, 300, 0, 7}, {300, 20, 11, 0}};
    for (const auto& h : hits) {
        int c = -1, r = -1;
        g.XYToCell(h.x, h.y, c, r);
        EXPECT_EQ(c, h.column) << h.x << "," << h.y;
        EXPECT_EQ(r, h.row) << h.x << "," << h.y;
    }
    g.UseFreeSpace = false;
    g.CalcCellSizes(840, 528, QSize(16, 16));
    // Without free space the headings keep 80 by 40. The arrows sit centred in the 40-pixel row at
    // y = (40 − 16) / 2 = 12, with one pixel of margin at each side: the right one at 80 − 1 − 16
    // = 63.
    EXPECT_EQ(g.Widths[0], 80);
    EXPECT_EQ(g.Heights[0], 40);
    EXPECT_EQ(g.fYearNavLeft, QRect(1, 12, 16, 16));
    EXPECT_EQ(g.fYearNavRight, QRect(63, 12, 16, 16));

    // Too small for day cells: no division by zero, everything maps to a cell of the grid.
    g.UseFreeSpace = true;
    // A 30 by 10 area leaves day columns zero pixels wide. Hit testing must still return a column
    // and a row inside the grid.
    g.CalcCellSizes(30, 10, QSize(16, 16));
    EXPECT_EQ(g.Widths[1], 0);
    int c = -1, r = -1;
    g.XYToCell(29, 9, c, r);
    EXPECT_EQ(c, 0);
    g.XYToCell(31, 11, c, r);
    EXPECT_EQ(c, 31 - 30 + 1);
    EXPECT_LE(r, 12);
}

TEST(YearPlanGrid, HolidaysWeekendsAndEmptyCellsGetTheirColours)
{
    TYearPlanGrid g = MakeGrid();
    // CellData is indexed [month][day], not by column, while GetCellColor takes a column and a
    // row.
    const int purim = g.ColumnOfDay(3, 24);  // 24 March 2024, a Sunday
    EXPECT_EQ(g.GetCellColor(purim, 3), TYearPlanGrid::HolidayColor);
    EXPECT_EQ(g.CellData[3][24].CellHint, "Purim");
    EXPECT_EQ(g.CellData[9][14].CellHint, "") << "an ordinary day has the default hint";
    EXPECT_EQ(g.CellData[10][3].CellHint, "Rosh HaShanah");
    EXPECT_EQ(g.CellData[12][26].CellHint, "Hanukkah") << "Hanukkah 5785 begins on 26 December 2024";
    EXPECT_EQ(g.CellData[1][1].CellHint, "") << "Hanukkah 5784 ended in December 2023";

    EXPECT_EQ(g.GetCellColor(g.ColumnOfDay(3, 20), 3), g.DayColor) << "a Wednesday";
    EXPECT_EQ(g.GetCellColor(g.ColumnOfDay(3, 22), 3), g.WeekendColor) << "a Friday";
    // Column 37 of March holds no day. Column 34 of February is an empty weekend cell, which shows
    // the weekend colour until NoDayPriority makes emptiness win.
    EXPECT_EQ(g.GetCellColor(37, 3), g.NoDayColor) << "an empty weekday cell";
    EXPECT_EQ(g.GetCellColor(34, 2), g.WeekendColor) << "an empty weekend cell";
    g.NoDayPriority = true;
    EXPECT_EQ(g.GetCellColor(34, 2), g.NoDayColor);
    EXPECT_EQ(g.GetCellColor(5, 0), g.WeekendHeadingColor);
    EXPECT_EQ(g.GetCellColor(4, 0), g.HeadingColor);
    EXPECT_EQ(g.GetCellColor(0, 0), g.YearColor);
    EXPECT_EQ(g.GetCellColor(0, 5), g.MonthColor);
    EXPECT_EQ(g.GetCellColor(3, 13), g.NoDayColor);

    // The dates are given latest first, and the range 20..25 March still covers Purim on the 24th.
    g.SelectCells(D(2024, 3, 25), D(2024, 3, 20));
    EXPECT_EQ(g.GetCellColor(purim, 3), g.SelectionColor) << "the selection comes before the holiday";
    EXPECT_TRUE(g.CellData[3][24].Selected);
    g.ClearSelection(kNow);
    EXPECT_EQ(g.GetCellColor(purim, 3), TYearPlanGrid::HolidayColor);
    EXPECT_FALSE(g.CellData[3][24].Selected);
}

TEST(YearPlanGrid, SelectingByPressMoveAndRelease)
{
    TYearPlanGrid g = MakeGrid();
    const int mar20 = g.ColumnOfDay(3, 20), feb10 = g.ColumnOfDay(2, 10);

    // One day.
    EXPECT_TRUE(g.Press(mar20, 3, false, kNow));
    // A press on a day cell returns true and leaves the grid in ypSelecting. Release turns this
    // into ypSelected with both dates set.
    EXPECT_EQ(g.hSelecting, ypSelecting);
    g.Release();
    EXPECT_EQ(g.hSelecting, ypSelected);
    EXPECT_EQ(g.StartDate, D(2024, 3, 20));
    EXPECT_EQ(g.EndDate, D(2024, 3, 20));

    // A drag backwards in reading order selects the dates between, in order.
    g.Press(mar20, 3, false, kNow);
    g.Move(feb10, 2);
    g.Release();
    EXPECT_EQ(g.StartDate, D(2024, 2, 10));
    EXPECT_EQ(g.EndDate, D(2024, 3, 20));
    EXPECT_TRUE(g.IsCellSelected(g.ColumnOfDay(2, 29), 2));
    EXPECT_TRUE(g.IsCellSelected(g.ColumnOfDay(3, 1), 3));
    EXPECT_FALSE(g.IsCellSelected(g.ColumnOfDay(2, 9), 2));
    EXPECT_FALSE(g.IsCellSelected(g.ColumnOfDay(3, 21), 3));

    // A drag that ends on an empty cell or a heading takes the nearest day of that row.
    g.Press(feb10, 2, false, kNow);
    // Column 37 of February holds no day, so the end snaps to that row's last day, 29 February in
    // the leap year 2024.
    g.Move(37, 2);
    g.Release();
    EXPECT_EQ(g.EndDate, D(2024, 2, 29));

    // The same drag as a rectangle selects the block of cells, whatever dates they hold.
    g.SelectionStyle = ypRectangle;
    g.Press(mar20, 3, false, kNow);
    g.Move(feb10, 2);
    g.Release();
    // Here StDay and EnDay hold columns, not day numbers. 10 February is column 13 (February
    // starts in column 4) and 20 March column 24, so the block spans columns 13..24 of rows 2 and
    // 3. 1 March, in column 5, falls outside it.
    EXPECT_EQ(std::make_tuple(g.StDay, g.EnDay, g.StMonth, g.EnMonth), std::make_tuple(feb10, mar20, 2, 3));
    EXPECT_TRUE(g.IsCellSelected(feb10, 3));
    EXPECT_FALSE(g.IsCellSelected(g.ColumnOfDay(3, 1), 3)) << "1 March lies left of the block";
    EXPECT_EQ(g.hSelecting, ypSelected);

    // With a click handler a press selects its own cell only.
    g.SelectionStyle = ypNormal;
    g.Press(feb10, 2, true, kNow);
    // With a click handler, Move returns false and the drag does not widen the selection past the
    // pressed cell.
    EXPECT_FALSE(g.Move(mar20, 3));
    g.Release();
    EXPECT_EQ(g.StartDate, D(2024, 2, 10));
    EXPECT_EQ(g.EndDate, D(2024, 2, 10));
    g.AllowSelections = false;
    EXPECT_FALSE(g.IsCellSelected(feb10, 2));
}

TEST(YearPlanGrid, AHeadingOrAnEmptyCellSelectsNothing)
{
    for (TypSelSty style : {ypNormal, ypRectangle}) {
        TYearPlanGrid g = MakeGrid();
        g.SelectionStyle = style;
        // Column 10 of row 5 is 8 May. Each heading press then has to drop the earlier selection,
        // leaving ypNotSelecting rather than ypSelected.
        g.Press(10, 5, false, kNow);
        g.Release();
        ASSERT_EQ(g.hSelecting, ypSelected);
        const QPoint headings[] = {{0, 0}, {0, 4}, {12, 0}};
        for (const QPoint cell : headings) {
            EXPECT_FALSE(g.Press(cell.x(), cell.y(), false, kNow));
            g.Release();
            EXPECT_EQ(g.hSelecting, ypNotSelecting);
            EXPECT_FALSE(g.IsCellSelected(1, 1)) << "1 January is not selected";
            for (int c = 1; c < TYearPlanGrid::ColCount; ++c)
                EXPECT_EQ(g.GetCellColor(c, 1) == g.SelectionColor, false) << c;
        }
    }
    TYearPlanGrid g = MakeGrid();
    EXPECT_FALSE(g.Press(37, 3, false, kNow)) << "an empty cell with the normal style";
    g.Release();
    EXPECT_EQ(g.hSelecting, ypNotSelecting);
    // The cleared selection holds no cell even when the present moment is midnight.
    g.ClearSelection(D(2024, 3, 24));
    EXPECT_FALSE(g.IsCellSelected(g.ColumnOfDay(3, 24), 3));
}

TEST(YearPlanGrid, YearsStayInRangeAndWeeksStartOnTheChosenDay)
{
    TYearPlanGrid g = MakeGrid(2024);
    g.Press(10, 5, false, kNow);
    g.Release();
    // ChangeYear rebuilds cells and holidays and clears the selection. Years are clamped to
    // 1..9999, and asking for the year already shown returns false, as -3 after 0 or 9999 after
    // 10000.
    EXPECT_TRUE(g.ChangeYear(2025, kNow));
    EXPECT_EQ(g.Cells[0][0], "2025");
    EXPECT_EQ(g.CellData[3][14].CellHint, "Purim");
    EXPECT_EQ(g.CellData[1][2].CellHint, "Hanukkah") << "Hanukkah 5785 ends on 2 January 2025";
    EXPECT_FALSE(g.IsCellSelected(10, 5)) << "a new year clears the selection";
    EXPECT_TRUE(g.ChangeYear(0, kNow));
    EXPECT_EQ(g.Year, 1);
    EXPECT_FALSE(g.ChangeYear(-3, kNow));
    EXPECT_TRUE(g.ChangeYear(10000, kNow));
    EXPECT_EQ(g.Year, 9999);
    EXPECT_FALSE(g.ChangeYear(9999, kNow));

    g.ChangeYear(2024, kNow);
    EXPECT_EQ(g.FirstWeekStart(2024), D(2024, 1, 1)) << "a Monday";
    EXPECT_EQ(g.WeekNumber(D(2024, 1, 7)), 1);
    EXPECT_EQ(g.WeekNumber(D(2024, 1, 8)), 2);
    g.ChangeStartDayOfWeek(ypSunday);
    // With Sunday first, the first week of 2024 starts on Sunday 7 January, and week 2 runs from
    // the 14th to Saturday the 20th.
    EXPECT_EQ(g.FirstWeekStart(2024), D(2024, 1, 7));
    EXPECT_EQ(g.FirstWeekStart(2023), D(2023, 1, 1)) << "1 January 2023 is a Sunday";
    g.SelectWeek(2);
    EXPECT_EQ(g.fStartDate, D(2024, 1, 14));
    EXPECT_EQ(g.fEndDate, D(2024, 1, 20));
    EXPECT_TRUE(g.IsCellSelected(g.ColumnOfDay(1, 20), 1));
    EXPECT_FALSE(g.IsCellSelected(g.ColumnOfDay(1, 21), 1));
}

TEST(YearPlanGrid, TheReadableSizeIsTheSmallestAtWhichEveryTextStandsClear)
{
    const QSize arrow(16, 16);
    // Whether every text of the grid stands in its cell with the gap on either side.
    auto reads = [&arrow](TYearPlanGrid& g, const QFont& month, const QFont& year, QSize size) {
        g.CalcCellSizes(size.width(), size.height(), arrow);
        const int gaps = 2 * TYearPlanGrid::TextGap;
        const QFontMetrics days(g.DayFont.Font), months(month), years(year);
        for (int c = 1; c < TYearPlanGrid::ColCount; ++c)
            for (int r = 0; r < TYearPlanGrid::RowCount; ++r)
                if (days.horizontalAdvance(g.Cells[c][r]) + gaps > g.Widths[c] || days.height() + gaps > g.Heights[r])
                    return false;
        for (int r = 1; r < TYearPlanGrid::RowCount; ++r)
            if (months.horizontalAdvance(g.Cells[0][r]) + gaps > g.Widths[0] || months.height() + gaps > g.Heights[r])
                return false;
        // The year cell must fit the widest four-digit year, "8888", plus both arrows with a pixel
        // of margin each: 2 × (16 + 1) pixels beside the text and its gaps. Its height must fit
        // the taller of the text and an arrow plus two.
        return years.horizontalAdvance("8888") + 2 * (arrow.width() + 1) + gaps <= g.Widths[0] &&
               std::max(years.height() + gaps, arrow.height() + 2) <= g.Heights[0];
    };
    const struct { int pixels; bool freeSpace; } cases[] = {{11, true}, {11, false}, {16, true}, {8, false}};
    for (const auto& c : cases) {
        TYearPlanGrid g(2027, kNow);  // September, the longest month name of the year
        g.UseFreeSpace = c.freeSpace;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(c.pixels);
        g.DayFont.Font = g.SelectionFont.Font = font;
        QFont year = font;
        year.setBold(true);
        const QSize s = g.ReadableSize(font, year, arrow);
        const std::string what = std::to_string(c.pixels) + (c.freeSpace ? " px, free space" : " px");
        EXPECT_TRUE(reads(g, font, year, s)) << what << ": " << s.width() << "x" << s.height();
        // The size is minimal when removing one pixel in either direction makes some text no
        // longer fit.
        EXPECT_FALSE(reads(g, font, year, s - QSize(1, 0))) << what;
        EXPECT_FALSE(reads(g, font, year, s - QSize(0, 1))) << what;
    }
    // The window's 600 by 380 pixels are too narrow for the numbers of an 11-pixel font.
    TYearPlanGrid g(2026, kNow);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    g.DayFont.Font = g.SelectionFont.Font = font;
    // 600 − 12 is the width left for the grid in a 600-pixel window; even with the year in the
    // normal weight, 11-pixel text needs more than that.
    EXPECT_GT(g.ReadableSize(font, font, arrow).width(), 600 - 12);
}
