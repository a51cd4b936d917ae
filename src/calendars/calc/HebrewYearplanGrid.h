#pragma once
// The year planner's grid without its window: one Gregorian year as a heading row of weekday
// letters over twelve month rows of 37 day columns, with a heading column of month names and
// the year in the corner cell. It fills the cells and the day records (marking the Jewish
// holidays), sizes the cells, finds the cell under a point, keeps the selection and gives
// each cell its colour and font. The planner control paints from it.
#include "Colors.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

enum TypSel { ypNotSelecting, ypSelecting, ypSelected };
enum TypSelSty { ypNormal, ypRectangle };
enum TypDOW { ypSunday, ypMonday, ypTuesday, ypWednesday, ypThursday, ypFriday, ypSaturday };

struct TCurrentDate {
    int Day = 0;
    int Month = 0;
};

// A font with the colour its text is drawn in.
struct TPlannerFont {
    QFont Font;
    Colors::TColor Color = Colors::clWindowText;
    bool operator==(const TPlannerFont& o) const { return Font == o.Font && Color == o.Color; }
    bool operator!=(const TPlannerFont& o) const { return !(*this == o); }
};

// One record per day.
struct TCellData {
    QString CellHint;  // empty: the default hint (the date)
    Colors::TColor CellColor = 0;
    TPlannerFont CellFont;
    bool CustomColor = false;  // CellColor applies
    bool CustomFont = false;   // CellFont applies
    double CellDate = 0;
    bool Selected = false;  // the cell lay in the selection when it was last painted
    int Tag = -1;
};

class TYearPlanGrid {
public:
    static constexpr int ColCount = 38;  // column 0 the month names, 1..37 the days
    static constexpr int RowCount = 13;  // row 0 the weekday letters, 1..12 the months
    static constexpr int MaxHintLength = 125;
    static constexpr int MinYear = 1, MaxYear = 9999;
    // The red of a holiday's cells ($BBGGRR).
    static constexpr Colors::TColor HolidayColor = 3541966;

    // `now` is the present moment as a local date value (the cleared selection's dates).
    TYearPlanGrid(int year, double now);

    // Texts, sizes and per-day records.
    QString Cells[ColCount][RowCount];
    int Widths[ColCount] = {};
    int Heights[RowCount] = {};
    TCellData CellData[RowCount][32];  // [month 1..12][day 1..31]
    QRect fYearNavLeft, fYearNavRight;

    // The selection.
    TypSel hSelecting = ypNotSelecting;
    int InDay = 0, InMonth = 0;
    int StDay = 0, StMonth = 0, EnDay = 0, EnMonth = 0;
    double fStartDate = 0, fEndDate = 0;
    double StartDate = 0, EndDate = 0;  // copies taken when the left button goes up

    // Settings the grid computes with (the control's properties write them).
    int Year = 2000;
    TypDOW StartDayOfWeek = ypMonday;
    bool AllowSelections = true;
    TypSelSty SelectionStyle = ypNormal;
    bool UseFreeSpace = true;
    bool NoDayPriority = false;
    Colors::TColor DayColor = Colors::clWhite, NoDayColor = Colors::clSilver, SelectionColor = Colors::clBlue,
                   WeekendColor = Colors::clGray, WeekendHeadingColor = Colors::clSilver,
                   HeadingColor = Colors::clGray, MonthColor = Colors::clGray, YearColor = Colors::clGray;
    TPlannerFont DayFont, SelectionFont;

    void FillHeadings();
    void FillCellTexts();
    void ResetCellData();
    // `arrow` is the size of a year-navigator arrow.
    void CalcCellSizes(int width, int height, QSize arrow);
    void CalcNavigatorRects(QSize arrow);
    // The smallest size of the control at which the grid reads: every day number and weekday
    // letter (in the day and the selection fonts) stands in its column with a gap on either
    // side, the month names in the heading column, any year of four digits between the two
    // arrows in the corner, and a line of each font in every row.
    QSize ReadableSize(const QFont& monthFont, const QFont& yearFont, QSize arrow) const;
    // The gap a text keeps on either side within its cell.
    static constexpr int TextGap = 2;

    void XYToCell(int x, int y, int& cellX, int& cellY) const;
    int ColumnLeft(int column) const;
    int RowTop(int row) const;
    // The day number in a cell of rows 1..12, or 0 for an empty or heading cell.
    int DayAt(int column, int row) const;
    int ColumnOfDay(int month, int day) const;
    bool IsWeekendColumn(int column) const;
    double DateOf(int month, int day) const;

    bool IsCellSelected(int column, int row) const;
    // Rows 0..13 (13: the pseudo-row below the grid); a day cell's Selected mark is updated.
    Colors::TColor GetCellColor(int column, int row);
    const TPlannerFont& GetCellFont(int column, int row) const;

    void ClearSelection(double now);
    void SelectCells(double start, double end);
    void CalcSelectionDates();
    // The left button went down on a cell. False when the press selected nothing (a heading,
    // an empty cell with the normal style): the selection is cleared then.
    bool Press(int column, int row, bool hasClickHandler, double now);
    // The pointer moved to a cell; true when a drag selection followed it.
    bool Move(int column, int row);
    void Release();

    // Years outside 1..9999 are brought into the range; false when the year stays as it was.
    // Refills the cells and records and clears the selection.
    bool ChangeYear(int value, double now);
    void ChangeStartDayOfWeek(TypDOW value);

    // The first day of `year`'s first week (a January day on StartDayOfWeek).
    double FirstWeekStart(int year) const;
    int WeekNumber(double date) const;
    void SelectWeek(int week);

    // The record of a day of the shown year, or nullptr for another date.
    TCellData* DayRecord(double date);

private:
    int m_offset[RowCount] = {};  // column of day d is m_offset[month] + d
    int m_length[RowCount] = {};
    bool m_cleared = true;       // no cell selected since the last ClearSelection
    bool m_pressSelects = false;  // the last press went down where it could select
};
