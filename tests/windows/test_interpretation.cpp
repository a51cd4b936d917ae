// The interpretation reports, the house rulers and the progress dialog.
#include "Dm.h"
#include "ErrorGuard.h"
#include "Errors.h"
#include "HandChartReports.h"
#include "InterpretationReports.h"
#include "Messages.h"
#include "Progress.h"
#include "ProgressTimes.h"
#include "ReportFrm.h"
#include "Ruler.h"
#include "RulerTable.h"
#include "StrList.h"
#include "SystemClock.h"
#include "TestHome.h"
#include "TextFile.h"
#include "TextSection.h"
#include "Zyqini.h"
#include "main.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include "ShellFixture.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// The chart worked out by hand, with no message left from an earlier test.
class HandChart : public HandChartReports {
protected:
    // The base setup runs first so the chart exists, and the recorded message is cleared after it,
    // so tests that read Messages::lastMessage see only messages from their own steps.
    void SetUp() override
    {
        HandChartReports::SetUp();
        Messages::clearLastMessage();
    }
};

TEST_F(HandChart, RulerTableAndDescriptions)
{
    // Rows are indexed from 0, so rows[0] is house 1, rows[7] is house 8 and rows[11] is house 12.
    const RulerTable::Table t = RulerTable::Build();
    const RulerTable::Row& h1 = t.rows[0];
    EXPECT_EQ(h1.house, " House 1");
    EXPECT_EQ(h1.cusp, "10");
    EXPECT_EQ(QStringList({h1.modern, h1.classical, h1.exalted, h1.fall, h1.detriment}),
              QStringList({"Mars", "Mars", "Sun", "Saturn", "Venus"}));
    EXPECT_EQ(t.rows[7].modern, "Pluto");
    EXPECT_EQ(t.rows[7].classical, "Mars");
    EXPECT_EQ(t.rows[11].classical, "Jupiter") << "house 12 over 0° Aries: Pisces";
    // The bodies of all twelve rows are gathered in house order, so one comparison checks both
    // which houses hold planets and which are empty (empty string).
    QStringList bodies;
    for (const RulerTable::Row& r : t.rows)
        bodies << r.bodies;
    EXPECT_EQ(bodies, QStringList({"Jupiter(1),", "", "", "Chiron(8),", "Sun(19),", "", "", "", "Moon(6),", "", "",
                                   "Venus(-10),"}));
    // A work line joins the house number and the body entry with a dash: the Sun entry in row 4,
    // house 5, gives "5-Sun(19)".
    EXPECT_TRUE(t.workLines.contains("5-Sun(19)"));

    // The expected list is built from a heading plus AppendTextSection with the same section
    // number and file, so the test checks which headings Describe emits and in what order, not the
    // section text itself.
    QStringList expectSun{QStringLiteral("Управитель 5 дома в 5 доме ")};
    calc::AppendTextSection(expectSun, 555, Reports::HouseRulersFile);
    EXPECT_EQ(RulerTable::Describe(t, 5, nullptr), expectSun) << "modern and classical ruler at once: one text";
    QStringList expectJupiter{QStringLiteral("Управитель 9 дома в 1 доме ")};
    calc::AppendTextSection(expectJupiter, 991, Reports::HouseRulersFile);
    // Jupiter, the body in house 1, rules houses 9 and 12, so both headings appear, in the order 9
    // then 12.
    expectJupiter << QStringLiteral("Управитель 12 дома в 1 доме ");
    calc::AppendTextSection(expectJupiter, 12121, Reports::HouseRulersFile);
    EXPECT_EQ(RulerTable::Describe(t, 1, nullptr), expectJupiter) << "a ruler of two houses: two texts";

    TRulerFrm window;
    window.Fill(t);
    // Word wrap is off, so each of the 8 header texts must be narrower than its column or it would
    // be cut off rather than wrapped.
    for (int c = 0; c < 8; ++c) {
        const QString header = window.MGrid->item(0, c)->text();
        EXPECT_LT(window.MGrid->fontMetrics().horizontalAdvance(header), window.MGrid->columnWidth(c))
            << "the header is shown whole: " << header.toStdString();
    }
    EXPECT_FALSE(window.MGrid->wordWrap());
}

TEST_F(HandChart, RulerWindowDescribesTheClickedHouse)
{
    TRulerFrm frm;
    frm.Fill(RulerTable::Build());
    // Grid row 0 is the header row, so grid row n holds house n; row 5 shows the Sun entry that
    // sits in t.rows[4].
    EXPECT_EQ(frm.MGrid->item(0, 7)->text(), "Планеты в доме");
    EXPECT_EQ(frm.MGrid->item(5, 7)->text(), "Sun(19),");
    // Row 2 is a house with no bodies, so the click only reports that and leaves Memo2 empty.
    frm.MGrid->setCurrentCell(2, 7);
    frm.PlanetClick();
    EXPECT_EQ(Messages::lastMessage(), "В выбранном доме нет планет! ");
    EXPECT_TRUE(frm.Memo2->toPlainText().isEmpty());
    frm.MGrid->setCurrentCell(5, 7);
    frm.PlanetClick();
    EXPECT_TRUE(frm.Memo2->toPlainText().startsWith(QStringLiteral("Управитель 5 дома в 5 доме")));
    EXPECT_TRUE(frm.Memo2->toPlainText().contains(QStringLiteral("Любовь к жизни здесь удвоена"))) << "the ruler of 5 in 5";
    // Describing a house must not leave a progress dialog open behind the window.
    EXPECT_EQ(ProgressFrm, nullptr);
}

TEST_F(HandChart, SavedReportReadsBackAndAsksBeforeReplacing)
{
    TPlanetZodiacFrm frm;
    const QStringList lines = Reports::PlanetsInSigns(nullptr);
    frm.SetLines(lines);
    const QString txt = home->file("report.txt");
    ASSERT_TRUE(frm.SaveTo(txt));
    EXPECT_EQ(TextFile::readLines(txt), lines);
    // The first save goes to a file that does not exist yet, so no question about replacing it is
    // recorded.
    EXPECT_TRUE(Messages::lastMessage().isEmpty());
    ASSERT_TRUE(frm.SaveTo(txt));
    EXPECT_TRUE(Messages::lastMessage().contains(QStringLiteral("уже существует"))) << "asked before replacing";
    const QString doc = home->file("report.doc");
    ASSERT_TRUE(frm.SaveTo(doc));
    EXPECT_EQ(TextFile::readLines(doc), lines) << "a .doc name gets the same plain text";
    // The message is cleared here so that the check after the failing write cannot pass on the
    // earlier replace question.
    Messages::clearLastMessage();
    EXPECT_FALSE(frm.SaveTo(home->file("no/such/folder/r.txt")));
    EXPECT_FALSE(Messages::lastMessage().isEmpty()) << "a failed write is reported";
    // A read-only file is told at once, without the question whether to replace it, and kept.
    frm.SetLines({QStringLiteral("другой отчёт")});
    // Write permission is removed so the next save hits a protected file that already exists.
    ASSERT_TRUE(QFile::setPermissions(txt, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // Counting messages, not only reading the last one, shows that exactly one message came: the
    // protection notice with no replace question before it.
    const int told = Messages::messageCount();
    EXPECT_FALSE(frm.SaveTo(txt));
    EXPECT_EQ(Messages::messageCount(), told + 1);
    EXPECT_EQ(Messages::lastMessage(), QStringLiteral("Файл «%1» защищён от записи").arg(txt));
    // The file still holds the earlier report, not the new single line.
    EXPECT_EQ(TextFile::readLines(txt), lines);
}

// In each report window the keys move through the text as they do in a text: the page keys
// by a page, Ctrl+Home and Ctrl+End (also from the keypad) to the start and the end.
TEST_F(HandChart, ReportWindowsGoToTheStartAndTheEndWithCtrlHomeAndCtrlEnd)
{
    // Four report window types share the TReportFrm base and its Memo, so one loop runs the same
    // key checks on each.
    std::unique_ptr<TReportFrm> windows[] = {std::make_unique<TPlanetZodiacFrm>(),
                                             std::make_unique<TPlanetHousesFrm>(),
                                             std::make_unique<THouseinHouseFrm>(), std::make_unique<TPlanetAspectFrm>()};
    QStringList lines;
    // Ten copies of one report make the text long enough to span several pages.
    for (int i = 0; i < 10; ++i)
        lines << Reports::PlanetsInSigns(nullptr);
    for (const std::unique_ptr<TReportFrm>& frm : windows) {
        SCOPED_TRACE(frm->windowTitle().toStdString());
        frm->SetLines(lines);
        frm->show();
        // The window is shown and events are processed so that layout has given the scroll bar its
        // range before it is checked.
        QApplication::processEvents();
        QScrollBar* bar = frm->Memo->verticalScrollBar();
        // More than two pages mean Page Up from the end cannot reach the top, and Page Down from
        // the top cannot reach the end, so those moves can be seen in the bar value.
        ASSERT_GT(bar->maximum(), 2 * bar->pageStep()) << "a text of several pages";
        QTest::keyClick(frm->Memo, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(bar->value(), bar->maximum());
        QTest::keyClick(frm->Memo, Qt::Key_PageUp);
        EXPECT_LT(bar->value(), bar->maximum());
        QTest::keyClick(frm->Memo, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(bar->value(), 0);
        QTest::keyClick(frm->Memo, Qt::Key_PageDown);
        EXPECT_GT(bar->value(), 0);
        // The keypad modifier stands for the Home and End keys on the numeric keypad.
        QTest::keyClick(frm->Memo, Qt::Key_Home, Qt::ControlModifier | Qt::KeypadModifier);
        EXPECT_EQ(bar->value(), 0);
        QTest::keyClick(frm->Memo, Qt::Key_End, Qt::ControlModifier | Qt::KeypadModifier);
        EXPECT_EQ(bar->value(), bar->maximum());
        frm->close();
    }
}

TEST(ProgressDialog, RunsAreModalCloseAtTheLastStepAndOnAnError)
{
    // ProgressCancelled is global, so it is reset before each run.
    ProgressCancelled = false;
    // Execute takes the current step, the total, a title and a text; a call whose step equals its
    // total ends the run.
    EXPECT_TRUE(TProgressFrm::Execute(1, 1, " Информация", "one"));
    EXPECT_EQ(ProgressFrm, nullptr) << "a run of one step frees the dialog in the same call";

    ProgressCancelled = false;
    TProgressFrm::Execute(1, 4, " Информация", "first");
    ASSERT_NE(ProgressFrm, nullptr);
    EXPECT_EQ(ProgressFrm->windowModality(), Qt::ApplicationModal);
    TProgressFrm::Execute(2, 4, " Информация", "second");
    // The gauge shows step over total as a percentage: 2 of 4 gives 50.
    EXPECT_EQ(ProgressFrm->Gauge1->value(), 50);
    EXPECT_EQ(ProgressFrm->Descr->text(), "second");
    EXPECT_EQ(ProgressFrm->windowTitle(), " Информация");
    ProgressFrm->close();
    EXPECT_FALSE(TProgressFrm::Execute(3, 4, " Информация", "third")) << "closed: the rest of the run goes on without it";
    EXPECT_EQ(ProgressFrm, nullptr);

    try {
        // The guard lives only inside the try block, so the throw destroys it during unwinding,
        // and that frees the dialog before the catch runs.
        ProgressRunGuard guard;
        TProgressFrm::Execute(1, 10, " Информация", "x");
        ASSERT_NE(ProgressFrm, nullptr);
        throw EFileError("missing");
    } catch (const EFileError&) {
    }
    EXPECT_EQ(ProgressFrm, nullptr) << "an error closes the dialog";
    // Events left over from the closed dialog are processed here so they do not reach the next
    // test.
    QApplication::processEvents();
}

// The commands of the main window on the chart it draws at start.
class ReportCommands : public StartedProgram {
protected:
    // Triggers a command and returns the text of the modal window it shows (then closed).
    QString runAndClose(const char* command)
    {
        // Triggering a command that shows a modal window does not return until that window closes.
        // The timer is therefore started first: its 5 ms ticks fire inside the modal event loop,
        // copy the visible text and close the window.
        QString text;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* report = qobject_cast<TReportFrm*>(w)) {
                text = report->Memo->toPlainText();
            } else if (auto* ruler = qobject_cast<TRulerFrm*>(w)) {
                // For the ruler window, cell (1, 0) is the first column of the house 1 row.
                text = ruler->MGrid->item(1, 0)->text();
            } else {
                return;  // the progress dialog or nothing yet
            }
            // The timer is stopped before the close so that no later tick touches the closed
            // window.
            poll.stop();
            w->close();
        });
        poll.start();
        window->Action(command)->trigger();
        return text;
    }
};

TEST_F(ReportCommands, EachCommandShowsItsReport)
{
    // A chart with more than nine planets ensures each report has sections to show.
    ASSERT_GT(RadixPlanetList.Count(), 9);
    // Each report opens with the Sun's section, the houses in signs with the first house's.
    const QString signs = runAndClose("ToolButton18");
    // Each report starts with the separator line and then a blank line.
    EXPECT_TRUE(signs.startsWith(Reports::SeparatorLine() + "\n\n") && signs.contains(QStringLiteral("Солнц")));
    const QString houses = runAndClose("ToolButton19");
    EXPECT_TRUE(houses.startsWith(Reports::SeparatorLine() + "\n\n") && houses.contains(QStringLiteral("Солнц")));
    const QString cusps = runAndClose("ToolButton21");
    EXPECT_TRUE(cusps.startsWith(Reports::SeparatorLine() + "\n\n") &&
                cusps.contains(QRegularExpression(QStringLiteral("перв(ом|ый) дом"))));
    const QString aspects = runAndClose("ToolButton22");
    EXPECT_TRUE(aspects.contains(" SUN  ( "));
    EXPECT_EQ(runAndClose("ToolButton22"), aspects) << "a second run shows the text once";
    // The ruler command gives the house label with its leading space.
    EXPECT_EQ(runAndClose("ToolButton6"), " House 1");
    EXPECT_EQ(ProgressFrm, nullptr);
    // After the commands have run, no progress dialog is left and the N20 action is enabled.
    EXPECT_TRUE(window->Action("N20")->isEnabled());
    ASSERT_NE(PlanetAspectFrm, nullptr) << "the aspects window stays";
    window.reset();
    EXPECT_EQ(PlanetAspectFrm, nullptr) << "and goes with the main window";
}

TEST_F(ReportCommands, MissingTextFileIsReportedAndClosesTheProgress)
{
    QTemporaryDir empty;
    // Pointing the data folder at an empty temporary folder makes the text files the report reads
    // missing.
    Folders::setDataDirOverride(empty.path());
    window->Action("ToolButton18")->trigger();
    EXPECT_FALSE(OrbiscaApplication::lastError().isEmpty());
    EXPECT_EQ(ProgressFrm, nullptr);
    EXPECT_EQ(PlanetZodiacFrm, nullptr);
    // The failed command leaves no progress dialog, no report window and no modal window behind.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
