#include "PlanetHour.h"

#include "CyclesWidgets.h"
#include "DateEdit.h"
#include "DateValue.h"
#include "ErrorGuard.h"
#include "Folders.h"
#include "Messages.h"
#include "StrList.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <cmath>

TPlanetHourFrm::TPlanetHourFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PlanetHourFrm"));
    setWindowTitle(QStringLiteral("Планетные часы"));
    resize(900, 620);
    auto* grid = new QGridLayout(this);

    Place = new Cycles::PlaceBox(this);
    grid->addWidget(Place, 0, 0, 1, 2);

    // The fields show the system zone at noon of the day asked for; the tick computes the
    // hours again in it.
    QGroupBox* zone = Cycles::MakeZoneBox(this, Cycles::ZoneLayout::Row, 3,
        {UseSysTimeZone, TimeZoneHours, TimeZoneMin, m_zone}, [this] {
        return Cycles::ToUniversal(Cycles::SystemZone(), targetDate() + 0.5);
    }, [this] {
        if (!TargetDate->IsWrong())
            Button1->click();
    });
    grid->addWidget(zone, 1, 0);

    QGroupBox* dateBox = Cycles::MakeDateBox(this, TargetDate, Button1);
    TargetDate->setYears(PlanetHours::FirstYear, PlanetHours::LastYear);
    grid->addWidget(dateBox, 1, 1);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // A line high also while empty, so that the list below does not move.
    for (QLabel* l : {Label1, Label2}) {
        l->setStyleSheet(QStringLiteral("color: green;"));
        l->setMinimumHeight(l->fontMetrics().height());
    }
    grid->addWidget(Label1, 2, 0, 1, 2);
    grid->addWidget(Label2, 3, 0, 1, 2);

    Phour = Cycles::MakeRowList(this, QStringLiteral("Phour"), m_marker, QColor(0xFF, 0xFF, 0x91));
    grid->addWidget(Phour, 4, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::East);
    pdescr = Cycles::MakeMemo(PageControl1, QStringLiteral("pdescr"));
    pDescrDay = Cycles::MakeMemo(PageControl1, QStringLiteral("pDescrDay"));
    PageControl1->addTab(pdescr, QStringLiteral("Час"));
    PageControl1->addTab(pDescrDay, QStringLiteral("День"));
    grid->addWidget(PageControl1, 4, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(4, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help, this);
    grid->addWidget(buttons, 5, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { Messages::info(QStringLiteral(" Планетные часы "), this); });

    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
    // A change of the date computes; the hours of the date before do not stay under a date
    // that does not exist.
    TargetDate->HoldResults(this, [this] { ClearHours(); }, [this] {
        if (!m_showing)
            RunCommand([this] { Button1Click(); });
    });
}

void TPlanetHourFrm::ClearHours()
{
    Label1->clear();
    Label2->clear();
    Phour->clear();
    m_marker->setMarkedRow(-1);
    m_day = {};
    pdescr->clear();
    pDescrDay->clear();
}

Cycles::ZoneOffset TPlanetHourFrm::zone() const { return m_zone->zone(); }

double TPlanetHourFrm::targetDate() const
{
    // The system zone of today while the field holds no date.
    const QDate d = TargetDate->date();
    return d.isValid() ? DateValue::fromQDate(d) : std::floor(Cycles::TodayLocal());
}

double TPlanetHourFrm::ShowSunTime(double date, int rise) const
{
    return PlanetHours::SunTimes(Place->place(), zone())(date, rise == 0);
}

PlanetHours::SunTimeFn TPlanetHourFrm::sunTimeUt() const
{
    return PlanetHours::SunTimes(Place->place(), Cycles::FixedZone(0, 0));
}

int TPlanetHourFrm::MarkedRow() const { return m_marker->markedRow(); }

void TPlanetHourFrm::FormShow()
{
    PageControl1->setCurrentIndex(0);
    Place->setPlace(Cycles::LoadNatalPlace());
    // The rulers come from the table loaded with the place: one broken hour is told at once.
    PlanetHours::CheckRulerTable(DataFileList, Folders::findFile(PlanetHours::RulerTableName));
    const double start = PlanetHours::StartDate(Cycles::NowUt(), sunTimeUt(), zone());
    m_showing = true;
    TargetDate->setDate(DateValue::toQDate(start));
    m_showing = false;
    Button1Click();
}

void TPlanetHourFrm::Button1Click()
{
    const double date = DateValue::fromQDate(TargetDate->TakenDate());
    pDescrDay->clear();
    pdescr->clear();
    Label1->setText(PlanetHours::PlanetUpravitel(date, 1));
    Label2->setText(PlanetHours::PlanetUpravitel(date, 2));
    m_zone->refresh();
    // The present moment, or on another date the present clock time within its planetary day,
    // on the clock of the zone the hours are shown in.
    const double momentUt = PlanetHours::MarkedMoment(date, Cycles::NowUt(), sunTimeUt(), zone());
    m_now = Cycles::ToLocal(zone(), momentUt);
    m_day = PlanetHours::Compute(date, sunTimeUt(), zone(), momentUt, DataFileList, PlanetHours::DayKinds(Place->place()));
    Phour->clear();
    Phour->addItems(m_day.rows);
    m_marker->setMarkedRow(m_day.markedRow);
    Phour->viewport()->update();
    if (m_day.current > 0) {
        Cycles::SetMemoLines(pdescr, {PlanetHours::HourHeading(m_day.current, m_day.currentRuler)});
        MemoShowPlanetHour(PlanetHours::FindNumPlanet(m_day.currentRuler));
    }
}

void TPlanetHourFrm::MemoShowPlanetHour(int index)
{
    QStringList hour = pdescr->toPlainText().split(QLatin1Char('\n'));
    hour += Cycles::ReadSection(QStringLiteral("PlanetHour.txt"), index);
    Cycles::SetMemoLines(pdescr, hour);
    // The calendar weekday of the moment (Sunday 1 .. Saturday 7): after midnight the next day.
    const int weekday = DateValue::toQDate(std::floor(m_now)).dayOfWeek() % 7 + 1;
    Cycles::SetMemoLines(pDescrDay, Cycles::ReadSection(QStringLiteral("PlanetDays.txt"), weekday));
}
