/*
 * Lays out one year as text cells and keeps the grid's sizes, hit testing and selection for the
 * planner control. FillCellTexts stores each month's column offset and length, which DayAt,
 * ColumnOfDay, ResetCellData and the selection code all read, so it must run before ResetCellData
 * and again when the year or week start changes. Pointer input runs Press, any number of Move
 * calls, then Release; CalcSelectionDates turns the cell range StDay..EnDay, StMonth..EnMonth into
 * dates. GetCellColor and GetCellFont read both the range and the dates when painting.
 */
#include "HebrewYearplanGrid.h"

#include "Convert.h"
#include "DateValue.h"
#include "HebHolyDays.h"

#include <QDate>
#include <QFontMetrics>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// Weekday of a date value, 0 = Sunday.
int WeekdayOf(double date)
{
    // QDate::dayOfWeek gives 1 (Monday) to 7 (Sunday); modulo 7 makes Sunday 0, matching TypDOW.
    // The time of day is dropped first.
    return DateValue::toQDate(std::floor(date)).dayOfWeek() % 7;
}

QString Capitalised(const QString& s) { return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1); }

}  // namespace

TYearPlanGrid::TYearPlanGrid(int year, double now) : Year(std::clamp(year, MinYear, MaxYear))
{
    fStartDate = fEndDate = StartDate = EndDate = now;
    // ResetCellData needs the month lengths FillCellTexts stores, so this order is required.
    FillHeadings();
    FillCellTexts();
    ResetCellData();
}

void TYearPlanGrid::FillHeadings()
{
    const QLocale ru(QLocale::Russian);
    for (int c = 1; c < ColCount; ++c) {
        const int w = (c - 1 + StartDayOfWeek) % 7;
        // Column 1 holds StartDayOfWeek and each next column the following weekday, wrapping after
        // Saturday (6). QLocale numbers Monday 1 to Sunday 7, so TypDOW's Sunday 0 becomes 7. Only
        // the first letter is kept, upper-cased.
        Cells[c][0] = ru.dayName(w == 0 ? 7 : w, QLocale::ShortFormat).left(1).toUpper();
    }
    for (int r = 1; r < RowCount; ++r)
        Cells[0][r] = Capitalised(ru.standaloneMonthName(r, QLocale::LongFormat)).left(9);
}

void TYearPlanGrid::FillCellTexts()
{
    Cells[0][0] = QString::number(Year);
    for (int c = 1; c < ColCount; ++c)
        for (int r = 1; r < RowCount; ++r)
            Cells[c][r].clear();
    for (int m = 1; m < RowCount; ++m) {
        const int w = WeekdayOf(DateOf(m, 1));
        // The offset (0..6) is how far the 1st sits right of column 1. E.g. week start Monday (1),
        // a month whose 1st is a Sunday (0): (0 - 1 + 7) % 7 = 6, so day 1 is in column 7 and day
        // 31 in column 37, the last.
        m_offset[m] = (w - StartDayOfWeek + 7) % 7;
        m_length[m] = DateValue::daysInMonth(Year, m);
        for (int d = 1; d <= m_length[m]; ++d)
            Cells[m_offset[m] + d][m] = QString::number(d);
    }
}

void TYearPlanGrid::ResetCellData()
{
    // All records for days 1..31 are reset, including those past the month's end, so nothing
    // carries over from another year. Those records keep CellDate 0.
    for (int m = 1; m < RowCount; ++m)
        for (int d = 1; d <= 31; ++d) {
            TCellData& cell = CellData[m][d];
            cell = TCellData();
            cell.CellFont = DayFont;
            if (d > m_length[m])
                continue;
            cell.CellDate = DateOf(m, d);
            int length = 0;
            // A day with a holiday name gets the fixed holiday colour as a custom colour. The
            // name, cut to MaxHintLength characters, becomes its hint.
            const QString holiday = HebHolyDays::HolidayNameAt(cell.CellDate, length);
            if (!holiday.isEmpty()) {
                cell.CellColor = HolidayColor;
                cell.CustomColor = true;
                cell.CellHint = holiday.left(MaxHintLength);
            }
        }
}

void TYearPlanGrid::CalcCellSizes(int width, int height, QSize arrow)
{
    // The width is split into 41 units: 37 day columns plus 4 for the month-name column. The
    // height is split into 13: 12 months plus the weekday row. Negative sizes count as 0.
    const int w = std::max(0, width) / 41, h = std::max(0, height) / 13;
    for (int c = 1; c < ColCount; ++c)
        Widths[c] = w;
    for (int r = 1; r < RowCount; ++r)
        Heights[r] = h;
    // With UseFreeSpace the heading column and row take whatever the integer division leaves. E.g.
    // width 1000: day columns are 24 each, and the heading column is 1000 - 888 = 112 instead of
    // 96.
    if (UseFreeSpace) {
        Widths[0] = std::max(0, width) - w * 37;
        Heights[0] = std::max(0, height) - h * 12;
    } else {
        Widths[0] = w * 4;
        Heights[0] = h;
    }
    CalcNavigatorRects(arrow);
}

QSize TYearPlanGrid::ReadableSize(const QFont& monthFont, const QFont& yearFont, QSize arrow) const
{
    const int gaps = 2 * TextGap;
    int dayWidth = 0, lineHeight = 0;
    for (const QFont& font : {DayFont.Font, SelectionFont.Font}) {
        const QFontMetrics fm(font);
        lineHeight = std::max(lineHeight, fm.height());
        for (int d = 1; d <= 31; ++d)
            dayWidth = std::max(dayWidth, fm.horizontalAdvance(QString::number(d)));
        for (int c = 1; c < ColCount; ++c)
            dayWidth = std::max(dayWidth, fm.horizontalAdvance(Cells[c][0]));
    }
    const QFontMetrics months(monthFont), years(yearFont);
    int monthWidth = 0;
    for (int r = 1; r < RowCount; ++r)
        monthWidth = std::max(monthWidth, months.horizontalAdvance(Cells[0][r]));
    int digitWidth = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        digitWidth = std::max(digitWidth, years.horizontalAdvance(QString(4, QLatin1Char(digit))));
    lineHeight = std::max({lineHeight, months.height(), years.height()});
    const int column = dayWidth + gaps, row = lineHeight + gaps;
    // The corner must hold the year plus both arrows, each 1 pixel in from an edge, as
    // CalcNavigatorRects places them.
    const int headingColumn = std::max(monthWidth + gaps, digitWidth + 2 * (arrow.width() + 1) + gaps);
    const int headingRow = std::max(row, arrow.height() + 2);
    // The sizes the control gives its cells (CalcCellSizes) reach these from the smallest
    // width and height up.
    auto fits = [this](int size, int cells, int rest, int cell, int heading) {
        const int each = size / (cells + rest);
        return each >= cell && (UseFreeSpace ? size - each * cells : each * rest) >= heading;
    };
    // 41 minimum-width columns is a lower bound. The size then grows one pixel at a time until the
    // integer split gives each day cell and the heading enough room.
    int width = 41 * column, height = 13 * row;
    while (!fits(width, 37, 4, column, headingColumn))
        ++width;
    while (!fits(height, 12, 1, row, headingRow))
        ++height;
    return {width, height};
}

void TYearPlanGrid::CalcNavigatorRects(QSize arrow)
{
    const int cx = arrow.width(), cy = arrow.height();
    const int top = (Heights[0] - cy) / 2;
    fYearNavLeft = QRect(1, top, cx, cy);
    fYearNavRight = QRect(Widths[0] - cx - 1, top, cx, cy);
}

void TYearPlanGrid::XYToCell(int x, int y, int& cellX, int& cellY) const
{
    // A control too small for day cells has cells of width or height 0: no division by it.
    cellX = x < Widths[0] ? 0 : std::min(37, (x - Widths[0]) / std::max(1, Widths[1]) + 1);
    // Points right of or below the last cell clamp to column 37 and row 12. All day cells are
    // taken to be as wide and high as column 1 and row 1, which CalcCellSizes makes equal.
    cellY = y < Heights[0] ? 0 : std::min(12, (y - Heights[0]) / std::max(1, Heights[1]) + 1);
}

int TYearPlanGrid::ColumnLeft(int column) const
{
    int x = 0;
    for (int c = 0; c < column && c < ColCount; ++c)
        x += Widths[c];
    return x;
}

int TYearPlanGrid::RowTop(int row) const
{
    int y = 0;
    for (int r = 0; r < row && r < RowCount; ++r)
        y += Heights[r];
    return y;
}

int TYearPlanGrid::DayAt(int column, int row) const
{
    if (row < 1 || row >= RowCount || column < 1 || column >= ColCount)
        return 0;
    const int d = column - m_offset[row];
    return d >= 1 && d <= m_length[row] ? d : 0;
}

int TYearPlanGrid::ColumnOfDay(int month, int day) const { return m_offset[month] + day; }

bool TYearPlanGrid::IsWeekendColumn(int column) const
{
    const int w = (column - 1 + StartDayOfWeek) % 7;
    return w == 5 || w == 6;  // Friday and Saturday
}

double TYearPlanGrid::DateOf(int month, int day) const { return DateValue::encodeDate(Year, month, day); }

bool TYearPlanGrid::IsCellSelected(int column, int row) const
{
    if (!AllowSelections)
        return false;
    // The rectangle style selects the drawn box of columns and rows, empty cells included. The
    // normal style selects by date, so a range across months follows the calendar rather than the
    // box.
    if (SelectionStyle == ypRectangle)
        return StDay <= column && column <= EnDay && StMonth <= row && row <= EnMonth;
    const int d = DayAt(column, row);
    if (d == 0 || m_cleared)
        return false;
    const double date = DateOf(row, d);
    return fStartDate <= date && date <= fEndDate;
}

Colors::TColor TYearPlanGrid::GetCellColor(int column, int row)
{
    if (column == 0 && row == 0)
        return YearColor;
    if (column == 0 && row < RowCount)
        return MonthColor;
    if (row >= RowCount)
        return NoDayColor;
    if (row > 0) {
        if (const int d = DayAt(column, row)) {
            TCellData& cell = CellData[row][d];
            // Painting records whether the day was shown selected. Selection overrides a holiday
            // or other custom colour.
            cell.Selected = IsCellSelected(column, row);
            if (cell.Selected)
                return SelectionColor;
            if (cell.CustomColor)
                return cell.CellColor;
        }
        const bool empty = Cells[column][row].isEmpty();
        // In a weekend column, an empty cell takes the weekend colour unless NoDayPriority gives
        // the no-day colour precedence.
        if (!IsWeekendColumn(column) || (empty && NoDayPriority))
            return empty ? NoDayColor : DayColor;
        return WeekendColor;
    }
    return IsWeekendColumn(column) ? WeekendHeadingColor : HeadingColor;
}

const TPlannerFont& TYearPlanGrid::GetCellFont(int column, int row) const
{
    const int d = DayAt(column, row);
    if (d == 0)
        return DayFont;
    const TCellData& cell = CellData[row][d];
    if (cell.CustomFont)
        return cell.CellFont;
    return IsCellSelected(column, row) ? SelectionFont : DayFont;
}

void TYearPlanGrid::ClearSelection(double now)
{
    StDay = StMonth = EnDay = EnMonth = 0;
    fStartDate = fEndDate = now;
    // m_cleared stops IsCellSelected from marking days by the old dates, which now both equal the
    // present moment.
    m_cleared = true;
    m_pressSelects = false;
}

void TYearPlanGrid::SelectCells(double start, double end)
{
    if (start > end)
        std::swap(start, end);
    const DateValue::DateParts s = DateValue::decodeDate(start), e = DateValue::decodeDate(end);
    StDay = ColumnOfDay(s.month, s.day);
    StMonth = s.month;
    EnDay = ColumnOfDay(e.month, e.day);
    EnMonth = e.month;
    fStartDate = start;
    fEndDate = end;
    m_cleared = false;
}

void TYearPlanGrid::CalcSelectionDates()
{
    auto dateAt = [this](int column, int row) {
        int c = column == 0 ? 1 : column;
        const int r = row == 0 ? 1 : row;
        // An empty cell in columns 1..7 lies before the 1st and walks right to it. One further
        // right lies past the month's end and walks left to the last day. E.g. offset 6, column 3
        // walks to column 7, day 1.
        const int step = c <= 7 ? 1 : -1;
        // Every month row has its 1st in columns 1..7 and its last day in column 28 or later.
        while (DayAt(c, r) == 0 && c + step >= 1 && c + step < ColCount)
            c += step;
        return DateOf(r, std::max(1, DayAt(c, r)));
    };
    fStartDate = dateAt(StDay, StMonth);
    fEndDate = dateAt(EnDay, EnMonth);
}

bool TYearPlanGrid::Press(int column, int row, bool hasClickHandler, double now)
{
    // A heading, the corner or (normal style) an empty cell selects nothing.
    if (column == 0 || row == 0 || (SelectionStyle == ypNormal && DayAt(column, row) == 0)) {
        ClearSelection(now);
        return false;
    }
    m_pressSelects = true;
    m_cleared = false;
    if (!hasClickHandler)
        hSelecting = ypSelecting;  // a drag selection starts
    InDay = StDay = EnDay = column;
    InMonth = StMonth = EnMonth = row;
    // The rectangle style gets its dates from CalcSelectionDates on Move or Release, since its
    // anchor cell may be empty.
    if (SelectionStyle == ypNormal)
        fStartDate = fEndDate = DateOf(row, DayAt(column, row));
    return true;
}

bool TYearPlanGrid::Move(int column, int row)
{
    if (hSelecting != ypSelecting)
        return false;
    if (SelectionStyle == ypRectangle) {
        StDay = std::min(InDay, column);
        EnDay = std::max(InDay, column);
        StMonth = std::min(InMonth, row);
        EnMonth = std::max(InMonth, row);
    } else if (row < InMonth || (row == InMonth && column < InDay)) {
        StDay = column;
        StMonth = row;
        EnDay = InDay;
        EnMonth = InMonth;
    } else {
        StDay = InDay;
        StMonth = InMonth;
        EnDay = column;
        EnMonth = row;
    }
    CalcSelectionDates();
    return true;
}

void TYearPlanGrid::Release()
{
    hSelecting = ypNotSelecting;
    if (m_pressSelects) {
        // The outer loop stops once a non-empty cell is found. The bounds check skips coordinates
        // outside the cell array.
        for (int r = StMonth; r <= EnMonth && hSelecting == ypNotSelecting; ++r)
            for (int c = StDay; c <= EnDay; ++c)
                if (c >= 0 && c < ColCount && r >= 0 && r < RowCount && !Cells[c][r].isEmpty()) {
                    hSelecting = ypSelected;
                    break;
                }
        CalcSelectionDates();
    }
    // These copies are taken on every release, also after a press that selected nothing.
    StartDate = fStartDate;
    EndDate = fEndDate;
}

bool TYearPlanGrid::ChangeYear(int value, double now)
{
    value = std::clamp(value, MinYear, MaxYear);
    if (value == Year)
        return false;
    Year = value;
    // Headings do not depend on the year, so only the cell texts and records are rebuilt.
    FillCellTexts();
    ResetCellData();
    ClearSelection(now);
    return true;
}

void TYearPlanGrid::ChangeStartDayOfWeek(TypDOW value)
{
    StartDayOfWeek = value;
    FillHeadings();
    FillCellTexts();
    ResetCellData();
}

double TYearPlanGrid::FirstWeekStart(int year) const
{
    const double first = DateValue::encodeDate(std::clamp(year, MinYear, MaxYear), 1, 1);
    // floorMod keeps the shift in 0..6, giving the first day on or after 1 January that falls on
    // StartDayOfWeek. E.g. 1 January a Wednesday (3), start Monday (1): (1 - 3) mod 7 = 5, so the
    // first week starts 6 January.
    return first + Convert::floorMod(StartDayOfWeek - WeekdayOf(first), 7);
}

int TYearPlanGrid::WeekNumber(double date) const
{
    const double day = std::floor(date);
    // The count runs from the first week of the date's own year, not the shown Year. Days before
    // that start give a negative count.
    const int days = int(day - FirstWeekStart(DateValue::decodeDate(day).year));
    return Convert::floorDiv(days, 7) + 1;
}

void TYearPlanGrid::SelectWeek(int week)
{
    const double start = FirstWeekStart(Year) + 7.0 * (week - 1);
    SelectCells(start, start + 6);
}

TCellData* TYearPlanGrid::DayRecord(double date)
{
    const DateValue::DateParts p = DateValue::decodeDate(std::floor(date));
    return p.year == Year ? &CellData[p.month][p.day] : nullptr;
}
