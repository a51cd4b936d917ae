// The table windows, the compass chart, the settings window and the test form.
#include "ArabicPoints.h"
#include "Calc_sweRu.h"
#include "ChartWheel.h"
#include "DateEdit.h"
#include "StrList.h"
#include "ErrorGuard.h"
#include "ChartData.h"
#include "DateValue.h"
#include "DbfRows.h"
#include "Dm.h"
#include "Folders.h"
#include "MGrid.h"
#include "MGridPoint.h"
#include "Messages.h"
#include "ShellFixture.h"
#include "SkyMap.h"
#include "SystemClock.h"
#include "TestHome.h"
#include "TestUnit.h"
#include "TestUnitCalc.h"
#include "TextFile.h"
#include "VarArrayDB.h"
#include "Zyqini.h"
#include "main.h"
#include "moon.h"
#include "setup.h"

#include <QApplication>
#include <QHeaderView>
#include <QButtonGroup>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPdfWriter>
#include <QPrinter>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test runs on a started main window. The last message is cleared first, so checks of
// Messages::lastMessage see only what the test itself caused.
class ChartTables : public StartedProgram {
protected:
    void SetUp() override
    {
        StartedProgram::SetUp();
        Messages::clearLastMessage();
    }
    // Tests create the global MGridPointFrm and MGridFrm with new. Deleting and nulling them here
    // keeps one test's forms from reaching the next test.
    void TearDown() override
    {
        delete MGridPointFrm;
        MGridPointFrm = nullptr;
        delete MGridFrm;
        MGridFrm = nullptr;
        StartedProgram::TearDown();
    }
    // Writes the user's natal file in the test home from the default lines for the date, with
    // indexes 3 and 4 replaced by the hour and minute. The chart commands that follow read this
    // file.
    void writeNatal(int day, int month, int year, int hour, int minute)
    {
        QStringList natal = ChartDataFile::defaultNatalLines(QDate(year, month, day));
        natal[3] = QString::number(hour);
        natal[4] = QString::number(minute);
        TextFile::writeLines(home->file("zyq_radix_db.ini"), natal);
    }
    static QString ini(const char* section, const char* key)
    {
        return ReadIniValue(QString::fromUtf8(section), QString::fromUtf8(key));
    }
    // The ID field is compared as a number because the table stores it as text such as 0.00.
    // Returns -1 when no row carries the id.
    static int rowOfId(const DbfRows& rows, int id)
    {
        const int f = rows.fieldIndex("ID");
        for (int r = 0; r < rows.rows.size(); ++r)
            if (rows.rows[r][f].toDouble() == id)
                return r;
        return -1;
    }

};

// A file that cannot be opened reads as empty, so the comparison still runs and simply fails.
QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(ChartTables, ArabicPointsTableShowsTheNatalPointsWhateverWasDrawnLast)
{
    writeNatal(15, 6, 1990, 11, 30);
    // The natal chart is drawn and then a horary chart, so the horary chart is the last one drawn.
    // The point table must still come from the natal file.
    window->Action("ToolButton2")->trigger();
    window->Action("ToolButton5")->trigger();  // a horary chart is drawn last
    MGridPointFrm = new TMGridPointFrm(window.get());
    MGridPointFrm->Fill();
    TStrList natal;
    natal.LoadFromFile(home->file("zyq_radix_db.ini"));
    const ArabicPoints::Result r = ArabicPoints::Compute(natal);
    // The table has a title row plus 19 points. Column 3 of each point must equal
    // ArabicPoints::Compute on the same natal lines, formatted the same way.
    ASSERT_EQ(MGridPointFrm->MGrid->rowCount(), 20);
    EXPECT_EQ(MGridPointFrm->MGrid->item(0, 3)->text(), "Координата");
    EXPECT_EQ(MGridPointFrm->MGrid->item(1, 0)->text(), "1. Колесо Фортуны");
    for (int k = 1; k <= 19; ++k)
        EXPECT_EQ(MGridPointFrm->MGrid->item(k, 3)->text(), ArabicPoints::FormatValue(r.value(k))) << k;
}

TEST_F(ChartTables, AspectTableAfterTheNatalChartComparesItWithItself)
{
    // After the natal chart, both aspect lists hold the natal bodies, so row i and column i are
    // the same body. There is a header row plus 10 bodies, and every diagonal cell is a 0
    // conjunction with its colour.
    window->Action("ToolButton2")->trigger();
    EXPECT_TRUE(window->Action("ToolButton12")->isEnabled());
    MGridFrm = new TMGridFrm(window.get());
    MGridFrm->Fill(AspectGrid::Compute(ChartEngine::LastAspectListA(), ChartEngine::LastAspectListB(), DMFrm->aspectclr));
    QTableWidget* g = MGridFrm->MGrid;
    ASSERT_EQ(g->rowCount(), 11);
    EXPECT_EQ(g->item(0, 0)->text(), "Тран.\\ Нат.");
    EXPECT_TRUE(g->item(1, 0)->text().startsWith("0 - Sun"));
    EXPECT_EQ(g->item(1, 0)->text(), g->item(0, 1)->text());
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(g->item(i, i)->text(), "0") << i;
        EXPECT_NE(g->item(i, i)->background().style(), Qt::NoBrush) << "the conjunction's colour";
    }
}

// Every title and body name is shown whole, on one line.
TEST_F(ChartTables, TableWindowsWidenTheirColumnsToTheLongestText)
{
    window->Action("ToolButton2")->trigger();
    MGridPointFrm = new TMGridPointFrm(window.get());
    MGridPointFrm->Fill();
    MGridFrm = new TMGridFrm(window.get());
    MGridFrm->Fill(AspectGrid::Compute(ChartEngine::LastAspectListA(), ChartEngine::LastAspectListB(), DMFrm->aspectclr));
    // In both grids, every cell's text must be narrower than its column, and the dialog must be at
    // least as wide as all the columns together.
    for (QTableWidget* g : {MGridPointFrm->MGrid, MGridFrm->MGrid}) {
        EXPECT_FALSE(g->wordWrap());
        int total = 0;
        for (int c = 0; c < g->columnCount(); ++c) {
            total += g->columnWidth(c);
            for (int r = 0; r < g->rowCount(); ++r) {
                if (const QTableWidgetItem* item = g->item(r, c)) {
                    EXPECT_LT(g->fontMetrics().horizontalAdvance(item->text()), g->columnWidth(c))
                        << item->text().toStdString();
                }
            }
        }
        EXPECT_GE(g->window()->width(), total) << "the dialog grows with its columns";
    }
    EXPECT_EQ(MGridPointFrm->MGrid->columnWidth(3), 89) << "a column wide enough keeps its width";
}

TEST_F(ChartTables, CompassChartIsTheSameInBothDirectionsAndAfterAnyChart)
{
    // The compass chart opened after a horary chart still shows the natal moment written above.
    // Its result is the natal file's own lines, and it fills 19 compass lines.
    writeNatal(15, 6, 1990, 11, 30);
    window->Action("ToolButton5")->trigger();
    window->Action("ToolButton23")->trigger();
    const QImage first = SkyMapFrm->Image1.image();
    EXPECT_EQ(SkyMapFrm->Label85->text(), "15.06.1990 11:30:00");
    EXPECT_EQ(RadixResultList.Lines(), TextFile::readLines(home->file("zyq_radix_db.ini")));
    EXPECT_EQ(CompassList.Count(), 19);

    // With the direction switch set to 0 and the natal chart drawn last, the menu item must paint
    // the very same image.
    WriteIniValue("Зодиак", "Направление", "0");
    window->Action("ToolButton2")->trigger();
    window->Action("N28")->trigger();  // the menu item forwards to the button
    EXPECT_EQ(SkyMapFrm->Image1.image(), first);
}

TEST_F(ChartTables, SettingsCancelKeepsEverythingAndOkReachesTheNextChart)
{
    // 1,5 is not a readable choice for the wheel switch, so the window shows its default, 1.
    WriteIniValue("Зодиак", "Направление", "1,5");
    const QByteArray shipped = bytes(QStringLiteral(ORBISCA_SOURCE_DATA) + "/Aspect.dbf");
    {
        TSetupFrm setup(window.get());
        setup.show();
        QApplication::processEvents();
        EXPECT_EQ(setup.Choice(setup.RGWheel), 1) << "an unreadable switch takes its default";
        EXPECT_EQ(setup.Choice(setup.Rg1Zodiak), 0);
        EXPECT_FALSE(setup.Rg4Ai->isVisible());
        // Choosing the sidereal zodiac reveals the ayanamsa group, and the Moon's switch is
        // toggled. Cancel must then discard all of it.
        setup.SetChoice(setup.Rg1Zodiak, 1);
        setup.Rg1ZodiakClick();
        EXPECT_TRUE(setup.Rg4Ai->isVisible());
        const int moon = rowOfId(setup.Bodies(), 1);
        setup.DBGrid1DblClick(moon, 2);
        setup.reject();
    }
    // After Cancel the zodiac index stays 0, the unreadable direction keeps its text, and no user
    // copy of Aspect.dbf is written.
    EXPECT_EQ(ini("Зодиак", "Индекс"), "0");
    EXPECT_EQ(ini("Зодиак", "Направление"), "1,5");
    EXPECT_FALSE(QFileInfo::exists(home->file("Aspect.dbf"))) << "Cancel writes no table";

    TSetupFrm setup(window.get());
    setup.show();
    QApplication::processEvents();
    // Each title of the body grid must be narrower than its column.
    for (int c = 0; c < 4; ++c) {  // every title of the body grid is shown whole
        const QString title = setup.DBGrid1->horizontalHeaderItem(c)->text();
        EXPECT_LT(setup.DBGrid1->horizontalHeader()->fontMetrics().horizontalAdvance(title),
                  setup.DBGrid1->columnWidth(c))
            << title.toStdString();
    }
    setup.SetChoice(setup.Rg1Zodiak, 1);
    setup.SetChoice(setup.Rg4Ai, 2);
    const int moon = rowOfId(setup.Bodies(), 1);
    // OK writes the choices: zodiac 1, ayanamsa 2, and the wheel switch rewritten as 1. Label1 of
    // the chart window then names the sidereal zodiac. The table goes to the user copy, while the
    // shipped Aspect.dbf keeps its bytes.
    setup.DBGrid1DblClick(moon, 2);  // the Moon leaves the natal ring
    setup.BitBtn1Click();
    EXPECT_EQ(setup.result(), QDialog::Accepted);
    EXPECT_EQ(ini("Зодиак", "Индекс"), "1");
    EXPECT_EQ(ini("Айанамса", "Индекс"), "2");
    EXPECT_EQ(ini("Зодиак", "Направление"), "1");
    EXPECT_TRUE(SkyMapFrm->Label1->text().contains("Сидерический"));
    EXPECT_EQ(bytes(QStringLiteral(ORBISCA_SOURCE_DATA) + "/Aspect.dbf"), shipped) << "the shipped table stays";
    ASSERT_TRUE(QFileInfo::exists(home->file("Aspect.dbf")));

    // The next natal chart uses zodiac index 1 and leaves out body 1, whose natal switch was
    // turned off.
    window->Action("N81")->trigger();
    EXPECT_EQ(ZodiacIndex, 1);
    for (const QString& line : RadixPlanetList.Lines())
        EXPECT_FALSE(line.startsWith("1 - ")) << "the Moon is hidden on the natal ring";
}

TEST_F(ChartTables, AspectGridRefusesBadValuesAndNewRecordsKeepChartsWorking)
{
    TSetupFrm setup(window.get());
    setup.show();
    QApplication::processEvents();
    const int colour = setup.Aspects().fieldIndex("COLORSTR");
    const QString before = setup.Aspects().rows[0][colour];
    // A text that is not a colour is told and undone in both the cell and the record. clRed is
    // then accepted into the record.
    setup.DBGrid2->item(0, colour)->setText("красный");
    EXPECT_TRUE(Messages::lastMessage().contains("не цвет"));
    EXPECT_EQ(setup.DBGrid2->item(0, colour)->text(), before);
    EXPECT_EQ(setup.Aspects().rows[0][colour], before);
    setup.DBGrid2->item(0, colour)->setText("clRed");
    EXPECT_EQ(setup.Aspects().rows[0][colour], "clRed");

    const int rows = setup.Aspects().rows.size();
    // N2Click appends a record, and OK saves it with the rest to the user's aspclr.dbf. A natal
    // chart drawn afterwards tells nothing, so the added record does not stop charts.
    setup.N2Click();
    ASSERT_EQ(setup.Aspects().rows.size(), rows + 1);
    setup.BitBtn1Click();
    const DbfRows saved = ReadDbfRows(home->file("aspclr.dbf"));
    EXPECT_EQ(saved.rows.size(), rows + 1);
    EXPECT_EQ(saved.rows[0][colour], "clRed");
    Messages::clearLastMessage();
    window->Action("ToolButton2")->trigger();
    EXPECT_TRUE(Messages::lastMessage().isEmpty()) << Messages::lastMessage().toStdString();
    EXPECT_GT(RadixResultList.Count(), 0);

    // Printing both tables to a PDF file must produce more than 1000 bytes.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(home->file("tables.pdf"));
    setup.PrintTables(printer);
    EXPECT_GT(QFileInfo(home->file("tables.pdf")).size(), 1000);
}

// The grid shows numbers with the decimal comma, takes them typed with a comma or a point,
// and the table keeps the point, whatever the locale the program runs under.
TEST_F(ChartTables, AspectGridShowsNumbersWithTheCommaAndTheTableKeepsThePoint)
{
    // Opens a fresh settings window on the aspects page. Assigning a new window to setup later
    // destroys the previous one.
    auto open = [this] {
        auto setup = std::make_unique<TSetupFrm>(window.get());
        setup->show();
        setup->PageControl1->setCurrentWidget(setup->DBGrid2);
        QApplication::processEvents();
        return setup;
    };
    std::unique_ptr<TSetupFrm> setup = open();
    const int id = setup->Aspects().fieldIndex("ID"), sun = setup->Aspects().fieldIndex("SUN");
    const int conjunction = rowOfId(setup->Aspects(), 0);
    ASSERT_GE(conjunction, 0);
    QTableWidget* grid = setup->DBGrid2;
    // The ID column shows two decimals and SUN shows one. The screen and the printed table use the
    // comma, while the record keeps the point.
    EXPECT_EQ(grid->item(conjunction, id)->text(), "0,00");
    EXPECT_EQ(grid->item(conjunction, sun)->text(), "5,0");
    EXPECT_EQ(setup->Aspects().rows[conjunction][sun], "5.0");
    EXPECT_EQ(setup->PrintedTables()[1].rows[conjunction][sun].text, "5,0") << "printed as shown";

    // Typed in the cell's editor, as the user does.
    const struct {
        const char* typed;
        const char* stored;
        const char* shown;
    } cases[] = {{"6,5", "6.5", "6,5"}, {"7.5", "7.5", "7,5"}, {" 4 ", "4.0", "4,0"}, {"6,5", "6.5", "6,5"}};
    // Both the comma and the point are accepted and surrounding spaces are trimmed, so ' 4 ' is
    // stored as 4.0. The last case types a comma again after a whole number. before tracks what
    // the editor must open with.
    QString before = "5,0";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QTableWidgetItem* item = grid->item(conjunction, sun);
        grid->setCurrentItem(item);
        grid->editItem(item);
        QApplication::processEvents();
        // While a cell is being edited, its line editor is a child of the viewport.
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), before) << "the cell being edited shows what the cell shows";
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(grid->item(conjunction, sun)->text(), c.shown);
        EXPECT_EQ(setup->Aspects().rows[conjunction][sun], c.stored);
        before = c.shown;
    }
    // A number that the field cannot hold is refused and told.
    grid->item(conjunction, id)->setText("1000");
    EXPECT_TRUE(Messages::lastMessage().contains("не умещается")) << Messages::lastMessage().toStdString();
    // The refused 1000 leaves the cell showing 0,00 and the record holding 0.00.
    EXPECT_EQ(grid->item(conjunction, id)->text(), "0,00");
    EXPECT_EQ(setup->Aspects().rows[conjunction][id], "0.00");

    // The saved file keeps 6.5 with the point, and a reopened window shows 6,5 again.
    setup->BitBtn1Click();
    const DbfRows saved = ReadDbfRows(home->file("aspclr.dbf"));
    EXPECT_EQ(saved.rows[conjunction][sun], "6.5") << "the file keeps the point";
    setup = open();
    EXPECT_EQ(setup->DBGrid2->item(conjunction, sun)->text(), "6,5") << "and the grid shows the comma after reopening";
    EXPECT_EQ(setup->DBGrid2->item(conjunction, id)->text(), "0,00");
}

namespace {
// The settings window with the colour dialog answered by the test.
class AnsweredColourSetup : public TSetupFrm {
public:
    using TSetupFrm::TSetupFrm;
    // answer is what the dialog returns. offered records the colour it opened with, and asked
    // counts the calls.
    QColor answer;  // invalid: the user cancels
    QColor offered;
    int asked = 0;

protected:
    QColor ChooseColour(const QColor& current) override
    {
        ++asked;
        offered = current;
        return answer;
    }
};
}  // namespace

TEST_F(ChartTables, ColourCellsHaveAnEllipsisButtonThatOpensTheColourDialog)
{
    AnsweredColourSetup setup(window.get());
    setup.show();
    QApplication::processEvents();
    setup.PageControl1->setCurrentWidget(setup.DBGrid2);
    const int colour = setup.Aspects().fieldIndex("COLORSTR");
    ASSERT_GE(colour, 0);
    setup.DBGrid2->item(0, colour)->setText("clRed");
    const QModelIndex cell = setup.DBGrid2->model()->index(0, colour);
    setup.DBGrid2->scrollTo(cell);
    QApplication::processEvents();
    const QRect rect = setup.DBGrid2->visualRect(cell);
    // The ellipsis button lies inside the visible cell and is more than 8 pixels wide, so the
    // clicks below land on it.
    const QRect button = TSetupFrm::EllipsisButtonRect(rect);
    ASSERT_TRUE(setup.DBGrid2->viewport()->rect().contains(button));
    ASSERT_TRUE(rect.contains(button));
    ASSERT_GT(button.width(), 8);

    // The swatch shows the colour and the button stands beside it, drawn over no swatch.
    const QImage shot = setup.DBGrid2->viewport()->grab().toImage();
    // In a grab of the viewport, the cell's left edge is red and the button's middle row has no
    // red. The swatch left of the button, 3 pixels in from each edge, is all red.
    EXPECT_EQ(shot.pixelColor(rect.left() + 2, rect.top() + 2), QColor(Qt::red));
    int red = 0;
    for (int x = button.left() + 1; x < button.right(); ++x)
        red += shot.pixelColor(x, button.center().y()) == QColor(Qt::red);
    EXPECT_EQ(red, 0) << "the button covers the right edge of the cell";
    int notRed = 0;  // the colour's name is not drawn over the swatch
    for (int y = rect.top() + 3; y < rect.bottom() - 2; ++y)
        for (int x = rect.left() + 3; x < button.left() - 3; ++x)
            notRed += shot.pixelColor(x, y) != QColor(Qt::red);
    EXPECT_EQ(notRed, 0);

    QWidget* viewport = setup.DBGrid2->viewport();
    // A click on the swatch asks nothing. A click on the button offers red and stores the blue
    // answer as clBlue in both the cell and the record.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(rect.left() + 4, rect.center().y()));
    EXPECT_EQ(setup.asked, 0) << "a click on the swatch opens nothing";

    setup.answer = QColor(0, 0, 255);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, button.center());
    EXPECT_EQ(setup.asked, 1);
    EXPECT_EQ(setup.offered, QColor(Qt::red)) << "the dialog starts at the cell's colour";
    EXPECT_EQ(setup.DBGrid2->item(0, colour)->text(), "clBlue");
    EXPECT_EQ(setup.Aspects().rows[0][colour], "clBlue");

    // An invalid colour counts as a cancelled dialog: asked rises to 2, but the record keeps
    // clBlue.
    setup.answer = QColor();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, button.center());
    EXPECT_EQ(setup.asked, 2);
    EXPECT_EQ(setup.Aspects().rows[0][colour], "clBlue") << "cancelled: the record stays";
}

TEST_F(ChartTables, PrintedTablesAreTheWindowsAcrossThePage)
{
    TSetupFrm setup(window.get());
    setup.show();
    QApplication::processEvents();
    // There are two tables, as the window shows them. The planets table has four headers, trimmed
    // texts and a switch printed as a picture index. The aspects table runs from ID to H, and its
    // colour prints as a swatch with no text.
    const QList<TSetupFrm::PrintedTable> tables = setup.PrintedTables();
    ASSERT_EQ(tables.size(), 2);
    // What the window shows, under its titles; the hidden column is not printed.
    EXPECT_EQ(tables[0].title, QStringLiteral("Планеты"));
    EXPECT_EQ(tables[0].headers, QStringList({QStringLiteral("№"), QStringLiteral("Обьект"), QStringLiteral("Натал"),
                                              QStringLiteral("Транзит")}));
    EXPECT_EQ(tables[0].rows.size(), setup.DBGrid1->rowCount());
    EXPECT_EQ(tables[0].rows[0][1].text, setup.DBGrid1->item(0, 1)->text().trimmed());
    EXPECT_GE(tables[0].rows[0][2].picture, 0) << "a switch prints its picture";
    EXPECT_EQ(tables[1].title, QStringLiteral("Аспекты"));
    EXPECT_EQ(tables[1].headers.first(), "ID");
    EXPECT_EQ(tables[1].headers.last(), "H");
    const int colour = tables[1].headers.indexOf("COLORSTR");
    ASSERT_GE(colour, 0);
    EXPECT_TRUE(tables[1].rows[0][colour].swatch.isValid());
    EXPECT_TRUE(tables[1].rows[0][colour].text.isEmpty());

    // Each value on one line, the columns spanning the page, in a readable size.
    for (const QPageLayout::Orientation orientation : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        QPdfWriter pdf(home->file("tables.pdf"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(orientation);
        pdf.setResolution(300);
        for (const TSetupFrm::PrintedTable& t : tables) {
            // In each orientation, LayOutTable splits the page width exactly among the columns,
            // and every header and cell fits its column with padding on both sides. In landscape
            // the font also stays at least 7 points.
            const TSetupFrm::PrintedLayout layout = TSetupFrm::LayOutTable(t, pdf, pdf.width());
            ASSERT_EQ(layout.widths.size(), t.headers.size());
            int sum = 0;
            for (int w : layout.widths)
                sum += w;
            EXPECT_EQ(sum, pdf.width()) << t.title.toStdString();
            const QFontMetricsF m(layout.font, &pdf);
            for (int c = 0; c < t.headers.size(); ++c) {
                EXPECT_LE(m.horizontalAdvance(t.headers[c]) + 2 * layout.padding, layout.widths[c]) << t.headers[c].toStdString();
                for (const QList<TSetupFrm::PrintedCell>& row : t.rows)
                    EXPECT_LE(m.horizontalAdvance(row[c].text) + 2 * layout.padding, layout.widths[c])
                        << t.title.toStdString() << " " << row[c].text.toStdString();
            }
            if (orientation == QPageLayout::Landscape) {
                EXPECT_GE(layout.font.pointSizeF(), 7.0) << t.title.toStdString();
            }
        }
    }
    // Painted on a page, both tables fill it across.
    QPdfWriter pdf(home->file("tables.pdf"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    setup.PrintTables(pdf);
    EXPECT_GT(QFileInfo(home->file("tables.pdf")).size(), 1000);
}

TEST_F(ChartTables, TestFormRowsAgreeWithTheAstronomyLibrary)
{
    // Moscow, 21 June 2024: sunset about 18:18 UT.
    const QString set = TestUnitCalc::RiseSetText(21, 6, 2024, 9, 37.6167, 55.75, 180, 2);
    // RiseSetText's reply is split on three spaces. Its second part is the sunset hour with a
    // decimal comma.
    const QStringList parts = set.split("   ");
    ASSERT_GE(parts.size(), 2) << set.toStdString();
    const double hour = parts[1].trimmed().replace(',', '.').toDouble();
    // The library gets the same place with the longitude's sign reversed. The fraction of its day
    // times 24 is the hour, which must match within 0.05 hours, or three minutes.
    const double library = CalcSunset(DateValue::encodeDate(2024, 6, 21), 55.75, -37.6167);
    const double libraryHour = (library - std::floor(library)) * 24.0;
    EXPECT_NEAR(hour, libraryHour, 0.05) << set.toStdString();
    EXPECT_TRUE(set.endsWith(".21.6.2024")) << set.toStdString();

    TTestUnitFrm form(window.get());
    // For 1 May 2024, Button4Click shows the Chinese year beginning 10 February 2024 and starts
    // housesfld with 4 and 0. After clearing, Button3Click fills text that splits into 40 lines.
    form.TargetDate->setDate(QDate(2024, 5, 1));
    form.Button4Click();
    EXPECT_EQ(form.val_chinese->text(), "10 февраля 2024 (Дракон [Chen]  Дерево Янь [Jia])");
    EXPECT_EQ(form.housesfld->toPlainText().split('\n').mid(0, 2), QStringList({"4", "0"}));
    form.housesfld->clear();
    form.Button3Click();
    EXPECT_EQ(form.housesfld->toPlainText().split('\n').size(), 40);
}
