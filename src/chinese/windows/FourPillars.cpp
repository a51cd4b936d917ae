#include "FourPillars.h"

#include "ChartData.h"
#include "CyclesWidgets.h"
#include "DateEdit.h"
#include "DateValue.h"
#include "ErrorGuard.h"
#include "Errors.h"
#include "Folders.h"
#include "FormStorage.h"
#include "FourPillarsPages.h"
#include "Messages.h"
#include "ResourceFile.h"
#include "StrList.h"
#include "SystemClock.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace FourPillarsPages;

// The stem and branch pictures live in the chinese library's resources.
static void InitStemPictures() { Q_INIT_RESOURCE(pillars); }

namespace {

QSpinBox* spin(QWidget* parent, const char* name, int low, int high, int value, int step = 1)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(low, high);
    s->setSingleStep(step);
    s->setValue(value);
    return s;
}

}  // namespace

TFourPillarsFrm::TFourPillarsFrm(QWidget* parent) : QDialog(parent)
{
    InitStemPictures();
    setObjectName(QStringLiteral("FourPillarsFrm"));
    setWindowTitle(QStringLiteral("Four Pillars Calculator"));
    setFixedSize(566, 694);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(4);

    auto* top = new QWidget(this);
    buildTopPanel(top);
    root->addWidget(top);

    root->addWidget(buildPictureStrip());

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->addTab(buildPillarPage(kNatal), QStringLiteral("Исходные"));
    PageControl1->addTab(buildPillarPage(kTarget), QStringLiteral("Расчетные"));
    PageControl1->addTab(buildStarsPage(), QStringLiteral("Звезды"));
    PageControl1->addTab(buildSeasonPage(), QStringLiteral("Сезоны"));
    PageControl1->addTab(buildEasterPage(), QStringLiteral("Пасха"));
    PageControl1->addTab(buildTimerPage(), QStringLiteral("Таймер"));
    PageControl1->addTab(buildHolidayPage(), QStringLiteral("Даосизм"));
    root->addWidget(PageControl1, 1);

    auto* bottom = new QHBoxLayout;
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setMaximum(0);
    Gauge1->setFixedWidth(160);
    Gauge1->hide();
    bottom->addWidget(Gauge1);
    bottom->addStretch(1);
    Button1 = new QPushButton(QStringLiteral("Вычислить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    bottom->addWidget(Button1);
    bottom->addWidget(BitBtn1);
    root->addLayout(bottom);

    TargetDate->setEnterButton(Button1);
    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Any change of the date computes; what was computed from the date before does not stay
    // under a date that does not exist.
    TargetDate->HoldResults(this, [this] { clearDateResults(); }, [this] {
        if (m_shown)
            RunCommand([this] { TargetDateChange(); });
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_shown)
            RunCommand([this, index] { PageControl1Change(index); });
    });
    for (QRadioButton* b : m_easter)
        connect(b, &QRadioButton::clicked, this, [this] { RunCommand([this] { Rgp1Click(); }); });

    m_zone->restoreWith([this] { storage().Restore(); });
}

TFourPillarsFrm::~TFourPillarsFrm() = default;

// ---------------------------------------------------------------- top panel

void TFourPillarsFrm::buildTopPanel(QWidget* panel)
{
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);

    auto* dateBox = new QGroupBox(QStringLiteral("Дата"), panel);
    auto* dateGrid = new QGridLayout(dateBox);
    TargetDate = new TDateEdit(dateBox);
    TargetDate->setObjectName(QStringLiteral("TargetDate"));
    TargetDate->setYears(FourPillars::FirstYear, FourPillars::LastYear);
    HourP = spin(dateBox, "HourP", 0, 23, 4);
    MinP = spin(dateBox, "MinP", 0, 59, 0);
    dateGrid->addWidget(TargetDate, 0, 0, 1, 2);
    dateGrid->addWidget(new QLabel(QStringLiteral("Hours:"), dateBox), 1, 0);
    dateGrid->addWidget(HourP, 1, 1);
    dateGrid->addWidget(new QLabel(QStringLiteral("Minutes:"), dateBox), 2, 0);
    dateGrid->addWidget(MinP, 2, 1);
    row->addWidget(dateBox);

    // Ticked, the fields follow the system zone at the window's moment; a zone the user enters
    // unticks it, and the check and that zone are kept from one opening to the next. The tick
    // computes both columns again in it.
    QGroupBox* zone = Cycles::MakeZoneBox(panel, Cycles::ZoneLayout::LabelledColumn, 4,
        {UseSysTimeZone, TimeZoneHours, TimeZoneMin, m_zone}, [this] {
        return Cycles::ToUniversal(Cycles::SystemZone(), clockMoment());
    }, [this] {
        if (m_shown && !TargetDate->IsWrong())
            Button1->click();
    });
    row->addWidget(zone);

    RGMW = new QGroupBox(panel);
    RGMW->setObjectName(QStringLiteral("RGMW"));
    auto* sexLayout = new QVBoxLayout(RGMW);
    m_sex[0] = new QRadioButton(QStringLiteral("Мужчина"), RGMW);
    m_sex[1] = new QRadioButton(QStringLiteral("Женщина"), RGMW);
    m_sex[0]->setChecked(true);
    sexLayout->addWidget(m_sex[0]);
    sexLayout->addWidget(m_sex[1]);
    row->addWidget(RGMW);

    auto* lonBox = new QGroupBox(QStringLiteral("Долгота"), panel);
    auto* lonGrid = new QGridLayout(lonBox);
    LonDeg = spin(lonBox, "LonDeg", -180, 180, 37);
    LonDeg->setToolTip(QStringLiteral("Восточная долгота в градусах; западная со знаком минус"));
    // The label above its field, so that the zone box beside it has room for its check box.
    lonGrid->addWidget(new QLabel(QStringLiteral("Градусы:"), lonBox), 0, 0);
    lonGrid->addWidget(LonDeg, 1, 0);
    row->addWidget(lonBox);
    for (QWidget* box : {static_cast<QWidget*>(dateBox), static_cast<QWidget*>(RGMW), static_cast<QWidget*>(lonBox)})
        box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    row->setStretchFactor(zone, 1);
}

// ---------------------------------------------------------------- what the pages share

QLabel* TFourPillarsFrm::addPicture(const QString& name, QWidget* parent, int size)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFixedSize(size, size);
    l->setScaledContents(true);
    m_pictures.insert(name, l);
    return l;
}

void TFourPillarsFrm::setPicture(const QString& control, const QString& resource)
{
    QImage image;
    LoadJpegResource(resource, image);
    if (QLabel* l = Picture(control))
        l->setPixmap(QPixmap::fromImage(image));
}

// ---------------------------------------------------------------- values of the window

int TFourPillarsFrm::RGMWItemIndex() const { return m_sex[1]->isChecked() ? 1 : 0; }
void TFourPillarsFrm::SetRGMWItemIndex(int index) { m_sex[index == 1 ? 1 : 0]->setChecked(true); }

// Today while the field holds no date (nothing is computed from it then).
QDate TFourPillarsFrm::targetDay() const
{
    const QDate d = TargetDate->date();
    return d.isValid() ? d : SystemClock::today();
}

double TFourPillarsFrm::targetDateValue() const { return DateValue::fromQDate(targetDay()); }

FourPillars::PillarInput TFourPillarsFrm::windowInput() const
{
    FourPillars::PillarInput in;
    const QDate d = targetDay();
    in.year = d.year();
    in.month = d.month();
    in.day = d.day();
    in.hour = HourP->value();
    in.minute = MinP->value();
    in.longitudeEast = LonDeg->value();
    in.zoneHours = TimeZoneHours->value() + TimeZoneMin->value() / 60.0;
    in.sexSign = RGMWItemIndex() == 1 ? -1 : 1;
    return in;
}

FormStorage TFourPillarsFrm::storage()
{
    return FormStorage(this, QStringLiteral("FourPillarsFrm"),
                       {QStringLiteral("TargetDate"), QStringLiteral("TimeZoneHours"), QStringLiteral("TimeZoneMin"),
                        QStringLiteral("RGMW"), QStringLiteral("LonDeg"), QStringLiteral("MinP"), QStringLiteral("HourP"),
                        QStringLiteral("UseSysTimeZone")});
}

void TFourPillarsFrm::done(int result)
{
    // A failed save is told; the window closes all the same.
    RunCommand([this] { storage().Save(); });
    QDialog::done(result);
}

// ---------------------------------------------------------------- show and the page switch

void TFourPillarsFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown)
        RunCommand([this] { FormShow(); });
}

void TFourPillarsFrm::loadNatalPlace()
{
    // The place of the natal data; the default chart place while there is none.
    TStrList lines;
    lines.Assign(ChartDataFile::defaultLines());
    const QString path = Folders::findFile(ChartDataFile::NatalFileName);
    try {
        if (QFileInfo::exists(path)) {
            ChartDataFile::loadDataFile(TransitResultList, path);
            lines = TransitResultList;
            Cycles::StoreNatalInChartState(lines);
        }
    } catch (const EOrbiscaError&) {
        // The natal column says why (CalcNatalPillars).
    }
    try {
        m_natalPlace = Cycles::PlaceOfLines(lines);
    } catch (const EOrbiscaError&) {
        TStrList fallback;
        fallback.Assign(ChartDataFile::defaultLines());
        m_natalPlace = Cycles::PlaceOfLines(fallback);
    }
}

void TFourPillarsFrm::FormShow()
{
    const QDateTime nowUtc = SystemClock::nowUtc();
    loadNatalPlace();
    const QDateTime now = nowUtc.toTimeZone(SystemClock::systemZone());
    {
        const QSignalBlocker block(TargetDate);
        TargetDate->setDate(now.date());
    }
    HourP->setValue(now.time().hour());
    MinP->setValue(now.time().minute());
    PageControl1->setCurrentIndex(0);
    m_shown = true;
    m_zone->refresh();
    CalcTargetPillars();
    QString why;
    if (!CalcNatalPillars(&why))
        Messages::info(QStringLiteral("Натальные данные не прочитаны (%1): колонка «Исходные» пуста. "
                                      "Введите натальные данные командой натальной карты.")
                           .arg(why),
                       this);
    Button2Click();
}

void TFourPillarsFrm::TargetDateChange()
{
    Button1Click();
    Button2Click();
}

void TFourPillarsFrm::Button1Click()
{
    TargetDate->TakenDate();  // a date that does not exist is told, and nothing is computed
    m_zone->refresh();
    CalcTargetPillars();
    CalcNatalPillars();
    // The page in view follows the values of the window, as turning to it would make it.
    PageControl1Change(PageControl1->currentIndex());
}

void TFourPillarsFrm::clearDateResults()
{
    clearColumn(false);
    Memo1->clear();
    m_seasonHand = QImage();
    Memo2->clear();
    clearTaoClock();
    MemoHoliday->clear();
}

void TFourPillarsFrm::PageControl1Change(int index)
{
    // The Easter, Tao clock and Taoist pages are computed from the values in the window when
    // they are turned to, and again while they are shown, when the date changes or
    // «Вычислить» is pressed (Button1Click). A page turned to under a wrong date stays empty:
    // the field tells its text when it is left, on Enter and by «Вычислить».
    if (TargetDate->IsWrong())
        return;
    if (index == 4)
        Button4Click();
    else if (index == 5)
        Button5Click();
    else if (index == 6)
        Button3Click();
}
