/*
 * Builds the lunar-day dialog: a place box, a zone box, a date box with its compute button, a Moon
 * picture, a row list with one marked row, and five description tabs. Button1Click takes the date
 * from the field and adds the present time of day in the window's zone, cut to the minute. It asks
 * MoonDays::ShowMoonDay for the lunation's rows and then fills the list, the marker, the Moon
 * picture and the pages. The pages are read from text files, keyed either by the lunar day or by
 * the Moon's zodiac sign. FormShow loads the natal place, sets today's date and computes. The date
 * and zone are restored when the dialog is built and saved when it is destroyed.
 */
#include "MoonDay.h"

#include "CyclesWidgets.h"
#include "DateEdit.h"
#include "DateValue.h"
#include "ErrorGuard.h"
#include "FormStorage.h"
#include "StrList.h"
#include "calc_calendar.h"
#include "mooncomp.h"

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

namespace {
// The form storage: the date text and the zone with its check box, kept between openings and
// runs.
FormStorage storage(QWidget* form)
{
    // A new storage object is made for each restore and save, so both use the same form name and
    // the same four fields.
    return FormStorage(form, QStringLiteral("MoonDayFrm"),
                       {QStringLiteral("TargetDate"), QStringLiteral("UseSysTimeZone"), QStringLiteral("TimeZoneHours"),
                        QStringLiteral("TimeZoneMin")});
}
}  // namespace

TMoonDayFrm::TMoonDayFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MoonDayFrm"));
    setWindowTitle(QStringLiteral("Календарь лунных дней и возможных  рекомендаций  "));
    resize(940, 640);
    auto* grid = new QGridLayout(this);
    Place = new Cycles::PlaceBox(this);
    grid->addWidget(Place, 0, 0, 1, 2);

    // The fields show the system zone at the date asked for, at the present time of day; until
    // the stored date or the opening sets it, that is today. The tick computes the days again
    // in it.
    QGroupBox* zone = Cycles::MakeZoneBox(this, Cycles::ZoneLayout::LabelledRow, 4,
        {UseSysTimeZone, TimeZoneHours, TimeZoneMin, m_zone}, [this] {
        // Example: now is 45000.75 (18:00 local) and the field holds 45100, so the system zone is
        // taken at 45100.75. The offset therefore follows the asked date, not today.
        const double now = Cycles::NowLocal();
        return Cycles::ToUniversal(Cycles::SystemZone(),
                                   (TargetDate->date().isValid() ? DateValue::fromQDate(TargetDate->date()) : std::floor(now)) +
                                       (now - std::floor(now)));
    }, [this] {
        // A wrong date in the field starts no computation on the tick.
        if (!TargetDate->IsWrong())
            Button1->click();
    });
    grid->addWidget(zone, 1, 0);

    QGroupBox* dateBox = Cycles::MakeDateBox(this, TargetDate, Button1);
    // The field accepts only the years the lunar-day computation covers.
    TargetDate->setYears(MoonDays::FirstYear, MoonDays::LastYear);
    grid->addWidget(dateBox, 1, 1);

    // The picture starts at the present universal moment; Button1Click later moves it to the
    // computed moment.
    Moon1 = new TMoon(Cycles::NowUt(), this);
    Moon1->setObjectName(QStringLiteral("Moon1"));
    Moon1->SetMoonStyle(msColor);
    Moon1->SetRotation(rot_none);
    Moon1->SetShowApollo11(true);
    Moon1->setFixedSize(64, 64);
    grid->addWidget(Moon1, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignTop);

    // MakeRowList sets m_marker to the delegate that paints the marked row in pale yellow; later
    // code relies on it being set.
    Pmoon = Cycles::MakeRowList(this, QStringLiteral("Pmoon"), m_marker, QColor(0xFF, 0xFF, 0x91));
    grid->addWidget(Pmoon, 2, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::East);
    Pdescr = Cycles::MakeMemo(PageControl1, QStringLiteral("Pdescr"));
    PZodiac = Cycles::MakeMemo(PageControl1, QStringLiteral("PZodiac"));
    PMedic = Cycles::MakeMemo(PageControl1, QStringLiteral("PMedic"));
    Primet = Cycles::MakeMemo(PageControl1, QStringLiteral("Primet"));
    Selhoz = Cycles::MakeMemo(PageControl1, QStringLiteral("Selhoz"));
    PageControl1->addTab(Pdescr, QStringLiteral("Дни"));
    PageControl1->addTab(PZodiac, QStringLiteral("Зодиак"));
    PageControl1->addTab(PMedic, QStringLiteral("Медицина"));
    PageControl1->addTab(Primet, QStringLiteral("Приметы"));
    PageControl1->addTab(Selhoz, QStringLiteral("Сельхоз"));
    grid->addWidget(PageControl1, 2, 1, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    grid->addWidget(buttons, 3, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // RunCommand reports an error thrown by the computation instead of letting it leave the slot.
    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
    // A computation refused for a date that does not exist leaves no lunation of another date.
    TargetDate->HoldResults(this, [this] { ClearDays(); });

    // Today is only the default: the restore below can replace it with the stored date.
    TargetDate->setDate(DateValue::toQDate(Cycles::TodayLocal()));
    m_zone->restoreWith([this] { storage(this).Restore(); });
}

TMoonDayFrm::~TMoonDayFrm()
{
    // A failed save is told, never thrown out of the destructor.
    RunCommand([this] { storage(this).Save(); });
}

int TMoonDayFrm::MarkedRow() const { return m_marker->markedRow(); }

void TMoonDayFrm::FormShow()
{
    Place->setPlace(Cycles::LoadNatalPlace());
    // The day is taken from the present moment in the window's zone. At 23:30 UT with a +3 zone
    // the local time is 02:30, so the next calendar date is set.
    TargetDate->setDate(DateValue::toQDate(std::floor(Cycles::ToLocal(m_zone->zone(), Cycles::NowUt()))));
    Button1Click();
}

void TMoonDayFrm::Button1Click()
{
    const double date = DateValue::fromQDate(TargetDate->TakenDate());
    const Cycles::Place place = Place->place();
    m_zone->refresh();
    const Cycles::ZoneOffset zone = m_zone->zone();
    // The date asked for at the present time of day in the window's zone, to the minute.
    const double now = Cycles::ToLocal(zone, Cycles::NowUt());
    // The +1e-6 keeps an exact minute from flooring one minute low. For example, a fraction of 0.5
    // that comes out as 719.99999 minutes still gives 720/1440 = 12:00. Seconds are dropped.
    const double clock = std::floor((now - std::floor(now)) * 1440.0 + 1e-6) / 1440.0;
    const double moment = date + clock;

    const MoonDays::Lunation l =
        MoonDays::ShowMoonDay(moment, zone, Source(place.latitude(), place.longitudeWest()));
    Pmoon->clear();
    Pmoon->addItems(l.rows);
    // The lunar day number keys the descriptions; the marked row is where that day sits in the
    // list.
    m_currentDay = l.current;
    m_marker->setMarkedRow(l.markedRow);
    ScrollToCurrentDay();
    // Repainted so the delegate draws the newly marked row.
    Pmoon->viewport()->update();
    // The picture takes universal time, so the local moment is converted with the same zone.
    Moon1->SetDate(Cycles::ToUniversal(zone, moment));
    MemoShowMoonDay(m_currentDay);

    // The sign comes from the longitude of body 1, computed with the zone spin boxes' hours and
    // minutes. It selects the zodiac, medical and farming sections, while the omens follow the
    // lunar day.
    m_sign = MoonDays::SignOfLongitude(calc::CalcBodyAtDate(1, TimeZoneHours->value(), TimeZoneMin->value(), moment));
    Cycles::SetMemoLines(PZodiac, Cycles::ReadSection(QStringLiteral("MoonZodiac.txt"), m_sign));
    Cycles::SetMemoLines(PMedic, Cycles::ReadSection(QStringLiteral("MoonMed.txt"), m_sign));
    Cycles::SetMemoLines(Selhoz, Cycles::ReadSection(QStringLiteral("MoonShoz.txt"), m_sign));
    Cycles::SetMemoLines(Primet, Cycles::ReadSection(QStringLiteral("MoonPrimet.txt"), m_currentDay));
}

void TMoonDayFrm::ClearDays()
{
    Pmoon->clear();
    // -1 leaves no row marked.
    m_marker->setMarkedRow(-1);
    Moon1->Clear();  // no Moon of another date
    for (QPlainTextEdit* memo : {Pdescr, PZodiac, PMedic, Primet, Selhoz})
        memo->clear();
}

void TMoonDayFrm::ScrollToCurrentDay()
{
    // item() gives null for -1 or an out-of-range row, so nothing scrolls when no row is marked.
    if (QListWidgetItem* current = Pmoon->item(m_marker->markedRow()))
        Pmoon->scrollToItem(current);
}

void TMoonDayFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Filled before it shows: the list scrolls once it has its size.
    ScrollToCurrentDay();
}

void TMoonDayFrm::MemoShowMoonDay(int index)
{
    // The first line is the day's title, followed by that day's section from the file.
    Cycles::SetMemoLines(Pdescr, QStringList{MoonDays::DayTitle(index)} +
                                     Cycles::ReadSection(QStringLiteral("MoonDays.txt"), index));
}
