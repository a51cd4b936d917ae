/*
 * Runs the year-planner widget on top of its TYearPlanGrid. It keeps the grid's cell sizes matched
 * to the widget, paints the grid column by column (straight to the widget or through an off-screen
 * image), and turns mouse presses, moves and releases into grid selection calls and user
 * callbacks. It also shows a per-day hint in a frameless tool-tip window, saves and loads every
 * day record as tab-separated text, and prints the rendered picture on one page. Cell sizes are
 * recomputed before each paint and on resize, so painting and hit testing share one geometry. The
 * hint state is shared by the mouse handlers, hideEvent and the destructor, and each of them ends
 * the hint through EndHint.
 */
#include "HebrewYearplan.h"

#include "Convert.h"
#include "DateValue.h"
#include "Errors.h"
#include "Messages.h"
#include "SystemClock.h"
#include "TextFile.h"

#include <QBuffer>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QStyle>
#include <cmath>

// The hint window: lines of text on the hint colour, in a thin frame.
class TPlannerHintWindow : public QWidget {
public:
    explicit TPlannerHintWindow(QWidget* owner)
        : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    {
        // Showing the hint must not activate it, so the planner keeps keyboard focus and
        // activation while the hint is up.
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    // The box is in screen coordinates because the tool-tip window is top-level. update() repaints
    // the new lines even when the window was already visible.
    void ActivateHint(const QRect& box, const QStringList& lines, const TPlannerFont& font, Colors::TColor color)
    {
        m_lines = lines;
        m_font = font;
        m_color = color;
        setGeometry(box);
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Colors::toQColor(m_color));
        p.setPen(Qt::black);
        // The frame is one pixel inside the edges, and the lines start at x 2, y 1. For a box
        // n*th+3 high, n lines of height th leave two pixels below the last one.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setFont(m_font.Font);
        p.setPen(Colors::toQColor(m_font.Color));
        const QFontMetrics fm(m_font.Font);
        int y = 1;
        for (const QString& line : m_lines) {
            p.drawText(QPoint(2, y + fm.ascent()), line);
            y += fm.height();
        }
    }

private:
    QStringList m_lines;
    TPlannerFont m_font;
    Colors::TColor m_color = Colors::clYellow;
};

namespace {

// The first text line of a cell file. It follows a UTF-8 byte-order mark and comes before one
// CRLF-ended line per day record.
constexpr char kCellFileHeader[] = "THebrewYearPlanner cells 1";
// The cell file is limited to 1 MiB. LoadFromStream reads one byte past it so that a longer stream
// is reported, not cut short.
constexpr qint64 kMaxCellFileSize = 1 << 20;

// Backslashes are doubled first, so every escape stays unambiguous. Tabs and line breaks become
// two-character escapes, so a hint stays inside its one tab-separated field on one line. For
// example, a tab between a and b becomes a, backslash, t, b.
QString Escaped(const QString& s)
{
    QString out;
    for (const QChar c : s) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else
            out += c;
    }
    return out;
}

QString Unescaped(const QString& s)
{
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        // A lone backslash at the very end is kept as it is. After any other backslash, t, r and n
        // become control characters, and every other character stands for itself, so two
        // backslashes give one.
        if (s.at(i) != QLatin1Char('\\') || i + 1 == s.size()) {
            out += s.at(i);
            continue;
        }
        const QChar n = s.at(++i);
        out += n == QLatin1Char('t') ? QChar('\t') : n == QLatin1Char('r') ? QChar('\r')
             : n == QLatin1Char('n') ? QChar('\n') : n;
    }
    return out;
}

// Reports a 1-based line of the file. The name is shown in guillemets, and an empty name (a
// stream) leaves it out.
[[noreturn]] void DamagedCellFile(const QString& name, int line)
{
    const QString file = name.isEmpty() ? QString() : QStringLiteral(" «%1»").arg(name);
    throw EFileError(QStringLiteral("Файл ячеек планировщика%1 повреждён (строка %2)").arg(file).arg(line));
}

// Text centred in (x, y, w, h), halves rounded down, also when it is larger than the cell.
void DrawCentred(QPainter& p, int x, int y, int w, int h, const QString& text)
{
    const QFontMetrics fm(p.font());
    // floorDiv rounds toward minus infinity, so oversized text starts left of the cell. For
    // example, with w 20 and advance 25, floorDiv(-5, 2) is -3, so the text starts at x-3.
    const int tx = x + Convert::floorDiv(w - fm.horizontalAdvance(text), 2);
    const int ty = y + Convert::floorDiv(h - fm.height(), 2);
    p.drawText(QPoint(tx, ty + fm.ascent()), text);
}

// The raised edge of a button face: light on the top and left, shadow on the bottom and right.
void DrawRaisedEdge(QPainter& p, const QRect& r)
{
    p.setPen(Colors::toQColor(Colors::clBtnHighlight));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(Colors::toQColor(Colors::clBtnShadow));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

// --- Print titles --------------------------------------------------------------------------

void TPrintTitle::Changed()
{
    // Each setter calls this after storing, even when the value did not change.
    if (OnChange)
        OnChange();
}
void TPrintTitle::SetAlignment(Qt::Alignment value)
{
    m_alignment = value;
    Changed();
}
void TPrintTitle::SetCaption(const QString& value)
{
    m_caption = value;
    Changed();
}
void TPrintTitle::SetFont(const TPlannerFont& value)
{
    m_font = value;
    Changed();
}

// --- The control ---------------------------------------------------------------------------

THebrewYearPlanner::THebrewYearPlanner(QWidget* parent)
    : QWidget(parent), m_grid(SystemClock::today().year(), Now())
{
    setAttribute(Qt::WA_OpaquePaintEvent);  // painting covers the client area; nothing is erased
    setMouseTracking(true);
    // The initial size; the grid is sized to it next, before any paint.
    resize(615, 300);
    m_hintTimer.setSingleShot(true);
    // The single-shot timer sets how long a hint stays up; on timeout the hint is hidden.
    connect(&m_hintTimer, &QTimer::timeout, this, [this] { EndHint(); });
    // The hint window is a Qt child of the planner, so it is deleted with it.
    m_hintWin = new TPlannerHintWindow(this);
    m_grid.CalcCellSizes(width(), height(), ArrowSize());
}

THebrewYearPlanner::~THebrewYearPlanner()
{
    // Set first so that mouse moves arriving during destruction are ignored by mouseMoveEvent.
    m_hWaitingToDestroy = true;
    EndHint();
}

double THebrewYearPlanner::Now() const
{
    // Takes the local wall-clock date and time but labels them UTC. DateValue then receives local
    // time with no zone shift.
    const QDateTime local = SystemClock::nowUtc().toTimeZone(SystemClock::systemZone());
    return DateValue::fromQDateTime(QDateTime(local.date(), local.time(), Qt::UTC));
}

QSize THebrewYearPlanner::ArrowSize() const
{
    // The arrows are as large as the style's scroll-bar width, or 16 pixels when the style gives
    // no positive value.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int side = extent > 0 ? extent : 16;
    return QSize(side, side);
}

void THebrewYearPlanner::SetAbout(TYearPlanAbout value)
{
    // Only shows the message; About() still returns abNone.
    if (value == abAbout)
        Messages::info(QStringLiteral("THebrewYearPlanner, версия 1.0\nГодовой планировщик с еврейскими праздниками."),
                       this);
}

QSize THebrewYearPlanner::minimumSizeHint() const
{
    return m_grid.ReadableSize(m_monthFont.Font, m_yearFont.Font, ArrowSize());
}

void THebrewYearPlanner::SetStartDayOfWeek(TypDOW v)
{
    if (v == m_grid.StartDayOfWeek)
        return;
    m_grid.ChangeStartDayOfWeek(v);
    update();
}

void THebrewYearPlanner::SetUseFreeSpace(bool v)
{
    if (v == m_grid.UseFreeSpace)
        return;
    m_grid.UseFreeSpace = v;
    // Free space changes the cell sizes, so they are recomputed. updateGeometry lets the layout
    // ask for minimumSizeHint again.
    m_grid.CalcCellSizes(width(), height(), ArrowSize());
    update();
    updateGeometry();
}

void THebrewYearPlanner::SetYear(int value)
{
    // Clamped before the comparison, so asking for a year past a limit while already at it fires
    // no events.
    value = std::clamp(value, TYearPlanGrid::MinYear, TYearPlanGrid::MaxYear);
    if (value == m_grid.Year)
        return;
    // OnYearChange runs while Year() still gives the old year, and OnYearChanged runs after the
    // grid holds the new one.
    if (OnYearChange)
        OnYearChange();
    m_grid.ChangeYear(value, Now());
    if (OnYearChanged)
        OnYearChanged();
    update();
}

void THebrewYearPlanner::ClearSelection()
{
    m_grid.ClearSelection(Now());
    update();
}

void THebrewYearPlanner::SelectCells(double start, double end)
{
    m_grid.SelectCells(start, end);
    update();
}

void THebrewYearPlanner::SelectWeek(int week)
{
    m_grid.SelectWeek(week);
    update();
}

void THebrewYearPlanner::ClearCells()
{
    // Resets the custom colour, font, hint, flags and tag of each day of each month row. CellDate
    // and Selected are kept.
    for (int m = 1; m < TYearPlanGrid::RowCount; ++m)
        for (int d = 1; d <= 31; ++d) {
            TCellData& cell = m_grid.CellData[m][d];
            cell.CellColor = 0;
            cell.CellFont = m_grid.DayFont;
            cell.CellHint.clear();
            cell.CustomColor = cell.CustomFont = false;
            cell.Tag = -1;
        }
    update();
}

void THebrewYearPlanner::ChangeDay(double date, bool refresh, const std::function<void(TCellData&)>& change)
{
    // DayRecord gives null for dates outside the shown year; then nothing changes and nothing is
    // repainted.
    if (TCellData* cell = m_grid.DayRecord(date)) {
        change(*cell);
        if (refresh)
            update();
    }
}

void THebrewYearPlanner::SetColorAtDate(double date, Colors::TColor color, bool refresh)
{
    ChangeDay(date, refresh, [&](TCellData& cell) {
        cell.CellColor = color;
        cell.CustomColor = true;
    });
}

void THebrewYearPlanner::SetFontAtDate(double date, const TPlannerFont& font, bool refresh)
{
    ChangeDay(date, refresh, [&](TCellData& cell) {
        cell.CellFont = font;
        cell.CustomFont = true;
    });
}

void THebrewYearPlanner::SetHintAtDate(double date, const QString& hint, bool refresh)
{
    // Hints longer than MaxHintLength are cut, as they are when loaded.
    ChangeDay(date, refresh, [&](TCellData& cell) { cell.CellHint = hint.left(TYearPlanGrid::MaxHintLength); });
}

TCellData THebrewYearPlanner::GetCellData(double date) const
{
    // The const_cast only serves the non-const lookup; the record is read and copied. A date
    // outside the year gives a default record.
    const TCellData* cell = const_cast<TYearPlanGrid&>(m_grid).DayRecord(date);
    return cell ? *cell : TCellData();
}

bool THebrewYearPlanner::IsSelected(double date) const { return GetCellData(date).Selected; }

// --- Saving and loading the day records ----------------------------------------------------

void THebrewYearPlanner::SaveToStream(QIODevice& device) const
{
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += kCellFileHeader;
    bytes += "\r\n";
    for (int m = 1; m < TYearPlanGrid::RowCount; ++m)
        for (int d = 1; d <= 31; ++d) {
            const TCellData& c = m_grid.CellData[m][d];
            // Eleven fields in a fixed order: month, day, escaped hint, cell colour, font
            // description, font colour, custom-colour flag, custom-font flag, date, selected flag,
            // tag. LoadCells reads them by the same positions.
            const QStringList fields = {QString::number(m), QString::number(d), Escaped(c.CellHint),
                                        QString::number(c.CellColor), c.CellFont.Font.toString(),
                                        QString::number(c.CellFont.Color), QString::number(int(c.CustomColor)),
                                        QString::number(int(c.CustomFont)), Convert::fromDouble(c.CellDate),
                                        QString::number(int(c.Selected)), QString::number(c.Tag)};
            bytes += fields.join(QLatin1Char('\t')).toUtf8();
            bytes += "\r\n";
        }
    // A short write is an error, and the device's own message is put in the exception.
    if (device.write(bytes) != bytes.size())
        throw EFileError(QStringLiteral("Не удаётся записать ячейки планировщика: %1").arg(device.errorString()));
}

void THebrewYearPlanner::LoadFromStream(QIODevice& device)
{
    const QByteArray bytes = device.read(kMaxCellFileSize + 1);
    if (bytes.size() > kMaxCellFileSize)
        throw EFileError(QStringLiteral("Файл ячеек планировщика слишком велик"));
    LoadCells(bytes, QString());
}

void THebrewYearPlanner::LoadCells(const QByteArray& bytes, const QString& name)
{
    // The file is split into text lines; the header must be the first of them.
    const QStringList lines = TextFile::splitLines(TextFile::decode(bytes));
    if (lines.isEmpty() || lines.first() != QLatin1String(kCellFileHeader))
        DamagedCellFile(name, 1);
    if (lines.size() != 1 + 12 * 31)
        DamagedCellFile(name, int(lines.size()));
    // Parsed into a local array, so a damaged line anywhere leaves the grid's records as they
    // were.
    TCellData loaded[TYearPlanGrid::RowCount][32];
    int index = 1;
    for (int m = 1; m < TYearPlanGrid::RowCount; ++m)
        for (int d = 1; d <= 31; ++d, ++index) {
            const QStringList f = lines.at(index).split(QLatin1Char('\t'));
            int values[8] = {};
            // Field positions of the eight integers. values[0] and [1] are the month and day, [2]
            // is the cell colour, [3] the font colour, [4] and [5] the custom flags, [6] the
            // selected flag and [7] the tag. Fields 2, 4 and 8 (hint, font, date) are read apart.
            const int numeric[8] = {0, 1, 3, 5, 6, 7, 9, 10};
            if (f.size() != 11)
                DamagedCellFile(name, index + 1);
            for (int k = 0; k < 8; ++k)
                if (!Convert::tryToInt(f.at(numeric[k]), values[k]))
                    DamagedCellFile(name, index + 1);
            double date = 0;
            QFont font;
            // The month and day written in a record must match its place in the file, so reordered
            // records count as damage.
            if (values[0] != m || values[1] != d || !Convert::tryToDouble(f.at(8), date) ||
                !font.fromString(f.at(4)))
                DamagedCellFile(name, index + 1);
            TCellData& c = loaded[m][d];
            c.CellHint = Unescaped(f.at(2)).left(TYearPlanGrid::MaxHintLength);
            c.CellColor = values[2];
            c.CellFont = {font, values[3]};
            c.CustomColor = values[4] != 0;
            c.CustomFont = values[5] != 0;
            c.CellDate = date;
            c.Selected = values[6] != 0;
            c.Tag = values[7];
        }
    // Copied only after every record has passed its checks.
    for (int m = 1; m < TYearPlanGrid::RowCount; ++m)
        for (int d = 1; d <= 31; ++d)
            m_grid.CellData[m][d] = loaded[m][d];
    update();
}

void THebrewYearPlanner::SaveToFile(const QString& path) const
{
    // The whole text is built in memory first, so an exception from SaveToStream comes before the
    // file is written.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer);
    TextFile::writeBytes(path, buffer.data());
}

void THebrewYearPlanner::LoadFromFile(const QString& path)
{
    // A folder, a FIFO or a device is refused for what it is, a file over the limit as too large.
    LoadCells(TextFile::readBytes(path, kMaxCellFileSize), path);
}

// --- Painting ------------------------------------------------------------------------------

QImage THebrewYearPlanner::Render()
{
    // The image is reallocated only on a size change and is at least 1×1, so an empty widget still
    // gets a valid image.
    m_grid.CalcCellSizes(width(), height(), ArrowSize());
    if (m_control.size() != size())
        m_control = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&m_control);
    PaintTo(p);
    return m_control;
}

void THebrewYearPlanner::paintEvent(QPaintEvent*)
{
    // With off-screen drawing the picture is composed in m_control and then copied in one
    // drawImage; otherwise the grid paints straight onto the widget.
    if (m_drawOffScreen) {
        const QImage image = Render();
        QPainter p(this);
        p.drawImage(0, 0, image);
        return;
    }
    m_grid.CalcCellSizes(width(), height(), ArrowSize());
    QPainter p(this);
    PaintTo(p);
}

void THebrewYearPlanner::PaintTo(QPainter& p)
{
    const QDate today = SystemClock::today();
    // The today circle is drawn only when ShowToday is on and the shown year is the current one.
    const bool todayShown = m_showToday && today.year() == m_grid.Year;
    p.setRenderHint(QPainter::Antialiasing, false);
    // The whole widget is filled first because WA_OpaquePaintEvent means nothing else erases it.
    p.fillRect(QRect(QPoint(0, 0), size()), Colors::toQColor(m_color));
    int x = 0;
    for (int i = 0; i < TYearPlanGrid::ColCount; ++i) {
        const int w = m_grid.Widths[i];
        // Backgrounds by runs of equally coloured cells; the pseudo-row 13 closes the last run.
        int y = 0, runTop = 0;
        Colors::TColor runColor = m_grid.GetCellColor(i, 0);
        for (int j = 1; j <= TYearPlanGrid::RowCount; ++j) {
            y += m_grid.Heights[j - 1];
            const Colors::TColor c = m_grid.GetCellColor(i, j);
            // For example, if rows 0–2 share colour A and row 3 has B, one rectangle covers rows
            // 0–2 when row 3 is reached.
            if (c != runColor || j == TYearPlanGrid::RowCount) {
                p.fillRect(QRect(x, runTop, w, y - runTop), Colors::toQColor(runColor));
                runTop = y;
                runColor = c;
            }
        }
        y = 0;
        for (int j = 0; j < TYearPlanGrid::RowCount; ++j) {
            const int h = m_grid.Heights[j];
            // The cell rectangle leaves out its last pixel column and its top and bottom pixel
            // rows. For example, w 20 and h 18 at (0,0) give (0,1)–(18,16); the grid lines fall on
            // those edges.
            const QRect r(QPoint(x, y + 1), QPoint(x + w - 2, y + h - 2));
            if (!m_flatCells && (i == 0 || j == 0))
                DrawRaisedEdge(p, r);
            const QString& text = m_grid.Cells[i][j];
            if (!text.isEmpty()) {
                // The corner cell uses the year font, column 0 the month font and row 0 the grid's
                // day font. Every other cell uses the grid's per-cell font.
                const TPlannerFont& font = i == 0 ? (j == 0 ? m_yearFont : m_monthFont)
                                         : j == 0 ? m_grid.DayFont
                                                  : m_grid.GetCellFont(i, j);
                // The arrow rectangles are recomputed only here, when the corner cell has text.
                // mousePressEvent hit-tests the rectangles from the last paint.
                if (i == 0 && j == 0 && m_yearNavigators) {
                    m_grid.CalcNavigatorRects(ArrowSize());
                    DrawNavigator(p, m_grid.fYearNavLeft, true);
                    DrawNavigator(p, m_grid.fYearNavRight, false);
                }
                p.setFont(font.Font);
                p.setPen(Colors::toQColor(font.Color));
                DrawCentred(p, x, y, w, h, text);
                // Row j is the month and DayAt gives the day number shown in column i of that row.
                if (todayShown && i > 0 && j == today.month() && m_grid.DayAt(i, j) == today.day())
                    DrawTodayCircle(p, r, text,
                                    m_todayCircleFilled ? m_todayCircleColour : m_grid.GetCellColor(i, j));
            }
            y += h;
        }
        x += w;
    }
    if (m_gridLines)
        DrawGridLines(p);
}

void THebrewYearPlanner::DrawNavigator(QPainter& p, const QRect& r, bool left)
{
    // An empty arrow rectangle draws nothing.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.fillRect(r, Colors::toQColor(Colors::clBtnFace));
    DrawRaisedEdge(p, r);
    // The triangle's half-height is a quarter of the box height, at least 1, and the tip sits half
    // of that from the centre. A 16-high box gives half 4, so the tip is 2 px left of centre for
    // the left arrow and the back corners are 2 px right of it, 4 px above and below.
    const int half = std::max(1, r.height() / 4);
    const QPoint c = r.center();
    const int dx = left ? -half / 2 : half / 2;
    const QPoint tip(c.x() + dx, c.y());
    const QPoint back1(c.x() - dx, c.y() - half), back2(c.x() - dx, c.y() + half);
    p.setPen(Colors::toQColor(Colors::clBtnText));
    p.setBrush(Colors::toQColor(Colors::clBtnText));
    p.drawPolygon(QPolygon({tip, back1, back2}));
    p.setBrush(Qt::NoBrush);
}

void THebrewYearPlanner::DrawTodayCircle(QPainter& p, const QRect& r, const QString& text, Colors::TColor fill)
{
    // A 2-px ring in the circle colour with the chosen fill; the day's number is drawn again over
    // it in the today text colour.
    p.setPen(QPen(Colors::toQColor(m_todayCircleColour), 2));
    p.setBrush(Colors::toQColor(fill));
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.setPen(Colors::toQColor(m_todayTextColour));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void THebrewYearPlanner::DrawGridLines(QPainter& p)
{
    p.setPen(m_gridPen);
    // Starts at the last pixel of the heading column and heading row. Each of the 38 vertical
    // lines is twelve times the first month row's height long.
    int x = m_grid.Widths[0] - 1, y = m_grid.Heights[0] - 1;
    const int h = m_grid.Heights[1];
    for (int k = 1; k <= 38; ++k) {
        p.drawLine(x, y, x, y + 12 * h);
        if (k < 38)
            x += m_grid.Widths[k];
    }
    for (int k = 1; k <= 13; ++k) {
        // Each of the 13 horizontal lines runs from the first day column to one pixel before the
        // last vertical line.
        p.drawLine(m_grid.Widths[0], y, x - 1, y);
        if (k < 13)
            y += m_grid.Heights[k];
    }
}

void THebrewYearPlanner::Print(QPrinter& printer)
{
    // The orientation is set before begin() so the page uses it.
    printer.setPageOrientation(m_printOptions.Orientation);
    const QImage picture = Render();
    QPainter p;
    if (!p.begin(&printer))
        throw EFileError(QStringLiteral("Не удаётся начать печать"));
    const TPrintOptions& o = m_printOptions;
    const int pageW = printer.width(), pageH = printer.height();
    // The printable area between the margins, scaled by ReductionSize percent and at least 1. A
    // 3000-px page with 100-px margins at 50 % gives 1400.
    int w = std::max(1, (pageW - o.LeftMargin - o.RightMargin) * o.ReductionSize / 100);
    int h = std::max(1, (pageH - o.TopMargin - o.BottomMargin) * o.ReductionSize / 100);
    // Shrinks one side to keep the widget's proportions, with 64-bit products against overflow. A
    // 600×300 widget with w 1400 and h 1000 gives aspectH 700 ≤ 1000, so h becomes 700.
    if (o.PreserveAspect && width() > 0 && height() > 0) {
        const int aspectH = int(qint64(w) * height() / width());
        if (aspectH > h)
            w = std::max(1, int(qint64(h) * width() / height()));
        else
            h = std::max(1, aspectH);
    }
    p.drawImage(QRect(o.LeftMargin, o.TopMargin, w, h), picture);
    // Pixel-sized title fonts are scaled from 96 dpi to the printer's dpi; point-sized fonts are
    // left as they are.
    const double scale = printer.logicalDpiY() / 96.0;
    auto title = [&](const TPrintTitle& t, const QRect& band) {
        if (t.Caption().isEmpty() || band.height() <= 0)
            return;
        QFont f = t.Font().Font;
        if (f.pixelSize() > 0)
            f.setPixelSize(std::max(1, int(f.pixelSize() * scale)));
        p.setFont(f);
        p.setPen(Colors::toQColor(t.Font().Color));
        p.drawText(band, int(t.Alignment() | Qt::AlignVCenter), t.Caption());
    };
    // The header fills the top margin and the footer the band from the picture's bottom to the
    // page's end. An empty caption or a band with no height prints nothing.
    title(o.PrintHeader, QRect(o.LeftMargin, 0, w, o.TopMargin));
    title(o.PrintFooter, QRect(o.LeftMargin, o.TopMargin + h, w, pageH - o.TopMargin - h));
    if (!p.end())
        throw EFileError(QStringLiteral("Не удаётся завершить печать"));
}

// --- Mouse and hints -----------------------------------------------------------------------

void THebrewYearPlanner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_grid.CalcCellSizes(width(), height(), ArrowSize());
}

void THebrewYearPlanner::hideEvent(QHideEvent* event)
{
    EndHint();
    QWidget::hideEvent(event);
}

void THebrewYearPlanner::FireYearEvent(const TYearEvent& event) const
{
    // Callbacks fire only for a finished selection, with its days, months and dates.
    if (event && m_grid.hSelecting == ypSelected)
        event(m_grid.StDay, m_grid.EnDay, m_grid.StMonth, m_grid.EnMonth, m_grid.fStartDate, m_grid.fEndDate);
}

void THebrewYearPlanner::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // A right press reports the current selection and changes nothing.
    if (event->button() == Qt::RightButton) {
        FireYearEvent(OnMouseRightClick);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    // The arrows are tested before the cells. The selection is cleared even when SetYear does
    // nothing at a year limit.
    if (m_yearNavigators && (m_grid.fYearNavLeft.contains(pos) || m_grid.fYearNavRight.contains(pos))) {
        // An arrow changes the year and selects nothing.
        const bool back = m_grid.fYearNavLeft.contains(pos);
        m_grid.ClearSelection(Now());
        SetYear(m_grid.Year + (back ? -1 : 1));
        update();
        return;
    }
    int c = 0, r = 0;
    m_grid.XYToCell(pos.x(), pos.y(), c, r);
    // Press learns whether an OnClick handler exists. When it starts a drag selection, any hint is
    // closed.
    if (m_grid.Press(c, r, bool(OnClick), Now()) && m_grid.hSelecting == ypSelecting)
        EndHint();
    update();
}

void THebrewYearPlanner::mouseMoveEvent(QMouseEvent* event)
{
    if (m_hWaitingToDestroy)
        return;
    QWidget::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    // Moves outside the client area, such as during a captured drag, are ignored.
    if (!rect().contains(pos))
        return;
    m_grid.XYToCell(pos.x(), pos.y(), m_cX, m_cY);
    if (m_grid.Move(m_cX, m_cY)) {
        EndHint();  // no hints while a drag selection runs
        update();
        return;
    }
    ShowCellHint(m_cX, m_cY, event->globalPosition().toPoint());
}

void THebrewYearPlanner::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // OnSelectionEnd fires on every left release, and OnClick only when the button is released
        // inside the widget.
        m_grid.Release();
        if (OnSelectionEnd)
            OnSelectionEnd();
        if (OnClick && rect().contains(event->position().toPoint()))
            OnClick();
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

void THebrewYearPlanner::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        FireYearEvent(OnMouseRightClick);
    else if (event->button() == Qt::LeftButton)
        FireYearEvent(OnDblClick);
}

int THebrewYearPlanner::EffectiveHintDelay() const
{
    // With HintDelay 0 a hint stays up for 500 ms.
    return m_hintDelay > 0 ? m_hintDelay : ApplicationHintPause;
}

void THebrewYearPlanner::ShowCellHint(int cellX, int cellY, const QPoint& globalPos)
{
    // m_oldX and m_oldY survive EndHint, so a hint shows once per cell until the mouse reaches
    // another cell. The heading row and column have no hints.
    if ((cellX == m_oldX && cellY == m_oldY) || cellX == 0 || cellY == 0)
        return;
    const int day = m_grid.DayAt(cellX, cellY);
    // Day 0 marks a cell with no day of that month.
    if (day == 0)
        return;
    // The current date follows the mouse even when hints are off.
    m_currentDate = {day, cellY};
    if (!m_showHint && !m_parentShowHint)
        return;
    const TCellData& cell = m_grid.CellData[cellY][day];
    if (cell.CellHint.isEmpty() && !m_showDefaultHint)
        return;
    if (m_hUpdating) {
        // Another day asks while a hint is up: that hint ends; the next move here shows this one.
        EndHint();
        return;
    }
    m_oldX = cellX;
    m_oldY = cellY;
    m_hintText = cell.CellHint;
    // With no hint of its own, the text is the date: in long form with the month's name in the
    // Russian locale, or in DateValue's short form.
    if (m_hintText.isEmpty()) {
        const QDate date = DateValue::toQDate(cell.CellDate);
        m_hintText = m_longHint ? QLocale(QLocale::Russian).toString(date, QStringLiteral("d MMMM yyyy 'г.'"))
                                : DateValue::formatDate(cell.CellDate);
    }
    m_hintDate = cell.CellDate;
    m_hUpdating = true;
    // The box: one line per carriage return, as wide as the widest line.
    QString text = m_hintText;
    // A closing carriage return makes split end with one empty item, which is then removed. "a\rb"
    // gives a and b, and a text already ending in \r gets no second one.
    if (!text.endsWith(QLatin1Char('\r')))
        text += QLatin1Char('\r');
    QStringList lines = text.split(QLatin1Char('\r'));
    lines.removeLast();
    const QFontMetrics fm(m_hintFont.Font);
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    const int th = fm.height();
    const int n = int(lines.size());
    // With th 16, two lines, widest 50 and the mouse at (100,200), the box runs from (100,219) to
    // (154,253), that is 55×35, or n*th+3 high.
    m_hintBox = QRect(QPoint(globalPos.x(), globalPos.y() + th + 3),
                      QPoint(globalPos.x() + widest + 5 - 1, globalPos.y() + n * th + th + 6 - 1));
    m_hintWin->ActivateHint(m_hintBox, lines, m_hintFont, m_hintColor);
    m_hintTimer.start(EffectiveHintDelay());
}

void THebrewYearPlanner::EndHint()
{
    // May be called with no hint up: it only stops the timer, hides the window if there is one and
    // clears the shown flag.
    m_hintTimer.stop();
    if (m_hintWin)
        m_hintWin->hide();
    m_hUpdating = false;
}
