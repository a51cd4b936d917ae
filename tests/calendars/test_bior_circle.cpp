#include "Bior.h"
#include "BiorCalc.h"
#include "CyclesFixture.h"
#include "DateValue.h"
#include "Zyqini.h"
#include "about_full.h"
#include "about_fullCalc.h"

#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <ctime>

namespace {
double At(int y, int mo, int d, int h = 0, int mi = 0) { return DateValue::encodeDateTime(y, mo, d, h, mi, 0); }
}  // namespace

TEST(Biorhythms, ValuesAThousandDaysAfterBirth)
{
    const double birth = At(1990, 5, 17);
    const std::array<Bior::Curve, 4> c = Bior::Compute(birth, birth + 1000);
    // Point 10 is the reference date; periods 23.6884375, 28.426125 and 33.1638125 days.
    EXPECT_NEAR(c[0].points[10].y, 97.548735, 1e-5);
    EXPECT_NEAR(c[1].points[10].y, 90.188095, 1e-5);
    EXPECT_NEAR(c[2].points[10].y, 82.120403, 1e-5);
    for (int k = 0; k < 4; ++k)
        ASSERT_EQ(c[k].points.size(), 41u);
    EXPECT_EQ(c[0].points.front().x, birth + 990);
    EXPECT_EQ(c[0].points.back().x, birth + 1030);
    // The marker stands at the reference date from below the curves to above them.
    EXPECT_NEAR(c[3].points.front().y, -109.909, 1e-3);
    EXPECT_NEAR(c[3].points[6].y, -134.974, 1e-3);
    EXPECT_NEAR(c[3].points.back().y, 125.620, 1e-3);
    for (const Bior::Point& p : c[3].points)
        EXPECT_EQ(p.x, birth + 1000);
    // At birth all three rise through 0.
    const std::array<Bior::Curve, 4> zero = Bior::Compute(birth, birth);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(zero[k].points[10].y, 0, 1e-12);
        EXPECT_GT(zero[k].points[11].y, 0);
    }
    // One colour per curve.
    EXPECT_EQ(c[0].colour, QColor(Qt::red));
    EXPECT_EQ(c[1].colour, QColor(Qt::blue));
    EXPECT_NE(c[2].colour, c[1].colour);
}

TEST_F(CyclesTest, BiorhythmWindowReadsAndStoresTheBirthday)
{
    WriteIniValue("DATA", "BIRTHDAY", "17.05.1990");
    {
        TBiorFrm w;
        w.FormShow();
        EXPECT_EQ(w.DEBirth->date(), QDate(1990, 5, 17));
        EXPECT_EQ(w.DENow->date(), QDate(2026, 12, 16));
        EXPECT_EQ(w.Curves()[0].points[10].x, At(2026, 12, 16));
        const QList<QAbstractSeries*> series = w.Chart1->chart()->series();
        ASSERT_EQ(series.size(), 4);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(static_cast<QLineSeries*>(series[k])->color(), w.Curves()[k].colour) << k;
        // A new calculation replaces the axes; the old ones do not outlive it.
        QList<QPointer<QAbstractAxis>> oldAxes;
        for (QAbstractAxis* a : w.Chart1->chart()->axes())
            oldAxes << a;
        ASSERT_EQ(oldAxes.size(), 2);
        w.DEBirth->setDate(QDate(1985, 2, 3));
        EXPECT_EQ(w.Curves()[0].points[10].x - At(1985, 2, 3), At(2026, 12, 16) - At(1985, 2, 3));
        for (const QPointer<QAbstractAxis>& a : oldAxes)
            EXPECT_TRUE(a.isNull());
        EXPECT_EQ(w.Chart1->chart()->axes().size(), 2);
        w.BitBtn1Click();
    }
    EXPECT_EQ(ReadIniValue("DATA", "BIRTHDAY"), "03.02.1985");
    // A stored text that is no date gives today.
    WriteIniValue("DATA", "BIRTHDAY", "завтра");
    TBiorFrm w;
    w.FormShow();
    EXPECT_EQ(w.DEBirth->date(), QDate(2026, 12, 16));
}

namespace {
// The machine's own zone for the life of a test (the date axis labels in it), then back.
class MachineZone {
public:
    explicit MachineZone(const char* zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~MachineZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};
}  // namespace

TEST_F(CyclesTest, BiorhythmAxisNamesThePointsDatesWestOfGreenwich)
{
    const MachineZone newYork("America/New_York");
    TBiorFrm w;
    w.FormShow();
    const QList<QAbstractAxis*> axes = w.Chart1->chart()->axes(Qt::Horizontal);
    ASSERT_EQ(axes.size(), 1);
    const auto* axis = qobject_cast<QDateTimeAxis*>(axes.front());
    ASSERT_NE(axis, nullptr);
    // The axis shows an instant as its local date: each point stands on its own date's label.
    auto label = [axis](qreal x) { return QDateTime::fromMSecsSinceEpoch(qint64(x)).toString(axis->format()).toStdString(); };
    const QList<QAbstractSeries*> series = w.Chart1->chart()->series();
    ASSERT_EQ(series.size(), 4);
    for (int k = 0; k < 4; ++k) {
        const QList<QPointF> points = static_cast<QLineSeries*>(series[k])->points();
        ASSERT_EQ(points.size(), 41);
        for (int i = 0; i < 41; ++i)
            EXPECT_EQ(label(points[i].x()), DateValue::toQDate(w.Curves()[k].points[i].x).toString("dd.MM").toStdString())
                << k << " " << i;
    }
    // The marker on the reference date, the range from ten days before to thirty after.
    EXPECT_EQ(label(static_cast<QLineSeries*>(series[3])->at(0).x()), "16.12");
    EXPECT_EQ(axis->min().toString(axis->format()), "06.12");
    EXPECT_EQ(axis->max().toString(axis->format()), "15.01");
}

TEST(CircleOfTime, RingsFromSunriseSolsticesAndPhases)
{
    CircleOfTime::Sources s;
    s.sunTime = [](double date, bool rise) { return std::floor(date) + (rise ? 0.25 : 0.75); };
    s.solstices = [](int year, double& june, double& december) {
        june = At(year, 6, 21, 8);
        december = At(year, 12, 21, 20);
    };
    s.prevPhase = [](double, bool full) { return full ? At(2026, 11, 24, 14) : At(2026, 12, 9, 0); };
    s.nextNewMoon = [](double) { return At(2027, 1, 7, 20); };
    const CircleOfTime::Circle c = CircleOfTime::Compute(At(2026, 12, 16, 3), Cycles::FixedZone(3, 0), s);
    EXPECT_EQ(c.R0, At(2026, 12, 16, 6));
    EXPECT_NEAR(c.day[CircleOfTime::Top], At(2026, 12, 16, 12), 1e-9);
    EXPECT_NEAR(c.day[CircleOfTime::Bottom], At(2026, 12, 17, 0), 1e-9);
    EXPECT_NEAR(c.day[CircleOfTime::LowerRight], At(2026, 12, 16, 21), 1e-9);
    EXPECT_NEAR(c.day[CircleOfTime::LowerLeft], At(2026, 12, 17, 3), 1e-9);
    // 21 June to 21 December: 184 days, a third is 61.33, so 61.
    EXPECT_EQ(c.T, 61);
    EXPECT_NEAR(c.year[CircleOfTime::Top], At(2026, 6, 21, 11), 1e-9);
    EXPECT_NEAR(c.year[CircleOfTime::UpperRight], At(2026, 6, 21, 11) + 61, 1e-9);
    // 9 December to 7 January: 30 days, a sixth is 5.
    EXPECT_EQ(c.X, 5);
    EXPECT_NEAR(c.lunation[CircleOfTime::Bottom], At(2026, 12, 9, 3), 1e-9);
    EXPECT_NEAR(c.lunation[CircleOfTime::LowerLeft], At(2026, 12, 14, 3), 1e-9);
    EXPECT_NEAR(c.M, At(2027, 1, 7, 23), 1e-9);
    // Halves round to even: 9 December to 4 January is 27 days, a sixth is 4.5, so 4.
    s.nextNewMoon = [](double) { return At(2027, 1, 4, 20); };
    EXPECT_EQ(CircleOfTime::Compute(At(2026, 12, 16, 3), Cycles::FixedZone(3, 0), s).X, 4);
    // 00:30 on 1 January local time (21:30 UT the day before): the new year's solstices.
    const CircleOfTime::Circle newYear = CircleOfTime::Compute(At(2026, 12, 31, 21, 30), Cycles::FixedZone(3, 0), s);
    EXPECT_EQ(DateValue::decodeDate(newYear.J).year, 2027);
    EXPECT_EQ(newYear.R0, At(2027, 1, 1, 6));
}

TEST_F(CyclesTest, CircleOfTimeWindowShowsTheRingsAndDeletesNothing)
{
    QFile mp3(home->file("santa.mp3"));
    ASSERT_TRUE(mp3.open(QIODevice::WriteOnly));
    mp3.close();
    {
        TAbout_FullFrm w("0.1.0", {});
        // The version whole, as the About box shows it.
        EXPECT_EQ(w.windowTitle(), "Zyq Orbisca 0.1.0");
        EXPECT_EQ(w.Label1->text(), "Orbisca 0.1.0");
        w.FormShow();
        const CircleOfTime::Circle& c = w.LastCircle();
        // Moscow on 16 December 2026: sunrise about 08:54 local by the system zone.
        EXPECT_NEAR(c.R0, At(2026, 12, 16, 8, 54), 3.0 / 1440);
        EXPECT_EQ(DateValue::decodeDate(c.J).month, 6);
        EXPECT_EQ(DateValue::decodeDate(c.W).month, 12);
        EXPECT_LT(c.L, At(2026, 12, 16, 12));
        EXPECT_GT(c.M, At(2026, 12, 16, 12));
        EXPECT_EQ(w.SectorLabels[CircleOfTime::Top]->text(), "4");
        EXPECT_EQ(w.DayLabels[CircleOfTime::UpperLeft]->text(), Cycles::DateTimeText(c.R0));
        w.accept();
    }
    EXPECT_TRUE(QFile::exists(home->file("santa.mp3")));
}
