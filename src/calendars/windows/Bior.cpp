#include "Bior.h"

#include "CyclesCommon.h"
#include "DateEdit.h"
#include "DateValue.h"
#include "ErrorGuard.h"
#include "Folders.h"
#include "Messages.h"
#include "SystemClock.h"
#include "Zyqini.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>


namespace {

// The date axis reads its values as instants and labels them in the machine's local time; a
// point's date value (a whole date) is given to it as that date's local start, so the label
// names the date.
qint64 axisValue(double dateValue)
{
    return DateValue::toQDate(dateValue).startOfDay(Qt::LocalTime).toMSecsSinceEpoch();
}

}  // namespace

TBiorFrm::TBiorFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BiorFrm"));
    setWindowTitle(QStringLiteral("Биоритмы"));
    resize(820, 560);
    auto* grid = new QGridLayout(this);
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Биоритмы"));
    chart->setBackgroundBrush(QColor(0xD1, 0xD0, 0xA3));
    // The axes write their numbers as the interface does, with the decimal comma.
    chart->setLocale(TDateEdit::InterfaceLocale());
    chart->setLocalizeNumbers(true);
    Chart1 = new QChartView(chart, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    grid->addWidget(Chart1, 0, 0, 1, 6);

    auto dateEdit = [this](const QString& name) {
        auto* e = new TDateEdit(this);
        e->setObjectName(name);
        e->setYears(Bior::FirstYear, Bior::LastYear);
        return e;
    };
    DEBirth = dateEdit(QStringLiteral("DEBirth"));
    DENow = dateEdit(QStringLiteral("DENow"));
    Button1 = new QPushButton(QStringLiteral("Расчет"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    BitBtn1 = new QPushButton(QStringLiteral("ОК"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* help = new QPushButton(QStringLiteral("Справка"), this);
    help->setObjectName(QStringLiteral("BitBtn2"));
    grid->addWidget(new QLabel(QStringLiteral("Дата рождения"), this), 1, 0);
    grid->addWidget(DEBirth, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Дата"), this), 1, 2);
    grid->addWidget(DENow, 1, 3);
    grid->addWidget(Button1, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(help);
    grid->addLayout(buttons, 1, 5);

    // Only from two dates: a date typed while the other field is wrong computes nothing and
    // tells nothing (Enter or the button tell it).
    auto compute = [this] {
        if (!m_showing && !DEBirth->IsWrong() && !DENow->IsWrong())
            RunCommand([this] { Button1Click(); });
    };
    for (TDateEdit* e : {DEBirth, DENow})
        e->setEnterButton(Button1);
    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
    // A change of either date computes; the curves of the dates before do not stay under a
    // date that does not exist.
    for (TDateEdit* e : {DEBirth, DENow})
        e->HoldResults(this, [this] { ClearCurves(); }, compute);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunCommand([this] { BitBtn1Click(); }); });
    connect(help, &QPushButton::clicked, this, [this] { Messages::info(QStringLiteral("Биоритмы версия 1.0"), this); });
}

void TBiorFrm::FormShow()
{
    m_showing = true;
    const QDate today = DateValue::toQDate(Cycles::TodayLocal());
    QDate birth = today;
    if (QFileInfo::exists(Folders::findFile(QStringLiteral("zyq3astro.ini")))) {
        // A stored text that is no date leaves today.
        const DateValue::DateReading stored = DateValue::readDate(
            ReadIniValue(QStringLiteral("DATA"), QStringLiteral("BIRTHDAY")), SystemClock::today().year(), Bior::FirstYear,
            Bior::LastYear);
        if (stored.ok())
            birth = stored.date;
    }
    DEBirth->setDate(birth);
    DENow->setDate(today);
    m_showing = false;
    Button1Click();
}

void TBiorFrm::ClearCurves()
{
    m_curves = {};
    QChart* chart = Chart1->chart();
    chart->removeAllSeries();
    // The chart gives up an axis it removes: the old axes are deleted here.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

void TBiorFrm::Button1Click()
{
    const double birth = DateValue::fromQDate(DEBirth->TakenDate());
    const std::array<Bior::Curve, 4> curves = Bior::Compute(birth, DateValue::fromQDate(DENow->TakenDate()));
    ClearCurves();
    m_curves = curves;
    QChart* chart = Chart1->chart();
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("dd.MM"));
    auto* y = new QValueAxis;
    y->setRange(-140, 140);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (const Bior::Curve& c : m_curves) {
        auto* s = new QLineSeries;
        s->setName(c.title);
        s->setPointsVisible(true);
        for (const Bior::Point& p : c.points)
            s->append(double(axisValue(p.x)), p.y);
        chart->addSeries(s);
        // After adding: the chart's theme would colour it otherwise. The line, its points and
        // its legend entry share the one colour.
        s->setColor(c.colour);
        s->attachAxis(x);
        s->attachAxis(y);
    }
    x->setRange(QDateTime::fromMSecsSinceEpoch(axisValue(m_curves[0].points.front().x)),
                QDateTime::fromMSecsSinceEpoch(axisValue(m_curves[0].points.back().x)));
    // The marker needs no legend entry.
    const QList<QLegendMarker*> markers = chart->legend()->markers(chart->series().back());
    for (QLegendMarker* m : markers)
        m->setVisible(false);
}

void TBiorFrm::BitBtn1Click()
{
    const QDate birth = DEBirth->TakenDate();
    if (birth.isValid())
        WriteIniValue(QStringLiteral("DATA"), QStringLiteral("BIRTHDAY"), birth.toString(QStringLiteral("dd.MM.yyyy")));
    accept();
}
