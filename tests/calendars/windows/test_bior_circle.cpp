#include "Bior.h"
#include "BiorCalc.h"
#include "CalendarDates.h"
#include "CyclesFixture.h"
#include "DateEdit.h"
#include "DateValue.h"
#include "Zyqini.h"
#include "about_full.h"
#include "about_fullCalc.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QFile>
#include <QGraphicsTextItem>
#include <QPushButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <ctime>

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
    // A stored text is read as the date field reads it; one that is no date gives today.
    for (const auto& [stored, want] : {std::pair{"5.3.1977", QDate(1977, 3, 5)}, std::pair{"31.02.1990", QDate(2026, 12, 16)},
                                       std::pair{"завтра", QDate(2026, 12, 16)}}) {
        WriteIniValue("DATA", "BIRTHDAY", QString::fromUtf8(stored));
        TBiorFrm w;
        w.FormShow();
        EXPECT_EQ(w.DEBirth->date(), want) << stored;
    }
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

TEST_F(CyclesTest, CircleOfTimeSaysWhyThePolarDayRingHasNoValues)
{
    writeNatal(33, 5, false, 68, 58, false);  // Murmansk
    const struct { QDate date; QString polar; } cases[] = {
        {QDate(2026, 12, 16), Cycles::PolarNightText},
        {QDate(2026, 6, 21), Cycles::PolarDayText},
    };
    for (const auto& c : cases) {
        setClock(QDateTime(c.date, QTime(9, 0), Qt::UTC), "Europe/Moscow");
        TAbout_FullFrm w("0.1.0", {});
        w.FormShow();
        QLabel* midday = w.DayLabels[CircleOfTime::Top];
        EXPECT_EQ(midday->text(), c.polar);
        // Whole on its label, and clear of the labels beside it.
        EXPECT_GE(midday->contentsRect().width(), midday->fontMetrics().horizontalAdvance(c.polar));
        for (QLabel* other : w.findChildren<QLabel*>()) {
            if (other != midday && other->isVisibleTo(&w) && !other->text().isEmpty()) {
                EXPECT_FALSE(other->geometry().intersects(midday->geometry())) << other->objectName().toStdString();
            }
        }
        // The other positions of the ring have no time to show.
        for (int k = 0; k < 6; ++k) {
            if (k != CircleOfTime::Top) {
                EXPECT_EQ(w.DayLabels[k]->text(), Cycles::NoTime) << k;
            }
        }
    }
}

TEST_F(CyclesTest, BiorhythmAxisWritesItsNumbersWithTheDecimalComma)
{
    TBiorFrm w;
    w.resize(820, 560);
    w.show();
    w.FormShow();
    QCoreApplication::processEvents();
    // The labels the chart draws on its value axis.
    QStringList labels;
    for (QGraphicsItem* item : w.Chart1->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            labels << text->toPlainText();
    for (const char* value : {"140,0", "70,0", "0,0", "-70,0", "-140,0"}) {
        EXPECT_TRUE(labels.contains(QString::fromUtf8(value))) << value << " in " << labels.join(" | ").toStdString();
        EXPECT_FALSE(labels.contains(QString::fromUtf8(value).replace(',', '.'))) << value;
    }
    // The help button is named as in every other window.
    EXPECT_EQ(w.findChild<QPushButton*>("BitBtn2")->text(), "Справка");
}
