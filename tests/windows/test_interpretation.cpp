// The interpretation reports, the house rulers and the progress dialog.
#include "Dm.h"
#include "ErrorGuard.h"
#include "Errors.h"
#include "HandChart.h"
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
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include "ShellFixture.h"
#include <gtest/gtest.h>
#include <memory>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
QT_END_NAMESPACE

namespace {

QString bodyLine(int id, const char* name, const char* pos, const char* dm) { return HandBodyLine(id, name, pos, dm); }
void setCusps(const QList<double>& cusps) { SetHandCusps(cusps); }

// The chart worked out by hand: cusps at 10°, 40°, ... 340°; the Sun at 130° (Leo, house 5,
// score 19), the Moon at 250° (Sagittarius, house 9, score 6), Venus at 5°30' (Aries, house
// 12, score -10), Jupiter retrograde at 10° (Aries, house 1, score 1), Chiron at 100°
// (Cancer, house 4, score 8); Mercury, Mars and Saturn hidden.
class HandChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = std::make_unique<TestHome>();
        SetHandChart();
        Messages::clearLastMessage();
    }
    void TearDown() override
    {
        RadixPlanetList.Clear();
        RadixHouseList.Clear();
        home.reset();
    }
    // The separator and the section of each key, as the report should hold them.
    static QStringList expected(const QList<int>& keys, const QString& file)
    {
        QStringList out;
        for (int k : keys) {
            out << Reports::SeparatorLine();
            calc::AppendTextSection(out, k, file);
        }
        return out;
    }
    static QString firstText(const QStringList& memo, int separator)
    {
        int seen = -1;
        for (int i = 0; i < memo.size(); ++i)
            if (memo[i] == Reports::SeparatorLine() && ++seen == separator)
                for (int j = i + 1; j < memo.size(); ++j)
                    if (!memo[j].isEmpty())
                        return memo[j];
        return QString();
    }
    std::unique_ptr<TestHome> home;
};

TEST_F(HandChart, PlanetsInSignsAndHousesFollowTheItemNumbers)
{
    QList<std::pair<int, int>> steps;
    const QStringList signs = Reports::PlanetsInSigns([&](int s, int n, const QString&) { steps.append({s, n}); });
    EXPECT_EQ(signs, expected({115, 229, 441, 661, 13134}, Reports::PlanetZodiacFile));
    EXPECT_TRUE(firstText(signs, 0).startsWith(QStringLiteral("Лев — обитель Солнца")));
    EXPECT_TRUE(firstText(signs, 2).startsWith(QStringLiteral("Венера в Овне"))) << "not Mercury: the row is not the item";
    EXPECT_TRUE(firstText(signs, 4).startsWith(QStringLiteral("Хирон в Раке")));
    EXPECT_EQ(steps.size(), 6);
    EXPECT_EQ(steps.front(), std::make_pair(1, 5));
    EXPECT_EQ(steps.back(), std::make_pair(5, 5));

    const QStringList houses = Reports::PlanetsInHouses(nullptr);
    EXPECT_EQ(houses, expected({1005, 1119, 13312, 1551, 112124}, Reports::PlanetHousesFile));
    EXPECT_TRUE(firstText(houses, 2).startsWith(QStringLiteral("Венера в двенадцатом доме")));
    EXPECT_TRUE(firstText(houses, 3).startsWith(QStringLiteral("Юпитер в первом доме"))) << "on the cusp";
}

TEST_F(HandChart, HousesInSignsGiveTheSecondSignWhereItHoldsMore)
{
    EXPECT_EQ(Reports::HousesInSigns(nullptr),
              expected({111, 222, 333, 444, 555, 666, 777, 888, 999, 101010, 111111, 121212}, Reports::HousesZodiacFile));
    setCusps({25, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 350});
    const QStringList memo = Reports::HousesInSigns(nullptr);
    QStringList first = expected({111}, Reports::HousesZodiacFile);
    calc::AppendTextSection(first, 112, Reports::HousesZodiacFile);
    EXPECT_EQ(memo.mid(0, first.size()), first) << "house 1 from 25° Aries to 10° Taurus";
    QStringList last = expected({121212}, Reports::HousesZodiacFile);
    calc::AppendTextSection(last, 12121, Reports::HousesZodiacFile);
    EXPECT_EQ(memo.mid(memo.size() - last.size()), last) << "house 12 from 20° Pisces over 0° Aries";
}

TEST_F(HandChart, AspectsReportScoresAndAspectTextsInOrder)
{
    const QStringList memo = Reports::PlanetAspects(nullptr);
    QStringList heads;
    for (const QString& line : memo)
        if (line.startsWith(QLatin1Char(' ')) && line.endsWith(QStringLiteral(" )")))
            heads << line;
    EXPECT_EQ(heads, QStringList({" SUN  ( 19 )", " MOON  ( 6 )", " VENUS  ( -10 )", " JUPITER  ( 1 )"}))
        << "Chiron lies past Pluto";
    QStringList sun;
    for (const char* m : {"[0.1.1.1]", "[0.3.1.1]", "[0.5.1.1]", "[0.12.1.1]"})
        calc::AppendTextBetween(sun, m, QString(m).replace("1]", "2]"), Reports::PlanetsAspectsFile);
    EXPECT_EQ(memo.mid(2, sun.size()), sun);
    EXPECT_TRUE(memo.join('\n').contains(QStringLiteral("Собственный опыт боли не ранит волю"))) << "the Sun's trine to Chiron";
    EXPECT_TRUE(memo.join('\n').contains(QStringLiteral("Соединение двух благодетелей делает Венеру"))) << "Venus on Jupiter";
    EXPECT_EQ(Reports::PlanetAspects(nullptr), memo);
}

TEST_F(HandChart, NoChartGivesAClearMessage)
{
    RadixPlanetList.Clear();
    RadixHouseList.Clear();
    EXPECT_THROW(Reports::PlanetsInSigns(nullptr), EOrbiscaError);
    EXPECT_THROW(Reports::HousesInSigns(nullptr), ERangeError);
    EXPECT_THROW(RulerTable::Build(), ERangeError);
}

TEST_F(HandChart, RulerTableAndDescriptions)
{
    const RulerTable::Table t = RulerTable::Build();
    const RulerTable::Row& h1 = t.rows[0];
    EXPECT_EQ(h1.house, " House 1");
    EXPECT_EQ(h1.cusp, "10");
    EXPECT_EQ(QStringList({h1.modern, h1.classical, h1.exalted, h1.fall, h1.detriment}),
              QStringList({"Mars", "Mars", "Sun", "Saturn", "Venus"}));
    EXPECT_EQ(t.rows[7].modern, "Pluto");
    EXPECT_EQ(t.rows[7].classical, "Mars");
    EXPECT_EQ(t.rows[11].classical, "Jupiter") << "house 12 over 0° Aries: Pisces";
    QStringList bodies;
    for (const RulerTable::Row& r : t.rows)
        bodies << r.bodies;
    EXPECT_EQ(bodies, QStringList({"Jupiter(1),", "", "", "Chiron(8),", "Sun(19),", "", "", "", "Moon(6),", "", "",
                                   "Venus(-10),"}));
    EXPECT_TRUE(t.workLines.contains("5-Sun(19)"));

    QStringList expectSun{QStringLiteral("Управитель 5 дома в 5 доме ")};
    calc::AppendTextSection(expectSun, 555, Reports::HouseRulersFile);
    EXPECT_EQ(RulerTable::Describe(t, 5, nullptr), expectSun) << "modern and classical ruler at once: one text";
    QStringList expectJupiter{QStringLiteral("Управитель 9 дома в 1 доме ")};
    calc::AppendTextSection(expectJupiter, 991, Reports::HouseRulersFile);
    expectJupiter << QStringLiteral("Управитель 12 дома в 1 доме ");
    calc::AppendTextSection(expectJupiter, 12121, Reports::HouseRulersFile);
    EXPECT_EQ(RulerTable::Describe(t, 1, nullptr), expectJupiter) << "a ruler of two houses: two texts";

    TRulerFrm window;
    window.Fill(t);
    for (int c = 0; c < 8; ++c) {
        const QString header = window.MGrid->item(0, c)->text();
        EXPECT_LT(window.MGrid->fontMetrics().horizontalAdvance(header), window.MGrid->columnWidth(c))
            << "the header is shown whole: " << header.toStdString();
    }
    EXPECT_FALSE(window.MGrid->wordWrap());
}

TEST_F(HandChart, RulerTableTakesEveryBodyAndTheFullCircle)
{
    QStringList lines;
    for (int id = 0; id < 15; ++id)
        lines << bodyLine(id, "X", "1A00", qPrintable(QString::number(id * 24) + ".00"));
    lines[14] = bodyLine(14, "Proserp", "0A00", "360.00");
    RadixPlanetList.Assign(lines);
    const RulerTable::Table t = RulerTable::Build();
    EXPECT_EQ(t.workLines.size(), 15) << "every body in exactly one house";
    EXPECT_TRUE(t.rows[11].bodies.contains("Proserp(")) << "360.00 is 0° Aries, in house 12";
    EXPECT_TRUE(t.rows[11].bodies.contains("Sun(")) << "the Sun at 0°";
}

TEST_F(HandChart, RulerWindowDescribesTheClickedHouse)
{
    TRulerFrm frm;
    frm.Fill(RulerTable::Build());
    EXPECT_EQ(frm.MGrid->item(0, 7)->text(), "Планеты в доме");
    EXPECT_EQ(frm.MGrid->item(5, 7)->text(), "Sun(19),");
    frm.MGrid->setCurrentCell(2, 7);
    frm.PlanetClick();
    EXPECT_EQ(Messages::lastMessage(), "В выбранном доме нет планет! ");
    EXPECT_TRUE(frm.Memo2->toPlainText().isEmpty());
    frm.MGrid->setCurrentCell(5, 7);
    frm.PlanetClick();
    EXPECT_TRUE(frm.Memo2->toPlainText().startsWith(QStringLiteral("Управитель 5 дома в 5 доме")));
    EXPECT_TRUE(frm.Memo2->toPlainText().contains(QStringLiteral("Любовь к жизни здесь удвоена"))) << "the ruler of 5 in 5";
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
    EXPECT_TRUE(Messages::lastMessage().isEmpty());
    ASSERT_TRUE(frm.SaveTo(txt));
    EXPECT_TRUE(Messages::lastMessage().contains(QStringLiteral("уже существует"))) << "asked before replacing";
    const QString doc = home->file("report.doc");
    ASSERT_TRUE(frm.SaveTo(doc));
    EXPECT_EQ(TextFile::readLines(doc), lines) << "a .doc name gets the same plain text";
    Messages::clearLastMessage();
    EXPECT_FALSE(frm.SaveTo(home->file("no/such/folder/r.txt")));
    EXPECT_FALSE(Messages::lastMessage().isEmpty()) << "a failed write is reported";
}

TEST(ProgressDialog, BarAndEstimate)
{
    EXPECT_EQ(ProgressTimes::BarPosition(5, 20), 25);
    EXPECT_EQ(ProgressTimes::BarPosition(1, 8), 12) << "12.5 rounds to even";
    EXPECT_EQ(ProgressTimes::BarPosition(0, 0), 0);
    EXPECT_EQ(ProgressTimes::BarPosition(3, 3), 100);
    EXPECT_DOUBLE_EQ(ProgressTimes::EstimateMs(1000, 5, 20), 4000);
    EXPECT_DOUBLE_EQ(ProgressTimes::EstimateMs(1000, 0, 20), 1000) << "no step yet: no infinity";
    EXPECT_DOUBLE_EQ(ProgressTimes::EstimateMs(1000, 30, 20), 1000) << "never below the time elapsed";
    EXPECT_EQ(ProgressTimes::FormatDuration(3723000), "01:02:03");
}

TEST(ProgressDialog, RunsAreModalCloseAtTheLastStepAndOnAnError)
{
    ProgressCancelled = false;
    EXPECT_TRUE(TProgressFrm::Execute(1, 1, " Информация", "one"));
    EXPECT_EQ(ProgressFrm, nullptr) << "a run of one step frees the dialog in the same call";

    ProgressCancelled = false;
    TProgressFrm::Execute(1, 4, " Информация", "first");
    ASSERT_NE(ProgressFrm, nullptr);
    EXPECT_EQ(ProgressFrm->windowModality(), Qt::ApplicationModal);
    TProgressFrm::Execute(2, 4, " Информация", "second");
    EXPECT_EQ(ProgressFrm->Gauge1->value(), 50);
    EXPECT_EQ(ProgressFrm->Descr->text(), "second");
    EXPECT_EQ(ProgressFrm->windowTitle(), " Информация");
    ProgressFrm->close();
    EXPECT_FALSE(TProgressFrm::Execute(3, 4, " Информация", "third")) << "closed: the rest of the run goes on without it";
    EXPECT_EQ(ProgressFrm, nullptr);

    try {
        ProgressRunGuard guard;
        TProgressFrm::Execute(1, 10, " Информация", "x");
        ASSERT_NE(ProgressFrm, nullptr);
        throw EFileError("missing");
    } catch (const EFileError&) {
    }
    EXPECT_EQ(ProgressFrm, nullptr) << "an error closes the dialog";
    QApplication::processEvents();
}

// The commands of the main window on the chart it draws at start.
class ReportCommands : public StartedProgram {
protected:
    // Triggers a command and returns the text of the modal window it shows (then closed).
    QString runAndClose(const char* command)
    {
        QString text;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* report = qobject_cast<TReportFrm*>(w)) {
                text = report->Memo->toPlainText();
            } else if (auto* ruler = qobject_cast<TRulerFrm*>(w)) {
                text = ruler->MGrid->item(1, 0)->text();
            } else {
                return;  // the progress dialog or nothing yet
            }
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
    ASSERT_GT(RadixPlanetList.Count(), 9);
    // Each report opens with the Sun's section, the houses in signs with the first house's.
    const QString signs = runAndClose("ToolButton18");
    EXPECT_TRUE(signs.startsWith(Reports::SeparatorLine() + "\n\n") && signs.contains(QStringLiteral("Солнц")));
    const QString houses = runAndClose("ToolButton19");
    EXPECT_TRUE(houses.startsWith(Reports::SeparatorLine() + "\n\n") && houses.contains(QStringLiteral("Солнц")));
    const QString cusps = runAndClose("ToolButton21");
    EXPECT_TRUE(cusps.startsWith(Reports::SeparatorLine() + "\n\n") &&
                cusps.contains(QRegularExpression(QStringLiteral("перв(ом|ый) дом"))));
    const QString aspects = runAndClose("ToolButton22");
    EXPECT_TRUE(aspects.contains(" SUN  ( "));
    EXPECT_EQ(runAndClose("ToolButton22"), aspects) << "a second run shows the text once";
    EXPECT_EQ(runAndClose("ToolButton6"), " House 1");
    EXPECT_EQ(ProgressFrm, nullptr);
    EXPECT_TRUE(window->Action("N20")->isEnabled());
    ASSERT_NE(PlanetAspectFrm, nullptr) << "the aspects window stays";
    window.reset();
    EXPECT_EQ(PlanetAspectFrm, nullptr) << "and goes with the main window";
}

TEST_F(ReportCommands, MissingTextFileIsReportedAndClosesTheProgress)
{
    QTemporaryDir empty;
    Folders::setDataDirOverride(empty.path());
    window->Action("ToolButton18")->trigger();
    EXPECT_FALSE(OrbiscaApplication::lastError().isEmpty());
    EXPECT_EQ(ProgressFrm, nullptr);
    EXPECT_EQ(PlanetZodiacFrm, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
