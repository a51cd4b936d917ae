// The year planner: the control under the mouse, its hints, files and printing, and the Jewish
// holidays window with a golden picture of one year.
#define ENGINE_GOLDEN_DIR ORBISCA_GOLDEN_DIR
#include "GoldenImage.h"

#include "CalendarDates.h"
#include "Errors.h"
#include "HebrewYearplan.h"
#include "HebrewYearplanGrid.h"
#include "Jewish.h"
#include "Messages.h"
#include "SystemClock.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A fixed clock: 24 March 2024 (Purim of the leap year 5784), 10:30 in UTC+2.
class FixedClock {
public:
    // The default instant of 08:30 UTC is 10:30 in the UTC+2 zone set below.
    explicit FixedClock(QDateTime utc = QDateTime(QDate(2024, 3, 24), QTime(8, 30), Qt::UTC))
    {
        // The planner takes the current time and zone from these SystemClock sources, so the tests
        // see the same "today" on any machine.
        SystemClock::setNowSource([utc] { return utc; });
        SystemClock::setZoneSource([] { return QTimeZone(2 * 3600); });
    }
    // Clears both sources when the object is destroyed, so the fixed time lasts only for its
    // scope.
    ~FixedClock()
    {
        SystemClock::setNowSource({});
        SystemClock::setZoneSource({});
    }
};

// Returns the centre of the cell as its left edge plus half its width and its top plus half its
// height. Column 0 holds the month names.
QPoint CellCentre(const TYearPlanGrid& g, int column, int row)
{
    return QPoint(g.ColumnLeft(column) + g.Widths[column] / 2, g.RowTop(row) + g.Heights[row] / 2);
}

}  // namespace

// --- The control ---------------------------------------------------------------------------

namespace {

// Builds the event at a local position with the matching global point. QApplication::sendEvent
// delivers it synchronously, so its effect can be checked on the next line.
void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
// Following Qt's convention, button is the one that changed and buttons are those held afterwards.
void Press(QWidget* w, QPoint p) { SendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
// A move with the left button held counts as a drag.
void Drag(QWidget* w, QPoint p) { SendMouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
// A move with no button held counts as a hover.
void Hover(QWidget* w, QPoint p) { SendMouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
// The left button changed and none is held after the release.
void Release(QWidget* w, QPoint p) { SendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }

// Members are built in declaration order, so the clock is fixed before the planner is constructed
// and is still fixed when the planner is destroyed.
struct Planner : ::testing::Test {
    FixedClock clock;
    THebrewYearPlanner planner;
    Planner()
    {
        planner.resize(840, 528);
        planner.SetYear(2024);
        planner.SetShowHint(true);
    }
    // Each month is a grid row, so the month number doubles as the row index.
    QPoint Day(int month, int day) const
    {
        return CellCentre(planner.Grid(), planner.Grid().ColumnOfDay(month, day), month);
    }
};

}  // namespace

TEST_F(Planner, DefaultsOfTheControl)
{
    THebrewYearPlanner fresh;
    EXPECT_EQ(fresh.size(), QSize(615, 300));
    EXPECT_EQ(fresh.Year(), 2024) << "the current year";
    EXPECT_EQ(fresh.StartDayOfWeek(), ypMonday);
    EXPECT_EQ(fresh.DayColor(), Colors::clWhite);
    EXPECT_EQ(fresh.SelectionColor(), Colors::clBlue);
    EXPECT_EQ(fresh.TodayCircleColour(), Colors::clMaroon);
    EXPECT_TRUE(fresh.AllowSelections() && fresh.FlatCells() && fresh.GridLines() && fresh.UseFreeSpace());
    fresh.SetHintDelay(-5);
    // A negative delay is clamped to 0, and 0 makes the effective delay fall back to the
    // application's 500 ms.
    EXPECT_EQ(fresh.HintDelay(), 0);
    EXPECT_EQ(fresh.EffectiveHintDelay(), 500) << "the application's hint pause";
    // Clears the message first, so the check below sees only the message from SetAbout.
    Messages::clearLastMessage();
    fresh.SetAbout(abAbout);
    // The value abAbout is refused: the property stays abNone and a message names the class.
    EXPECT_EQ(fresh.About(), abNone);
    EXPECT_TRUE(Messages::lastMessage().contains("THebrewYearPlanner"));
}

TEST_F(Planner, TheMouseSelectsDays)
{
    int ends = 0;
    planner.OnSelectionEnd = [&] { ++ends; };
    Press(&planner, Day(3, 20));
    Drag(&planner, Day(2, 25));
    Drag(&planner, Day(2, 10));
    Drag(&planner, QPoint(-30, 5)) /* outside: ignored */;
    Release(&planner, Day(2, 10));
    // OnSelectionEnd fires once for the whole drag, not once per move.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(planner.Selecting(), ypSelected);
    EXPECT_EQ(planner.StartDate(), D(2024, 2, 10));
    EXPECT_EQ(planner.EndDate(), D(2024, 3, 20));

    std::vector<double> clicked;
    planner.OnDblClick = [&](int, int, int, int, double s, double e) { clicked = {s, e}; };
    Press(&planner, Day(5, 1));
    Release(&planner, Day(5, 1));
    SendMouse(&planner, QEvent::MouseButtonDblClick, Day(5, 1), Qt::LeftButton, Qt::LeftButton);
    Release(&planner, Day(5, 1));
    // A double click reports the single day as both the start and the end.
    EXPECT_EQ(clicked, (std::vector<double>{D(2024, 5, 1), D(2024, 5, 1)}));
    EXPECT_EQ(planner.Selecting(), ypSelected) << "the release after a double click keeps the day";

    bool right = false;
    planner.OnMouseRightClick = [&](int, int, int, int, double, double) { right = true; };
    // A right press on another day fires while a selection exists.
    SendMouse(&planner, QEvent::MouseButtonPress, Day(6, 1), Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(right);

    // A press on a month name clears the selection and the release selects nothing.
    Press(&planner, CellCentre(planner.Grid(), 0, 4));
    Release(&planner, CellCentre(planner.Grid(), 0, 4));
    EXPECT_EQ(planner.Selecting(), ypNotSelecting);
    // IsSelected reads the marks that painting sets, so the control is rendered before it is
    // queried.
    planner.Render();  // paints the selection marks
    EXPECT_FALSE(planner.IsSelected(D(2024, 1, 1)));
    EXPECT_FALSE(planner.IsSelected(D(2024, 5, 1)));
    right = false;
    SendMouse(&planner, QEvent::MouseButtonPress, Day(6, 1), Qt::RightButton, Qt::RightButton);
    // With the selection cleared, the same right press no longer fires the event.
    EXPECT_FALSE(right) << "no selection, no event";
}

TEST_F(Planner, TheCornerArrowsChangeTheYear)
{
    std::vector<std::string> events;
    planner.OnYearChange = [&] {
        // OnYearChange fires before the switch and still sees 2024 in both the year and the grid's
        // corner cell.
        events.push_back("change " + std::to_string(planner.Year()) + " " + planner.Grid().Cells[0][0].toStdString());
    };
    planner.OnYearChanged = [&] {
        events.push_back("changed " + std::to_string(planner.Year()) + " " + planner.Grid().Cells[0][0].toStdString());
    };
    // Painting lays out the grid, which gives the arrow rectangles read on the next line.
    planner.Render();
    const QPoint left = planner.Grid().fYearNavLeft.center(), right = planner.Grid().fYearNavRight.center();
    Press(&planner, left);
    Release(&planner, left);
    EXPECT_EQ(planner.Year(), 2023);
    EXPECT_EQ(events, (std::vector<std::string>{"change 2024 2024", "changed 2023 2023"}));
    // Changing the year reloads the holidays, so the new year has its own Pesach.
    EXPECT_EQ(planner.GetCellData(D(2023, 4, 6)).CellHint, "Pesach") << "the holidays of the new year";
    EXPECT_EQ(planner.Selecting(), ypNotSelecting) << "the arrow's release selects nothing";
    planner.Render();
    EXPECT_FALSE(planner.IsSelected(D(2023, 1, 1)));
    Press(&planner, right);
    Release(&planner, right);
    Press(&planner, right);
    Release(&planner, right);
    EXPECT_EQ(planner.Year(), 2025);

    planner.SetYear(9999);
    Press(&planner, right);
    Release(&planner, right);
    // 9999 is the upper end, and the right arrow leaves it unchanged.
    EXPECT_EQ(planner.Year(), 9999);
    planner.SetYear(1);
    Press(&planner, left);
    // 1 is the lower end, and a press on the left arrow leaves it unchanged.
    EXPECT_EQ(planner.Year(), 1);
    planner.Render();  // a year at the edge of the range paints
}

TEST_F(Planner, HintsComeOncePerDayAndEnd)
{
    // A delay of 40 ms lets the hint expire well within the 2000 ms waits below.
    planner.SetHintDelay(40);
    Hover(&planner, Day(3, 24));
    ASSERT_TRUE(planner.HintShown());
    EXPECT_EQ(planner.HintText(), "Purim");
    EXPECT_EQ(planner.CurrentDate().Day, 24);
    EXPECT_EQ(planner.CurrentDate().Month, 3);
    const QFontMetrics fm(planner.HintFont().Font);
    const QPoint global = planner.mapToGlobal(Day(3, 24));
    // The box opens one line height plus 3 px below the cursor, with the text's advance plus 5 as
    // width. For a 15 px line it starts 18 px lower and is 18 px tall.
    EXPECT_EQ(planner.HintBox(), QRect(QPoint(global.x(), global.y() + fm.height() + 3),
                                       QSize(fm.horizontalAdvance("Purim") + 5, fm.height() + 3)));
    // Within the same cell nothing changes; the hint ends after its delay and stays away.
    Hover(&planner, Day(3, 24) + QPoint(2, 3));
    EXPECT_TRUE(planner.HintShown());
    QTRY_VERIFY_WITH_TIMEOUT(!planner.HintShown(), 2000);
    Hover(&planner, Day(3, 24) + QPoint(-2, 1));
    // After its delay has run out, the hint does not come back while the mouse stays on the same
    // day.
    EXPECT_FALSE(planner.HintShown());

    // Another day while a hint is up ends it; the next move there shows the new one.
    Hover(&planner, Day(3, 20));
    ASSERT_TRUE(planner.HintShown());
    // A day without a holiday gets the long date as its default hint.
    EXPECT_EQ(planner.HintText(), "20 марта 2024 г.");
    Hover(&planner, Day(3, 21));
    // The first move to another day only ends the current hint.
    EXPECT_FALSE(planner.HintShown());
    Hover(&planner, Day(3, 21));
    EXPECT_TRUE(planner.HintShown());
    EXPECT_EQ(planner.HintDate(), D(2024, 3, 21));

    // A drag selection ends the hint and shows none.
    Press(&planner, Day(4, 2));
    // A press ends the hint, and no hint appears during the drag.
    EXPECT_FALSE(planner.HintShown());
    Drag(&planner, Day(4, 9));
    EXPECT_FALSE(planner.HintShown());
    Release(&planner, Day(4, 9));

    planner.SetLongHint(false);
    Hover(&planner, Day(5, 5));
    // With the long hint off, the default hint is the short numeric date.
    EXPECT_EQ(planner.HintText(), "05.05.2024");
    planner.SetShowDefaultHint(false);
    QTRY_VERIFY_WITH_TIMEOUT(!planner.HintShown(), 2000);
    Hover(&planner, Day(5, 6));
    EXPECT_FALSE(planner.HintShown()) << "no default hint";
    Hover(&planner, Day(4, 23));
    // A holiday hint still shows after default hints are turned off.
    EXPECT_EQ(planner.HintText(), "Pesach");
}

TEST_F(Planner, DayRecordsSaveAndLoadAsPlainText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cells.txt");
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(13);
    planner.SetColorAtDate(D(2024, 7, 4), Colors::clLime, true);
    planner.SetFontAtDate(D(2024, 7, 4), {font, Colors::clNavy}, true);
    // The carriage return, tab, backslash and 200 repeated characters test both escaping and the
    // length limit when the file is saved.
    planner.SetHintAtDate(D(2024, 7, 5), QString("Line one\rline\ttwo \\ three") + QString(200, 'x'), true);
    planner.SaveToFile(path);
    const QByteArray saved = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The saved file holds the font's family name itself, so loading needs nothing beyond the
    // file.
    EXPECT_TRUE(saved.contains("DejaVu Serif")) << "the font is described, not referenced";

    planner.ClearCells();
    EXPECT_FALSE(planner.GetCellData(D(2024, 7, 4)).CustomColor);
    // ClearCells removes the holiday marks as well as the custom cells.
    EXPECT_FALSE(planner.GetCellData(D(2024, 3, 24)).CustomColor) << "the holiday marks are cleared too";
    planner.LoadFromFile(path);
    const TCellData c = planner.GetCellData(D(2024, 7, 4));
    EXPECT_TRUE(c.CustomColor && c.CustomFont);
    EXPECT_EQ(c.CellColor, Colors::clLime);
    EXPECT_EQ(c.CellFont.Font.family(), "DejaVu Serif");
    EXPECT_EQ(c.CellFont.Font.pixelSize(), 13);
    EXPECT_EQ(c.CellFont.Color, Colors::clNavy);
    EXPECT_EQ(c.CellDate, D(2024, 7, 4));
    EXPECT_EQ(planner.GetCellData(D(2024, 7, 5)).CellHint,
              (QString("Line one\rline\ttwo \\ three") + QString(200, 'x')).left(125));
    // Purim's hint is back after loading from the file.
    EXPECT_EQ(planner.GetCellData(D(2024, 3, 24)).CellHint, "Purim");

    // A damaged file changes nothing.
    QByteArray damaged = saved;
    // A numeric field turned into words makes the file unreadable.
    damaged.replace("\t-1\r\n", "\tminus one\r\n");
    QBuffer buffer(&damaged);
    buffer.open(QIODevice::ReadOnly);
    planner.SetHintAtDate(D(2024, 7, 4), "kept", false);
    EXPECT_THROW(planner.LoadFromStream(buffer), EFileError);
    // The failed load leaves a hint set just before it unchanged.
    EXPECT_EQ(planner.GetCellData(D(2024, 7, 4)).CellHint, "kept");
    // A file cut in half fails the same way.
    QByteArray truncated = saved.left(saved.size() / 2);
    QBuffer half(&truncated);
    half.open(QIODevice::ReadOnly);
    EXPECT_THROW(planner.LoadFromStream(half), EFileError);
    // A folder path also raises EFileError.
    EXPECT_THROW(planner.LoadFromFile(dir.path()), EFileError) << "a folder is no cell file";
}

TEST_F(Planner, PrintsToPdfWithHeaderAndFooter)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("year.pdf"));
    planner.PrintOptions().TopMargin = 300;
    planner.PrintOptions().BottomMargin = 300;
    planner.PrintOptions().PrintHeader.SetCaption("Jewish Holidays 2024");
    int changes = 0;
    planner.PrintOptions().PrintFooter.OnChange = [&] { ++changes; };
    planner.PrintOptions().PrintFooter.SetAlignment(Qt::AlignRight);
    planner.PrintOptions().PrintFooter.SetCaption("Zyq Orbisca");
    // The footer's OnChange fires once for each setter called: alignment and caption make 2.
    EXPECT_EQ(changes, 2);
    planner.Print(printer);
    // Print itself switches the printer to landscape.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    const QFileInfo pdf(dir.filePath("year.pdf"));
    ASSERT_TRUE(pdf.exists());
    // More than 2000 bytes shows that the PDF holds drawn content.
    EXPECT_GT(pdf.size(), 2000);
}

// --- The window ----------------------------------------------------------------------------

TEST(JewishWindow, ShowsTheCurrentYearWithItsSettings)
{
    FixedClock clock(QDateTime(QDate(2026, 12, 16), QTime(9, 41), Qt::UTC));
    TJewishFrm window;
    EXPECT_EQ(window.windowTitle(), "Jewish Holidays");
    // The designed year of 2012 holds until the show event loads the year of the fixed clock.
    EXPECT_EQ(window.HebrewYearPlanner1->Year(), 2012) << "as designed, until the window shows";
    window.show();
    EXPECT_EQ(window.HebrewYearPlanner1->Year(), 2026);
    EXPECT_EQ(window.size(), QSize(852, 540));
    // The window is 12 px larger in each direction, which leaves a 6 px margin on every side.
    EXPECT_EQ(window.HebrewYearPlanner1->size(), QSize(840, 528));
    EXPECT_EQ(window.HebrewYearPlanner1->DayColor(), 12376032);
    EXPECT_FALSE(window.HebrewYearPlanner1->FlatCells());
    EXPECT_TRUE(window.HebrewYearPlanner1->ShowToday());
}

TEST(JewishWindow, ShrinksNoFurtherThanTheGridReads)
{
    FixedClock clock(QDateTime(QDate(2026, 12, 16), QTime(9, 41), Qt::UTC));
    TJewishFrm window;
    window.show();
    window.resize(600, 380);
    QCoreApplication::processEvents();
    THebrewYearPlanner& p = *window.HebrewYearPlanner1;
    // The planner follows the window minus the 12 px margins, but never goes below its
    // minimumSizeHint.
    EXPECT_EQ(p.size(), p.minimumSizeHint().expandedTo(QSize(600 - 12, 380 - 12)));
    // Two-digit days with a gap on either side, the month names and the year whole.
    const TYearPlanGrid& g = p.Grid();
    const QFontMetrics days(p.DayFont().Font), months(p.MonthFont().Font);
    // TextGap is applied on both sides of the text.
    const int gaps = 2 * TYearPlanGrid::TextGap;
    EXPECT_GE(g.Widths[1], days.horizontalAdvance("28") + gaps);
    EXPECT_GE(g.Heights[1], days.height() + gaps);
    EXPECT_GE(g.Widths[0], months.horizontalAdvance(QString::fromUtf8("Сентябрь")) + gaps);
    // Smaller than it opens, and within a laptop's screen.
    EXPECT_LT(window.minimumSize().width(), 852);
    EXPECT_LT(window.minimumSize().height(), 540);
}

// The year 2024 (a leap year of the Hebrew calendar: Purim on 24-25 March) with today on
// 20 March and a selection from 6 to 14 May. Set ORBISCA_REGEN_GOLDEN=1 to write the picture
// anew (tools/regen_golden.sh).
TEST(JewishWindow, GoldenYear2024)
{
    // Fixes today at 20 March 2024, so the today circle appears in the picture.
    FixedClock clock(QDateTime(QDate(2024, 3, 20), QTime(8, 30), Qt::UTC));
    TJewishFrm window;
    window.show();
    THebrewYearPlanner& p = *window.HebrewYearPlanner1;
    ASSERT_EQ(p.Year(), 2024);
    p.SelectCells(D(2024, 5, 6), D(2024, 5, 14));
    // The rendered planner must match the stored picture within a tolerance of 0.01.
    expectMatchesGolden(p.Render(), QStringLiteral("jewish_holidays_2024"), 0.01);
}
