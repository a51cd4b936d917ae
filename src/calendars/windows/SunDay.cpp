#include "SunDay.h"

#include "Calc_sweRu.h"
#include "ChartData.h"
#include "CyclesWidgets.h"
#include "DateEdit.h"
#include "DateValue.h"
#include "ErrorGuard.h"
#include "Messages.h"
#include "StrList.h"
#include "calc_calendar.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

// The width a row list needs to show its widest row whole beside its scroll bar.
int rowListWidth(const QListWidget* list, const QStringList& rows)
{
    const QFontMetrics fm(list->font());
    int widest = 0;
    for (const QString& row : rows)
        widest = std::max(widest, fm.horizontalAdvance(row));
    // The row's text margins of the item view, a few pixels on either side.
    constexpr int kTextMargins = 12;
    return widest + kTextMargins + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
}

}  // namespace

TSunDayFrm::TSunDayFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SunDayFrm"));
    setWindowTitle(QStringLiteral("Календарь солнечных дней"));
    auto* grid = new QGridLayout(this);
    DateEdit1 = new TDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1->setYears(SunDays::FirstYear, SunDays::LastYear);
    Button1 = new QPushButton(QStringLiteral("Вычислить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    grid->addWidget(DateEdit1, 0, 0);
    grid->addWidget(Button1, 0, 1, Qt::AlignLeft);

    ListBox1 = Cycles::MakeRowList(this, QStringLiteral("ListBox1"), m_marker, QColor(0xFF, 0xFF, 0x91));
    grid->addWidget(ListBox1, 1, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::East);
    Memo1 = Cycles::MakeMemo(PageControl1, QStringLiteral("Memo1"));
    Memo2 = Cycles::MakeMemo(PageControl1, QStringLiteral("Memo2"));
    Memo3 = Cycles::MakeMemo(PageControl1, QStringLiteral("Memo3"));
    RiseSetLb = Cycles::MakeRowList(PageControl1, QStringLiteral("RiseSetLb"), m_riseSetMarker, QColor(0xFC, 0xE9, 0xAD));
    PageControl1->addTab(Memo1, QStringLiteral("День"));
    PageControl1->addTab(Memo2, QStringLiteral("Месяц"));
    PageControl1->addTab(Memo3, QStringLiteral("Год"));
    PageControl1->addTab(RiseSetLb, QStringLiteral("Зодиак"));
    grid->addWidget(PageControl1, 1, 1);
    // Both lists as wide as their widest rows, the tab bar beside the second one: at the default
    // size every column shows, the sunset too.
    const int dateWidth = rowListWidth(ListBox1, SunDays::DateListHead());
    const int zodiacWidth = rowListWidth(RiseSetLb, SunDays::RiseSetListHead()) + PageControl1->tabBar()->sizeHint().width() +
                            2 * PageControl1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    grid->setColumnStretch(0, dateWidth);
    grid->setColumnStretch(1, zodiacWidth);
    grid->setRowStretch(1, 1);
    const QMargins margins = grid->contentsMargins();
    resize(std::max(1000, margins.left() + dateWidth + grid->horizontalSpacing() + zodiacWidth + margins.right()), 600);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help, this);
    grid->addWidget(buttons, 2, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { Messages::info(QStringLiteral("Календарь солнечных дней версия 3.0"), this); });
    DateEdit1->setEnterButton(Button1);
    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
    // A computation refused for a date that does not exist leaves no list of another date.
    DateEdit1->HoldResults(this, [this] { ClearDays(); });
    // A date chosen with the mouse or the keyboard shows its descriptions.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { RunCommand([this] { Button2Click(); }); });
}

TSunDayFrm::~TSunDayFrm() = default;

int TSunDayFrm::MarkedRow() const { return m_marker->markedRow(); }

void TSunDayFrm::FormShow()
{
    DateEdit1->setDate(DateValue::toQDate(Cycles::TodayLocal()));
    m_place = Cycles::LoadNatalPlace();
    Button1Click();
    ListBox1->setFocus();
    PageControl1->setCurrentIndex(0);
}

void TSunDayFrm::Button1Click()
{
    const double start = DateValue::fromQDate(DateEdit1->TakenDate());
    // The natal place; the zone of lines 20 and 21 (the zone of line 12 and 0 in a short file).
    ChartDataFile::loadDataFile(RadixResultList, ChartDataFile::userFilePath(ChartDataFile::NatalFileName));
    m_place = Cycles::LoadNatalPlace();
    m_natalZoneHours = ChartDataFile::zoneHoursNatal(RadixResultList);
    m_natalZoneMinutes = ChartDataFile::zoneMinutesNatal(RadixResultList);
    ZoneHours = m_natalZoneHours;
    ZoneMinutes = m_natalZoneMinutes;

    const Cycles::ZoneOffset zone = Cycles::SystemZone();
    m_calendar = std::make_unique<SunDays::SolarCalendar>(SunDays::MarchEquinox(zone), SunDays::Sunrise(m_place, zone));
    const double now = Cycles::NowLocal();
    const std::vector<SunDays::Row> rows =
        SunDays::Rows(start, now, *m_calendar, m_place, zone, [](int h, int m, double moment) {
            return calc::CalcBodyAtDate(0, h, m, moment);
        });

    // The list is refilled without a description for each row on the way.
    const QSignalBlocker quiet(ListBox1);
    ListBox1->clear();
    RiseSetLb->clear();
    ListBox1->addItems(SunDays::DateListHead());
    RiseSetLb->addItems(SunDays::RiseSetListHead());
    const double today = std::floor(now);
    int marked = -1;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        auto* item = new QListWidgetItem(rows[i].dateRow);
        item->setData(Qt::UserRole, rows[i].date);
        ListBox1->addItem(item);
        RiseSetLb->addItem(rows[i].riseSetRow);
        if (rows[i].date == today)
            marked = i + 3;
    }
    ListBox1->addItem(QString(52, QLatin1Char('-')));
    RiseSetLb->addItem(QString(95, QLatin1Char('-')));
    // Today's row, or none when today is not among the dates.
    m_marker->setMarkedRow(marked);
    m_riseSetMarker->setMarkedRow(marked);
    Button2Click();
}

void TSunDayFrm::ClearDays()
{
    const QSignalBlocker quiet(ListBox1);
    ListBox1->clear();
    RiseSetLb->clear();
    m_marker->setMarkedRow(-1);
    m_riseSetMarker->setMarkedRow(-1);
    for (QPlainTextEdit* memo : {Memo1, Memo2, Memo3})
        memo->clear();
}

void TSunDayFrm::Button2Click()
{
    Memo1->clear();
    Memo2->clear();
    Memo3->clear();
    if (!ListBox1->currentItem() && ListBox1->count() > 3) {
        const QSignalBlocker quiet(ListBox1);
        ListBox1->setCurrentRow(3);
    }
    const QListWidgetItem* item = ListBox1->currentItem();
    if (!item || !item->data(Qt::UserRole).isValid() || !m_calendar)
        return;  // a heading row leaves the pages empty
    const double date = item->data(Qt::UserRole).toDouble();
    const int day = m_calendar->CountSunDays(date);
    Cycles::SetMemoLines(Memo1, QStringList{QString::number(day) + QStringLiteral(" -Й") + QStringLiteral("   СОЛНЕЧНЫЙ ДЕНЬ "), QString()} +
                                    Cycles::ReadSection(QStringLiteral("SunDays.txt"), day));
    // A section's first line is its title; a blank line follows it.
    auto titled = [](QStringList lines) {
        if (!lines.isEmpty())
            lines.insert(1, QString());
        return lines;
    };
    Cycles::SetMemoLines(Memo2, titled(Cycles::ReadSection(QStringLiteral("SunMonth.txt"), m_calendar->SunMonthSection(date))));
    const int year = calc::YearRulerText(date, 3).toInt();
    Cycles::SetMemoLines(Memo3, titled(Cycles::ReadSection(QStringLiteral("SunYear.txt"), year)));
}
