/*
 * Builds the chart window's five stepping tabs (horary, natal, transit, profections, directions)
 * and moves the chart shown in Image1 when their arrow buttons are clicked. Each click goes
 * through Click and RunCommand to Run, which clears the step's reports, calls one Step routine,
 * sets the window's chart mode and refreshes its side panel. Each Step routine computes the new
 * moment from the tab's unit and signed amount before any state changes, draws through the
 * WheelOps chosen by the wheel-direction switch, and only then stores the moment in its step
 * global or window field and the date label. Replay runs the last routine again with direction 0.
 */
#include "SkyMapStepping.h"

#include "Calc_sweRu.h"
#include "ChartResult.h"
#include "ChartData.h"
#include "DateValue.h"
#include "ErrorGuard.h"
#include "Notices.h"
#include "NumberEdit.h"
#include "SkyMap.h"
#include "SkyMapStepCalc.h"
#include "StrList.h"
#include "SystemClock.h"
#include "cacl_sw.h"
#include "calc5classic.h"
#include "calc5zyq.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The step amount as a refusal names it.
const QString kAmount = QStringLiteral("Шаг");

// The entry points of one wheel orientation.
struct WheelOps {
    // Each field is taken from one drawing namespace by the macro below; the integer arguments are
    // passed through exactly as the callers give them.
    void (*ClearImage)(TChartImage&);
    void (*DrawChartFrame)(TChartImage&, int);
    TChartResult (*CalcDrawRadix)(TChartImage&, const QString&, int, int);
    TChartResult (*CalcDrawChartFromList)(TChartImage&, const TStrList&, int, int);
    TChartResult (*CalcDrawTransit)(TChartImage&, const TStrList&, int, int, int);
    TChartResult (*CalcDrawDirection)(TChartImage&, const QString&, int, int, int, double);
    void (*DrawAspectsBetween)(TChartImage&, const TStrList&, const TStrList&, int);
    void (*DrawAspectsWithArc)(TChartImage&, const TStrList&, const TStrList&, int, double);
};

// Aggregate initialisation fills WheelOps fields by position, so the names here must stay in the
// same order as the struct's fields.
#define ORBISCA_WHEEL_OPS(ns)                                                                                   \
    WheelOps { &ns::ClearImage, &ns::DrawChartFrame, &ns::CalcDrawRadix, &ns::CalcDrawChartFromList,             \
               &ns::CalcDrawTransit, &ns::CalcDrawDirection, &ns::DrawAspectsBetween, &ns::DrawAspectsWithArc }

// The orientation of the wheel-direction switch: 0 clockwise, 1 counter-clockwise (the switch
// reads any other value as 1).
const WheelOps* wheelOps()
{
    // Both tables are built once per process; only the choice between them is made on each call.
    static const WheelOps clockwise = ORBISCA_WHEEL_OPS(calc5zyq);
    static const WheelOps counter = ORBISCA_WHEEL_OPS(calc5classic);
    // Updates the global WheelDirection as a side effect of every step. Any value other than 0 or
    // 1 gives null, and each caller then skips drawing but still moves its moment and label.
    WheelDirection = ReadChartSwitch(3);
    return WheelDirection == 0 ? &clockwise : WheelDirection == 1 ? &counter : nullptr;
}
#undef ORBISCA_WHEEL_OPS

// Reads the named data file from the user folder into a fresh list.
TStrList loadData(const QString& name)
{
    TStrList l;
    ChartDataFile::loadDataFile(l, ChartDataFile::userFilePath(name));
    return l;
}

// Lines 0..4 of a data list: the day, month, year, hour and minute of t.
void setMomentLines(TStrList& lines, double t)
{
    // Seconds are not written: the lists hold the moment only down to the minute.
    DateValue::DateParts d;
    DateValue::TimeParts tm;
    DateValue::decodeDateTime(t, d, tm);
    lines.SetItem(ChartDataFile::Day, QString::number(d.day));
    lines.SetItem(ChartDataFile::Month, QString::number(d.month));
    lines.SetItem(ChartDataFile::Year, QString::number(d.year));
    lines.SetItem(ChartDataFile::Hour, QString::number(tm.hour));
    lines.SetItem(ChartDataFile::Minute, QString::number(tm.minute));
}

void setMomentGlobals(double t)
{
    // Hands the decoded parts of t to the shared chart state with seconds 0 and the Keep option.
    DateValue::DateParts d;
    DateValue::TimeParts tm;
    DateValue::decodeDateTime(t, d, tm);
    ChartDataFile::storeMomentInChartState({d.year, d.month, d.day, tm.hour, tm.minute, 0},
                                           ChartDataFile::MomentSeconds::Keep);
}

// What the charts of the present step had to report (a body left out), each text once.
QStringList g_stepReports;

// A result through its scratch file and back into its list; its reports are kept for the step.
void throughScratch(const TChartResult& result, const QString& scratch, TStrList& into)
{
    // Reports are added only if not already present, so two rings that leave out the same body
    // give one line. Run clears the list at the start of each step.
    for (const QString& r : result.Reports)
        if (!g_stepReports.contains(r))
            g_stepReports << r;
    // The result list is written to the scratch file and read back into `into`, so the target list
    // holds what the file holds.
    ChartDataFile::SaveAndReload(result.List, scratch, into);
}

void drawNatalRing(const WheelOps& w, TChartImage& image)
{
    // The natal chart is computed from the natal data file and its result lands in
    // RadixResultList, which the second ring's aspect lines then need.
    w.ClearImage(image);
    w.DrawChartFrame(image, 2);
    throughScratch(w.CalcDrawRadix(image, ChartDataFile::NatalFileName, 1, 1), ChartDataFile::RadixScratchName,
                   RadixResultList);
}

// The natal ring, then the chart of a data list as the second ring inside it, with the aspect
// lines between the two.
void drawSecondRingChart(const WheelOps* w, TChartImage& image, const TStrList& data)
{
    // Both result lists are cleared before drawing, so with no wheel ops they are left empty
    // instead of holding an older chart. The natal ring must come first because the aspect call
    // reads RadixResultList.
    RadixResultList.Clear();
    if (w)
        drawNatalRing(*w, image);
    TransitResultList.Clear();
    if (w) {
        // `data` is read after TransitResultList was cleared, so callers pass a list other than
        // TransitResultList.
        throughScratch(w->CalcDrawTransit(image, data, 66, 0, 2), ChartDataFile::TransitScratchName, TransitResultList);
        w->DrawAspectsBetween(image, RadixResultList, TransitResultList, 173);
    }
}

// The natal moment of the natal data file (seconds 0), loaded into RadixFileList.
double natalMoment()
{
    // Fills the shared RadixFileList as a side effect; the file's seconds are dropped.
    ChartDataFile::loadDataFile(RadixFileList, ChartDataFile::userFilePath(ChartDataFile::NatalFileName));
    const ChartDataFile::Moment m = ChartDataFile::readMoment(RadixFileList);
    return DateValue::encodeDateTime(m.year, m.month, m.day, m.hour, m.minute, 0);
}

// The system clock in universal time, as a date value.
double presentMoment() { return DateValue::fromQDateTime(SystemClock::nowUtc()); }

// The hex form lists blue, green and red bytes: $0AB7E2 gives blue 0A, green B7, red E2, hence
// QColor(E2, B7, 0A), the same colour as #E2B70A in the style sheet.
const QColor kLabelColour(0xE2, 0xB7, 0x0A);  // $0AB7E2

// Buttons fill three rows per column: with five units, indexes 0..2 go to column 0 and indexes
// 3..4 go to rows 0..1 of column 1. Only the button at `designed` starts checked.
QGroupBox* unitGroup(QWidget* parent, const QString& name, const QStringList& items, int designed)
{
    auto* box = new QGroupBox(QStringLiteral("Шаг сканирования"), parent);
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(1);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], box);
        r->setChecked(i == designed);
        grid->addWidget(r, i % 3, i / 3);
    }
    return box;
}

TWholeNumberEdit* amountEdit(QWidget* parent, const QString& name, int designed)
{
    // No bound either way: the sign of a step comes from the button pressed, not from the edit.
    auto* e = new TWholeNumberEdit(-TWholeNumberEdit::kUnbounded, TWholeNumberEdit::kUnbounded, designed, parent);
    e->setObjectName(name);
    e->setFixedWidth(90);
    return e;
}

QToolButton* stepButton(QWidget* parent, const QString& name, bool forward)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(forward ? Qt::RightArrow : Qt::LeftArrow);
    b->setToolTip(forward ? QStringLiteral("Вперёд") : QStringLiteral("Назад"));
    b->setFixedSize(34, 26);
    // While a button is held, clicked fires again after 400 ms and then every 60 ms. Each repeat
    // is a full step with its drawing.
    b->setAutoRepeat(true);
    b->setAutoRepeatDelay(400);
    b->setAutoRepeatInterval(60);
    return b;
}

QLabel* pageLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    return l;
}

}  // namespace

int TSkyMapStepping::UnitOf(QGroupBox* group)
{
    // The index counts the group's direct radio children in the order unitGroup made them, so it
    // matches the unit list. When none is checked, the first unit is returned.
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return i;
    return 0;
}

void TSkyMapStepping::SetUnit(QGroupBox* group, int index)
{
    // An index outside the group's buttons changes nothing.
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    if (index >= 0 && index < items.size())
        items[index]->setChecked(true);
}

// Lays out the units on row 0 across three columns and back, amount and forward on row 1. Row 2
// stretches, and the profections tab puts its notes there. The buttons and edit are made by the
// caller and moved onto the page by the layout.
QWidget* TSkyMapStepping::stepPage(QGroupBox*& units, const QStringList& unitNames, int designedUnit,
                                   TWholeNumberEdit*& amount, QToolButton*& back, QToolButton*& forward,
                                   Routine routine)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    units = unitGroup(page, QString(), unitNames, designedUnit);
    grid->addWidget(units, 0, 0, 1, 3);
    grid->addWidget(back, 1, 0);
    grid->addWidget(amount, 1, 1, Qt::AlignHCenter);
    grid->addWidget(forward, 1, 2, Qt::AlignRight);
    grid->setRowStretch(2, 1);
    // Back steps with direction -1 and forward with +1. Replay's direction 0 never comes from a
    // button.
    connect(back, &QToolButton::clicked, this, [this, routine] { Click(routine, -1); });
    connect(forward, &QToolButton::clicked, this, [this, routine] { Click(routine, 1); });
    return page;
}

// Needs the window's PageControl1 to exist already. As a child of the window, this object goes
// when the window goes.
TSkyMapStepping::TSkyMapStepping(TSkyMapFrm* sky) : QObject(sky), m_sky(sky)
{
    QTabWidget* tabs = sky->PageControl1;
    // Every tab reads in full within the panel's width: no scroll arrows.
    tabs->tabBar()->setUsesScrollButtons(false);
    tabs->tabBar()->setExpanding(false);
    tabs->tabBar()->setElideMode(Qt::ElideNone);
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 4px; margin: 0px; }"
                                       "QTabWidget::pane { background: black; }"
                                       "QGroupBox, QLabel, QRadioButton { color: #E2B70A; }"));
    // Controls are made with the tab control as parent and are re-parented when the page layouts
    // take them.
    QWidget* pageParent = tabs;
    const QStringList fiveUnits{QStringLiteral("Минут"), QStringLiteral("Час"), QStringLiteral("День"),
                                QStringLiteral("Месяц"), QStringLiteral("Год")};

    SpeedButton11 = stepButton(pageParent, QStringLiteral("SpeedButton11"), false);
    SpeedButton12 = stepButton(pageParent, QStringLiteral("SpeedButton12"), true);
    RxCalcEdit6 = amountEdit(pageParent, QStringLiteral("RxCalcEdit6"), 5);
    // Horary and natal start on the first unit and transit starts on the second; each starts with
    // amount 5.
    QWidget* horary = stepPage(RadioGroup4, fiveUnits, 0, RxCalcEdit6, SpeedButton11, SpeedButton12, Routine::Horary);
    RadioGroup4->setObjectName(QStringLiteral("RadioGroup4"));

    SpeedButton9 = stepButton(pageParent, QStringLiteral("SpeedButton9"), false);
    SpeedButton10 = stepButton(pageParent, QStringLiteral("SpeedButton10"), true);
    RxCalcEdit5 = amountEdit(pageParent, QStringLiteral("RxCalcEdit5"), 5);
    QWidget* natal = stepPage(RadioGroup3, fiveUnits, 0, RxCalcEdit5, SpeedButton9, SpeedButton10, Routine::Natal);
    RadioGroup3->setObjectName(QStringLiteral("RadioGroup3"));

    SpeedButton2 = stepButton(pageParent, QStringLiteral("SpeedButton2"), false);
    SpeedButton1 = stepButton(pageParent, QStringLiteral("SpeedButton1"), true);
    RxCalcEdit1 = amountEdit(pageParent, QStringLiteral("RxCalcEdit1"), 5);
    QWidget* transit = stepPage(RadioGroup1, fiveUnits, 1, RxCalcEdit1, SpeedButton2, SpeedButton1, Routine::Transit);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));

    SpeedButton3 = stepButton(pageParent, QStringLiteral("SpeedButton3"), false);
    SpeedButton4 = stepButton(pageParent, QStringLiteral("SpeedButton4"), true);
    RxCalcEdit2 = amountEdit(pageParent, QStringLiteral("RxCalcEdit2"), 5);
    // This group has three units, starting at the third of the five, so StepProfections adds
    // SkyMapStep::Days to the index it reads.
    QWidget* profections =
        stepPage(RadioGroup2, {QStringLiteral("День"), QStringLiteral("Месяц"), QStringLiteral("Год")}, 0, RxCalcEdit2,
                 SpeedButton3, SpeedButton4, Routine::Profections);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    {
        // The cast relies on stepPage having given this page a QGridLayout. The notes go into row
        // 2, the stretching row.
        auto* grid = static_cast<QGridLayout*>(profections->layout());
        auto* notes = new QVBoxLayout;
        notes->setSpacing(0);
        notes->addWidget(pageLabel(QStringLiteral("12 лет - 360 градусов"), profections));
        notes->addWidget(pageLabel(QStringLiteral("1 год - 30 градусов"), profections));
        notes->addWidget(pageLabel(QStringLiteral("Градус= Дней*30/365.25"), profections));
        auto* arc = new QHBoxLayout;
        arc->addWidget(pageLabel(QStringLiteral("Градус="), profections));
        // Placeholder text until the first profection step writes its arc; ClearProfectionArc
        // empties it again.
        Label8 = pageLabel(QStringLiteral("##########"), profections);
        Label8->setObjectName(QStringLiteral("Label8"));
        arc->addWidget(Label8, 1);
        notes->addLayout(arc);
        grid->addLayout(notes, 2, 0, 1, 3);
    }

    // Neither direction has a unit choice: primary starts with amount 10 and secondary with amount
    // 1, and both are used as day counts further down.
    auto* directions = new QWidget;
    {
        auto* v = new QVBoxLayout(directions);
        v->setContentsMargins(6, 6, 6, 6);
        auto block = [&](const QString& title, TWholeNumberEdit*& amount, const QString& amountName, int designed,
                         QToolButton*& back, const QString& backName, QToolButton*& forward, const QString& forwardName,
                         Routine routine) {
            auto* box = new QGroupBox(title, directions);
            auto* row = new QHBoxLayout(box);
            back = stepButton(box, backName, false);
            amount = amountEdit(box, amountName, designed);
            forward = stepButton(box, forwardName, true);
            row->addWidget(back);
            row->addWidget(amount, 0, Qt::AlignHCenter);
            row->addWidget(forward);
            connect(back, &QToolButton::clicked, this, [this, routine] { Click(routine, -1); });
            connect(forward, &QToolButton::clicked, this, [this, routine] { Click(routine, 1); });
            v->addWidget(box);
        };
        block(QStringLiteral("Первичные дирекции (Прибл.)"), RxCalcEdit4, QStringLiteral("RxCalcEdit4"), 10, SpeedButton7,
              QStringLiteral("SpeedButton7"), SpeedButton8, QStringLiteral("SpeedButton8"), Routine::Primary);
        block(QStringLiteral("Вторичные дирекции"), RxCalcEdit3, QStringLiteral("RxCalcEdit3"), 1, SpeedButton5,
              QStringLiteral("SpeedButton5"), SpeedButton6, QStringLiteral("SpeedButton6"), Routine::Secondary);
        v->addStretch(1);
    }

    // The tab order fixes the page indexes, so StepPage0..StepPage4 follow horary, natal, transit,
    // profections, directions.
    tabs->addTab(horary, QStringLiteral("Хорар"));
    tabs->addTab(natal, QStringLiteral("Натал"));
    tabs->addTab(transit, QStringLiteral("Транзит"));
    tabs->addTab(profections, QStringLiteral("Профекции"));
    tabs->addTab(directions, QStringLiteral("Дирекции"));
    tabs->setCurrentIndex(0);
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        page->setObjectName(QStringLiteral("StepPage%1").arg(i));
        QPalette pal = page->palette();
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::WindowText, kLabelColour);
        page->setPalette(pal);
        // Without auto-fill the black Window colour would not be painted behind the page.
        page->setAutoFillBackground(true);
    }
}

void TSkyMapStepping::Click(Routine routine, int direction)
{
    // The whole step, drawing and notice included, runs inside RunCommand.
    RunCommand([this, routine, direction] { Run(routine, direction); });
}

void TSkyMapStepping::Run(Routine routine, int direction)
{
    // Cleared first, so the notice below carries only this step's reports.
    g_stepReports.clear();
    // Horary, natal and transit all draw in mode 1; the other routines set their own mode. None
    // returns before the mode or m_last is touched.
    int mode = 1;
    switch (routine) {
    case Routine::Horary: StepHoraryChart(UnitOf(RadioGroup4), direction); break;
    case Routine::Natal: StepNatalChart(UnitOf(RadioGroup3), direction); break;
    case Routine::Transit: StepTransitChart(UnitOf(RadioGroup1), direction); break;
    case Routine::Profections:
        StepProfections(UnitOf(RadioGroup2), direction);
        mode = 2;
        break;
    case Routine::Primary:
        StepPrimaryDirections(direction);
        mode = 3;
        break;
    case Routine::Secondary:
        StepSecondaryDirections(direction);
        mode = 4;
        break;
    case Routine::None: return;
    }
    m_sky->SetChartMode(mode);
    m_last = routine;
    // The side panel lists the ring drawn last: the stepped chart, or the second ring.
    m_sky->DrawPlanetSidePanel();
    // A body the ephemeris cannot give is reported once, not at every step.
    const QString warning = g_stepReports.join(QLatin1Char('\n'));
    // The warning is compared with the last step's text, so holding a button down repeats no
    // notice. m_lastWarning is also updated during a replay, so a replay's report is not shown
    // again by the next click.
    if (warning != m_lastWarning && !m_replaying)
        Notices::tell(warning);  // shown when the step is over
    m_lastWarning = warning;
}

void TSkyMapStepping::Replay()
{
    // Before any click, the window's mode flags pick the routine: the step-mode flag maps to
    // transit. With no flag set, the result is None and Run does nothing.
    Routine r = m_last;
    if (r == Routine::None)
        r = IsStepMode ? Routine::Transit
          : IsProfectionMode ? Routine::Profections
          : IsPrimaryDirMode ? Routine::Primary
          : IsSecondaryDirMode ? Routine::Secondary
                               : Routine::None;
    // m_replaying holds true until Replay returns, which stops Run from showing a notice for the
    // replayed chart.
    const QScopedValueRollback<bool> replaying(m_replaying, true);
    // Direction 0 makes every amount 0, so the chart is drawn again at its stored moment.
    Click(r, 0);
}

void TSkyMapStepping::StepTransitChart(int unit, int direction)
{
    const WheelOps* w = wheelOps();
    TStrList transit = loadData(ChartDataFile::TransitFileName);
    // The signed amount is direction times the edit: with amount 5, the back button passes -5
    // units from TransitStepDate.
    const double t = SkyMapStep::StepMoment(TransitStepDate, unit, double(direction) * RxCalcEdit1->TakenValue(kAmount));
    setMomentLines(transit, t);
    TransitResultList.Assign(transit);
    // The stepped data goes through StepTransitList because drawSecondRingChart clears
    // TransitResultList before it reads its data argument.
    StepTransitList.Assign(TransitResultList);
    drawSecondRingChart(w, m_sky->Image1, StepTransitList);
    // The step global changes only after the drawing, so a refused step leaves the stored moment
    // as it was.
    TransitStepDate = t;
    setMomentGlobals(t);
    m_sky->SetDateLabel(SkyMapStep::FormatMoment(t));
}

namespace {
// One chart stepped on its own (horary or natal), no second ring.
void stepOneChart(TSkyMapFrm* sky, const QString& fileName, double& stepDate, int unit, double amount)
{
    const WheelOps* w = wheelOps();
    TStrList lines = loadData(fileName);
    const double t = SkyMapStep::StepMoment(stepDate, unit, amount);
    setMomentLines(lines, t);
    // After this step, TransitResultList keeps the stepped data lines, since no second ring clears
    // it.
    TransitResultList.Assign(lines);
    StepChartList.Assign(TransitResultList);
    RadixResultList.Clear();
    if (w) {
        TChartImage& image = sky->Image1;
        w->ClearImage(image);
        w->DrawChartFrame(image, 1);
        throughScratch(w->CalcDrawChartFromList(image, StepChartList, 1, 1), ChartDataFile::RadixScratchName,
                       RadixResultList);
        // The one chart's aspects are drawn among its own bodies by passing RadixResultList as
        // both lists.
        w->DrawAspectsBetween(image, RadixResultList, RadixResultList, 114);
    }
    // Writes through the reference, so the horary or natal step global keeps the new moment for
    // the next click.
    stepDate = t;
    setMomentGlobals(t);
    sky->SetDateLabel(SkyMapStep::FormatMoment(t));
}
}  // namespace

void TSkyMapStepping::StepHoraryChart(int unit, int direction)
{
    // With no horary chart yet, the tab starts where the horary command would: at the
    // present moment at the natal place, its data file written as that command writes it.
    if (!QFileInfo::exists(ChartDataFile::userFilePath(ChartDataFile::HoraryFileName))) {
        TStrList horary;
        HoraryStepDate = m_sky->WriteHoraryFile(horary);
    }
    stepOneChart(m_sky, ChartDataFile::HoraryFileName, HoraryStepDate, unit, double(direction) * RxCalcEdit6->TakenValue(kAmount));
}

void TSkyMapStepping::StepNatalChart(int unit, int direction)
{
    // Any minutes amount below 5, including 0 and negatives, is raised to 5 in the edit itself
    // before the value is read again. For example, 2 becomes 5 and the step moves 5 minutes.
    if (unit == SkyMapStep::Minutes && RxCalcEdit5->TakenValue(kAmount) < 5)
        RxCalcEdit5->setValue(5);
    stepOneChart(m_sky, ChartDataFile::NatalFileName, NatalStepDate, unit, double(direction) * RxCalcEdit5->TakenValue(kAmount));
}

namespace {
// The natal ring with the natal positions turned by an arc as the second ring.
void drawDirectedRing(TSkyMapFrm* sky, double arc)
{
    const WheelOps* w = wheelOps();
    TChartImage& image = sky->Image1;
    // The natal ring is drawn first because the arc aspect call pairs RadixResultList with the
    // directed ring.
    RadixResultList.Clear();
    if (w)
        drawNatalRing(*w, image);
    TransitResultList.Clear();
    if (w) {
        // The directed ring is computed from the natal data file itself, turned by `arc`.
        throughScratch(w->CalcDrawDirection(image, ChartDataFile::NatalFileName, 66, 1, 2, arc),
                       ChartDataFile::TransitScratchName, TransitResultList);
        w->DrawAspectsWithArc(image, RadixResultList, TransitResultList, 173, arc);
        // The side panel lists the directed ring where it stands, not the natal places.
        PanelLineList.Assign(SkyMapStep::TurnedChartLines(TransitResultList.Lines(), arc));
    }
}
}  // namespace

void TSkyMapStepping::StepProfections(int unit, int direction)
{
    // The moment it returns is not needed here: the call only loads the natal file into
    // RadixFileList, and a failure there stops the step before the arc is computed.
    natalMoment();  // the natal file must be readable before anything moves
    // Shifting the index by Days maps the tab's three units onto the shared unit scale: the third
    // unit becomes Days + 2.
    const double now = SkyMapStep::StepMoment(m_sky->Now_Direct, unit + SkyMapStep::Days,
                                              double(direction) * RxCalcEdit2->TakenValue(kAmount));
    // The arc comes from the stepped moment and the natal moment held in myDate.
    const double arc = SkyMapStep::ProfectionArc(now, m_sky->myDate);
    drawDirectedRing(m_sky, arc);
    m_sky->Now_Direct = now;
    m_sky->SetDateLabel(SkyMapStep::FormatMoment(now));
    Label8->setText(SkyMapStep::ArcText(arc));
    // Lets ClearProfectionArc know that Label8 holds an arc.
    m_arcShown = true;
}

void TSkyMapStepping::ClearProfectionArc()
{
    if (m_arcShown)
        Label8->clear();
    m_arcShown = false;
}

void TSkyMapStepping::StepPrimaryDirections(int direction)
{
    const double natal = natalMoment();
    // The present moment is read from the clock on every step, so a replay later in time yields a
    // different arc for the same sum.
    const double now = presentMoment();
    // The sum counts days from the present moment. From 0, one forward click with amount 10 gives
    // 10, and `reached` is the present moment plus 10 days.
    const double sum = m_sky->SumGradusDirect + double(direction) * RxCalcEdit4->TakenValue(kAmount);
    // The label names the day the offset reaches: like every other tab's moment, it keeps to
    // the years 1..9999, and a step beyond them is refused before anything changes.
    const double reached = SkyMapStep::StepMoment(now, SkyMapStep::Days, sum);
    const double arc = SkyMapStep::PrimaryArc(natal, now, sum);
    drawDirectedRing(m_sky, arc);
    // Stored only after the drawing succeeded; myDate and the chart state are reset to the natal
    // moment.
    m_sky->SumGradusDirect = sum;
    m_sky->myDate = natal;
    setMomentGlobals(natal);
    const QString gap = QStringLiteral("   ");
    // The label reads natal date, arc, then the date the offset reaches, separated by three
    // spaces.
    m_sky->SetDateLabel(DateValue::formatDate(m_sky->myDate) + gap + SkyMapStep::ArcText(arc) + gap +
                        DateValue::formatDate(reached));
}

void TSkyMapStepping::StepSecondaryDirections(int direction)
{
    const WheelOps* w = wheelOps();
    const double natal = natalMoment();
    TStrList transit = loadData(ChartDataFile::TransitFileName);
    // Date1TwoDirect moves by whole days: amount 1 per click, times the direction.
    const double d2 = SkyMapStep::StepMoment(m_sky->Date1TwoDirect, SkyMapStep::Days,
                                             double(direction) * RxCalcEdit3->TakenValue(kAmount));
    setMomentLines(transit, d2);
    DirectionDataList.Assign(transit);
    // DirectionDataList carries the data because drawSecondRingChart clears TransitResultList
    // first.
    drawSecondRingChart(w, m_sky->Image1, DirectionDataList);
    m_sky->Date1TwoDirect = d2;
    m_sky->myDate = natal;
    // The shared chart state gets the natal moment, not d2; only the label and Date1TwoDirect show
    // the stepped day.
    setMomentGlobals(natal);
    const QString gap = QStringLiteral("   ");
    // The day number is computed against myDate, which has just been set to the natal moment.
    m_sky->SetDateLabel(SkyMapStep::FormatMoment(d2) + gap +
                        QString::number(SkyMapStep::SecondaryDayNumber(d2, m_sky->myDate)) + gap);
}
