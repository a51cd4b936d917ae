#pragma once
// The year-planner control: one Gregorian year as a grid of twelve month rows with the ten
// Jewish holidays in red, weekends and today marked, a selection of days by the mouse, a hint
// per day and two arrows in the corner cell that change the year.
#include "HebrewYearplanGrid.h"

#include <QImage>
#include <QPageLayout>
#include <QPen>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QIODevice;
class QPrinter;
class TPlannerHintWindow;

enum TYearPlanAbout { abNone, abAbout };

// A title printed above or below the planner.
class TPrintTitle {
public:
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment value);
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& value);
    const TPlannerFont& Font() const { return m_font; }
    void SetFont(const TPlannerFont& value);
    std::function<void()> OnChange;

private:
    void Changed();
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QString m_caption;
    TPlannerFont m_font;
};

struct TPrintOptions {
    // Margins in the printer's device pixels.
    int LeftMargin = 0, TopMargin = 0, RightMargin = 0, BottomMargin = 0;
    QPageLayout::Orientation Orientation = QPageLayout::Landscape;
    int ReductionSize = 100;  // per cent of the printable area
    TPrintTitle PrintHeader, PrintFooter;
    bool PreserveAspect = true;
};

class THebrewYearPlanner : public QWidget {
    Q_OBJECT
public:
    // (StDays, EnDays, StMonth, EnMonth, StartDate, EndDate)
    using TYearEvent = std::function<void(int, int, int, int, double, double)>;

    explicit THebrewYearPlanner(QWidget* parent = nullptr);
    ~THebrewYearPlanner() override;

    // The grid the control paints (cells, records, sizes and selection).
    TYearPlanGrid& Grid() { return m_grid; }
    const TYearPlanGrid& Grid() const { return m_grid; }

    void XYToCell(int x, int y, int& cellX, int& cellY) const { m_grid.XYToCell(x, y, cellX, cellY); }
    void ClearSelection();
    void SelectCells(double start, double end);
    void SelectWeek(int week);
    int WeekNumber(double date) const { return m_grid.WeekNumber(date); }
    double FirstWeekStart(int year) const { return m_grid.FirstWeekStart(year); }
    void ClearCells();
    void SetColorAtDate(double date, Colors::TColor color, bool update);
    void SetFontAtDate(double date, const TPlannerFont& font, bool update);
    void SetHintAtDate(double date, const QString& hint, bool update);
    TCellData GetCellData(double date) const;
    bool IsSelected(double date) const;
    double GetStartDate() const { return m_grid.fStartDate; }
    double GetEndDate() const { return m_grid.fEndDate; }
    double StartDate() const { return m_grid.StartDate; }
    double EndDate() const { return m_grid.EndDate; }
    TCurrentDate CurrentDate() const { return m_currentDate; }
    TypSel Selecting() const { return m_grid.hSelecting; }

    // The day records as plain text (hints, colours, font descriptions, dates, marks).
    // Loading throws EFileError and keeps the records as they were when the text is damaged.
    void SaveToStream(QIODevice& device) const;
    void LoadFromStream(QIODevice& device);
    void SaveToFile(const QString& path) const;
    void LoadFromFile(const QString& path);
    // Prints the planner on one page (a PDF printer as well), with the header and footer.
    void Print(QPrinter& printer);
    TPrintOptions& PrintOptions() { return m_printOptions; }

    // The whole control as it paints.
    QImage Render();

    // Properties.
    TYearPlanAbout About() const { return abNone; }
    void SetAbout(TYearPlanAbout value);
    bool AllowSelections() const { return m_grid.AllowSelections; }
    void SetAllowSelections(bool v) { Store(m_grid.AllowSelections, v); }
    Colors::TColor Color() const { return m_color; }
    void SetColor(Colors::TColor v) { Store(m_color, v); }
    Colors::TColor DayColor() const { return m_grid.DayColor; }
    void SetDayColor(Colors::TColor v) { Store(m_grid.DayColor, v); }
    const TPlannerFont& DayFont() const { return m_grid.DayFont; }
    void SetDayFont(const TPlannerFont& v) { StoreFont(m_grid.DayFont, v); }
    bool DrawOffScreen() const { return m_drawOffScreen; }
    void SetDrawOffScreen(bool v) { m_drawOffScreen = v; }
    bool FlatCells() const { return m_flatCells; }
    void SetFlatCells(bool v) { Store(m_flatCells, v); }
    bool GridLines() const { return m_gridLines; }
    void SetGridLines(bool v) { Store(m_gridLines, v); }
    const QPen& GridPen() const { return m_gridPen; }
    void SetGridPen(const QPen& v) { Store(m_gridPen, v); }
    Colors::TColor HeadingColor() const { return m_grid.HeadingColor; }
    void SetHeadingColor(Colors::TColor v) { Store(m_grid.HeadingColor, v); }
    Colors::TColor HintColor() const { return m_hintColor; }
    void SetHintColor(Colors::TColor v) { Store(m_hintColor, v); }
    int HintDelay() const { return m_hintDelay; }
    void SetHintDelay(int v) { Store(m_hintDelay, std::max(0, v)); }
    const TPlannerFont& HintFont() const { return m_hintFont; }
    void SetHintFont(const TPlannerFont& v) { Store(m_hintFont, v); }
    bool LongHint() const { return m_longHint; }
    void SetLongHint(bool v) { Store(m_longHint, v); }
    Colors::TColor MonthColor() const { return m_grid.MonthColor; }
    void SetMonthColor(Colors::TColor v) { Store(m_grid.MonthColor, v); }
    const TPlannerFont& MonthFont() const { return m_monthFont; }
    void SetMonthFont(const TPlannerFont& v) { StoreFont(m_monthFont, v); }
    Colors::TColor NoDayColor() const { return m_grid.NoDayColor; }
    void SetNoDayColor(Colors::TColor v) { Store(m_grid.NoDayColor, v); }
    bool NoDayPriority() const { return m_grid.NoDayPriority; }
    void SetNoDayPriority(bool v) { Store(m_grid.NoDayPriority, v); }
    bool ParentShowHint() const { return m_parentShowHint; }
    void SetParentShowHint(bool v) { m_parentShowHint = v; }
    Colors::TColor SelectionColor() const { return m_grid.SelectionColor; }
    void SetSelectionColor(Colors::TColor v) { Store(m_grid.SelectionColor, v); }
    const TPlannerFont& SelectionFont() const { return m_grid.SelectionFont; }
    void SetSelectionFont(const TPlannerFont& v) { StoreFont(m_grid.SelectionFont, v); }
    TypSelSty SelectionStyle() const { return m_grid.SelectionStyle; }
    void SetSelectionStyle(TypSelSty v) { Store(m_grid.SelectionStyle, v); }
    bool ShowDefaultHint() const { return m_showDefaultHint; }
    void SetShowDefaultHint(bool v) { Store(m_showDefaultHint, v); }
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool v) { m_showHint = v; }
    bool ShowToday() const { return m_showToday; }
    void SetShowToday(bool v) { Store(m_showToday, v); }
    TypDOW StartDayOfWeek() const { return m_grid.StartDayOfWeek; }
    void SetStartDayOfWeek(TypDOW v);
    bool StretchImages() const { return m_stretchImages; }
    void SetStretchImages(bool v) { m_stretchImages = v; }
    Colors::TColor TodayCircleColour() const { return m_todayCircleColour; }
    void SetTodayCircleColour(Colors::TColor v) { Store(m_todayCircleColour, v); }
    bool TodayCircleFilled() const { return m_todayCircleFilled; }
    void SetTodayCircleFilled(bool v) { Store(m_todayCircleFilled, v); }
    Colors::TColor TodayTextColour() const { return m_todayTextColour; }
    void SetTodayTextColour(Colors::TColor v) { Store(m_todayTextColour, v); }
    bool UseFreeSpace() const { return m_grid.UseFreeSpace; }
    void SetUseFreeSpace(bool v);
    Colors::TColor WeekendColor() const { return m_grid.WeekendColor; }
    void SetWeekendColor(Colors::TColor v) { Store(m_grid.WeekendColor, v); }
    Colors::TColor WeekendHeadingColor() const { return m_grid.WeekendHeadingColor; }
    void SetWeekendHeadingColor(Colors::TColor v) { Store(m_grid.WeekendHeadingColor, v); }
    int Year() const { return m_grid.Year; }
    // Years stay within 1..9999.
    void SetYear(int value);
    Colors::TColor YearColor() const { return m_grid.YearColor; }
    void SetYearColor(Colors::TColor v) { Store(m_grid.YearColor, v); }
    const TPlannerFont& YearFont() const { return m_yearFont; }
    void SetYearFont(const TPlannerFont& v) { StoreFont(m_yearFont, v); }
    bool YearNavigators() const { return m_yearNavigators; }
    void SetYearNavigators(bool v) { Store(m_yearNavigators, v); }

    // Events.
    TYearEvent OnDblClick, OnMouseRightClick;
    std::function<void()> OnClick, OnSelectionEnd, OnYearChange, OnYearChanged;

    // The hint's state, for its window and for tests.
    bool HintShown() const { return m_hUpdating; }
    QString HintText() const { return m_hintText; }
    QRect HintBox() const { return m_hintBox; }
    double HintDate() const { return m_hintDate; }
    // The hint's duration: HintDelay, or the application's hint pause when that is 0.
    int EffectiveHintDelay() const;
    static constexpr int ApplicationHintPause = 500;

    // The smallest size at which the grid reads, by the fonts it is drawn in.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The records of a cell file's bytes; `name` (a path, or empty for a stream) in the messages.
    void LoadCells(const QByteArray& bytes, const QString& name);
    template <class T>
    void Store(T& field, const T& value)
    {
        if (field != value) {
            field = value;
            update();
        }
    }
    // The fonts set the size at which the grid reads.
    void StoreFont(TPlannerFont& field, const TPlannerFont& value)
    {
        Store(field, value);
        updateGeometry();
    }
    QSize ArrowSize() const;
    // Changes the record of a day of the shown year; other dates are left alone.
    void ChangeDay(double date, bool refresh, const std::function<void(TCellData&)>& change);
    double Now() const;
    void PaintTo(QPainter& p);
    void DrawNavigator(QPainter& p, const QRect& r, bool left);
    void DrawTodayCircle(QPainter& p, const QRect& r, const QString& text, Colors::TColor fill);
    void DrawGridLines(QPainter& p);
    void ShowCellHint(int cellX, int cellY, const QPoint& globalPos);
    void EndHint();
    void FireYearEvent(const TYearEvent& event) const;

    TYearPlanGrid m_grid;
    TPrintOptions m_printOptions;
    QImage m_control;  // the off-screen picture
    QPen m_gridPen;
    TPlannerFont m_hintFont, m_monthFont, m_yearFont;
    Colors::TColor m_color = Colors::clGray, m_hintColor = Colors::clYellow,
                   m_todayCircleColour = Colors::clMaroon, m_todayTextColour = Colors::clWhite;
    int m_hintDelay = 0;
    bool m_drawOffScreen = true, m_flatCells = true, m_gridLines = true, m_longHint = true,
         m_showDefaultHint = true, m_showHint = false, m_parentShowHint = true, m_showToday = false,
         m_stretchImages = false, m_todayCircleFilled = false, m_yearNavigators = true;

    // Mouse and hint state.
    int m_cX = 0, m_cY = 0, m_oldX = -1, m_oldY = -1;
    TCurrentDate m_currentDate;
    bool m_hUpdating = false, m_hWaitingToDestroy = false;
    QString m_hintText;
    QRect m_hintBox;
    double m_hintDate = 0;
    QTimer m_hintTimer;
    TPlannerHintWindow* m_hintWin = nullptr;
};
