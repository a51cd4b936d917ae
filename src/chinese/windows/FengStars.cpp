/*
 * The flying-stars window holds the inputs (azimuth, date and the substitute-stars box), a 3 by 3
 * chart of palaces with four star labels each, a box of mansion rows for men and one for women,
 * and two hidden lists. Button1, Enter in the date, and each show that the program makes all run
 * CalcFlyingStars. It reads the date and two star tables, computes the chart through
 * FengStars::CalcFlyingStars, and only then fills the labels. The date and the check box are
 * restored when the window is built and saved whenever it closes, through FormStorage.
 */
#include "FengStars.h"

#include "Colors.h"
#include "DateEdit.h"
#include "DateValue.h"
#include "ErrorGuard.h"
#include "FormStorage.h"
#include "ModalWindow.h"
#include "SystemClock.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>

using namespace FengStars;

// The instance that Execute hands to ExecuteModal.
TFengStarsFrm* FengStarsFrm = nullptr;

namespace {

// The background of each palace frame.
constexpr Colors::TColor kPanelColor = 12045004;

// The fields kept between openings and runs.
FormStorage Storage(QWidget* form)
{
    // Built afresh each time, so Restore and Save use the same key and the same field names.
    return FormStorage(form, QStringLiteral("FengStarsFrm"), {QStringLiteral("TargetDate"), QStringLiteral("CheckBox1")});
}

QLabel* StarLabel(QWidget* parent, int number, Colors::TColor color, int pixels, bool serif, Qt::Alignment align)
{
    // The object name is "Label" followed by the number; the colour is set through the palette's
    // WindowText.
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("Label%1").arg(number));
    QFont f(serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Colors::toQColor(color));
    l->setPalette(p);
    l->setAlignment(align);
    return l;
}

// The place of each palace in the 3 by 3 grid, south at the top and east on the left.
const QPoint kGridPlace[PalaceCount] = {{1, 1}, {1, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};

QGroupBox* MansionsBox(QWidget* parent, const QString& title, QLabel*& good, int goodNumber, QLabel*& bad,
                       int badNumber)
{
    // Holds two heading lines, a column header and an empty value label for the favourable and for
    // the unfavourable directions. good and bad receive the two value labels, which
    // CalcFlyingStars fills later.
    auto* box = new QGroupBox(title, parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(6, 2, 6, 2);
    v->setSpacing(1);
    // Returns each label so that the value rows can be kept and renamed.
    auto add = [&](const QString& text, Colors::TColor color) {
        auto* l = new QLabel(text, box);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Colors::toQColor(color));
        l->setPalette(p);
        v->addWidget(l);
        return l;
    };
    add(QStringLiteral("Четыре благоприятных направления "), Colors::clMaroon);
    add(QStringLiteral("Гуа     Стихия     Группа     Процвет.     Здоровье     Долголетие    Развитие "),
        Colors::clBlack);
    good = add(QString(), Colors::clBlack);
    good->setObjectName(QStringLiteral("Label%1").arg(goodNumber));
    auto* rule = new QFrame(box);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    v->addWidget(rule);
    add(QStringLiteral("Четыре неблагоприятных направления "), Colors::clNavy);
    add(QStringLiteral("Гуа     Стихия     Группа     Полный крах     6 убийц     5 призраков    Неудачи "),
        Colors::clBlack);
    bad = add(QString(), Colors::clBlack);
    bad->setObjectName(QStringLiteral("Label%1").arg(badNumber));
    return box;
}

}  // namespace

TFengStarsFrm::TFengStarsFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FengStarsFrm"));
    setWindowTitle(QStringLiteral("Летящие звезды"));
    auto* root = new QVBoxLayout(this);
    root->setSpacing(4);

    auto* inputs = new QGridLayout;
    inputs->addWidget(new QLabel(QStringLiteral("Азимут:"), this), 0, 0);
    azimutSE = new QSpinBox(this);
    azimutSE->setObjectName(QStringLiteral("azimutSE"));
    // The full int range lets any typed azimuth reach the computation; the window does not wrap it
    // into 0..359.
    azimutSE->setRange(INT_MIN, INT_MAX);
    azimutSE->setValue(0);
    inputs->addWidget(azimutSE, 1, 0);
    inputs->addWidget(new QLabel(QStringLiteral("Дата события:"), this), 0, 1);
    TargetDate = new TDateEdit(this);
    TargetDate->setObjectName(QStringLiteral("TargetDate"));
    // Dates can be chosen only from FirstYear to LastYear.
    TargetDate->setYears(FengStars::FirstYear, FengStars::LastYear);
    inputs->addWidget(TargetDate, 1, 1);
    Button1 = new QPushButton(QStringLiteral("Вычислить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    inputs->addWidget(Button1, 1, 2);
    CheckBox1 = new QCheckBox(QStringLiteral("Замещающие  звезды"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    inputs->addWidget(CheckBox1, 1, 3);
    root->addLayout(inputs);

    // The chart: compass letters around the nine palaces.
    auto* chart = new QGridLayout;
    // Each compass letter is bold at 16 pixels, with its full direction name kept as a status tip.
    auto compass = [this](int number, const QString& letter, const QString& hint) {
        QLabel* l = StarLabel(this, number, Colors::clBlack, 16, false, Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setText(letter);
        l->setStatusTip(hint);  // kept with the letter, not shown as a tool tip
        return l;
    };
    Label31 = compass(31, QStringLiteral("S"), QStringLiteral("ЮГ"));
    Label32 = compass(32, QStringLiteral("N"), QStringLiteral("СЕВЕР"));
    Label33 = compass(33, QStringLiteral("E"), QStringLiteral("ВОСТОК"));
    Label34 = compass(34, QStringLiteral("W"), QStringLiteral("ЗАПАД"));
    // The chart is a 5 by 5 grid. The letters take the middle of its outer rows and columns, while
    // the palaces fill rows and columns 1..3, so S stands above and E to the left.
    chart->addWidget(Label31, 0, 2);
    chart->addWidget(Label32, 4, 2);
    chart->addWidget(Label33, 2, 0);
    chart->addWidget(Label34, 2, 4);
    for (int p = 0; p < PalaceCount; ++p) {
        auto* palace = new QFrame(this);
        palace->setFrameShape(QFrame::Panel);
        palace->setFrameShadow(QFrame::Raised);
        palace->setLineWidth(2);
        palace->setAutoFillBackground(true);
        QPalette pal = palace->palette();
        pal.setColor(QPalette::Window, Colors::toQColor(kPanelColor));
        palace->setPalette(pal);
        // The minimum size keeps the four labels of a palace apart.
        palace->setMinimumSize(140, 80);
        auto* g = new QGridLayout(palace);
        g->setContentsMargins(6, 2, 6, 2);
        g->setSpacing(0);
        // The palace's labels are numbered period 4..12, mountain 13..21, water 22..30 and annual
        // 36..44.
        MountainLabels[p] = StarLabel(palace, 13 + p, Colors::clMaroon, 21, true, Qt::AlignLeft | Qt::AlignTop);
        WaterLabels[p] = StarLabel(palace, 22 + p, Colors::clNavy, 21, true, Qt::AlignRight | Qt::AlignTop);
        PeriodLabels[p] = StarLabel(palace, 4 + p, Colors::clBlack, 21, true, Qt::AlignCenter);
        AnnualLabels[p] = StarLabel(palace, 36 + p, Colors::clYellow, 16, false, Qt::AlignRight | Qt::AlignBottom);
        PeriodLabels[p]->setToolTip(QStringLiteral("Земная основа"));
        AnnualLabels[p]->setToolTip(QStringLiteral("Годовая звезда"));
        for (QLabel* l : {MountainLabels[p], WaterLabels[p], PeriodLabels[p], AnnualLabels[p]})
            l->setText(QString::number(p + 1));
        // Inside a palace the mountain star sits top left, water top right, period in the centre
        // and annual bottom right.
        g->addWidget(MountainLabels[p], 0, 0);
        g->addWidget(WaterLabels[p], 0, 2);
        g->addWidget(PeriodLabels[p], 1, 1);
        g->addWidget(AnnualLabels[p], 2, 2);
        // The offset of 1 leaves the grid's outer ring to the compass letters.
        chart->addWidget(palace, 1 + kGridPlace[p].y(), 1 + kGridPlace[p].x());
    }
    root->addLayout(chart);

    GroupBox1 = MansionsBox(this, QStringLiteral("Восточные и западные дома для мужчин"), Label47, 47, Label48, 48);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox2 = MansionsBox(this, QStringLiteral("Восточные и западные дома для женщин"), Label53, 53, Label54, 54);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    root->addWidget(GroupBox1);
    root->addWidget(GroupBox2);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // ListBox1 stays hidden; each computation refills it with the rows of the forward table.
    ListBox1->hide();
    FindGor = new QListWidget(this);
    FindGor->setObjectName(QStringLiteral("FindGor"));
    // FindGor is filled once from MountainItems and stays hidden.
    for (const char16_t* item : MountainItems)
        FindGor->addItem(QString::fromUtf16(item));
    FindGor->hide();

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    root->addWidget(BitBtn1, 0, Qt::AlignRight);

    // Enter in the date field presses Button1.
    TargetDate->setEnterButton(Button1);
    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
    // A computation refused for a date that does not exist leaves no stars of another date.
    TargetDate->HoldResults(this, [this] { ClearStars(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    resize(600, 659);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Restore needs the widgets to exist with the object names that Storage lists.
    Storage(this).Restore();
}

void TFengStarsFrm::Execute(QWidget* parent) { ExecuteModal(parent, FengStarsFrm); }

void TFengStarsFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show made by the program recomputes; a spontaneous show from the window system does
    // not.
    if (!event->spontaneous())
        FormShow();
}

void TFengStarsFrm::done(int result)
{
    // A failed save is told; the window closes all the same.
    RunCommand([this] { Storage(this).Save(); });
    QDialog::done(result);
}

void TFengStarsFrm::FormShow()
{
    // Each opening sets today's date and computes at once.
    TargetDate->setDate(SystemClock::today());
    RunCommand([this] { Button1Click(); });
}

void TFengStarsFrm::Button1Click() { CalcFlyingStars(); }

void TFengStarsFrm::ClearStars()
{
    // Empties everything that CalcFlyingStars fills.
    ListBox1->clear();
    for (int p = 0; p < PalaceCount; ++p)
        for (QLabel* l : {PeriodLabels[p], MountainLabels[p], WaterLabels[p], AnnualLabels[p]})
            l->clear();
    for (QLabel* l : {Label47, Label48, Label53, Label54})
        l->clear();
}

void TFengStarsFrm::CalcFlyingStars()
{
    // The date and both tables are read and checked before anything on screen changes.
    const double date = DateValue::fromQDate(TargetDate->TakenDate());
    // The forward table comes from "9y.ini" and the reverse table from "9i.ini". Both are read
    // again on every run.
    const TStarTable forward = LoadStarTable(QStringLiteral("9y.ini"));
    const TStarTable reverse = LoadStarTable(QStringLiteral("9i.ini"));
    const TFlyingStarsChart c = FengStars::CalcFlyingStars(
        azimutSE->value(), date, CheckBox1->isChecked(), forward, reverse);

    ListBox1->clear();
    // Each line of the forward table is shown as its star numbers joined by spaces.
    for (const TStarLine& line : forward.Lines) {
        QStringList words;
        for (int star : line)
            words.append(QString::number(star));
        ListBox1->addItem(words.join(QLatin1Char(' ')));
    }
    for (int p = 0; p < PalaceCount; ++p) {
        PeriodLabels[p]->setText(QString::number(c.PeriodStars[p]));
        MountainLabels[p]->setText(QString::number(c.MountainStars[p]));
        WaterLabels[p]->setText(QString::number(c.WaterStars[p]));
        AnnualLabels[p]->setText(QString::number(c.AnnualStars[p]));
    }
    // Row 1 fills the favourable label and row 2 the unfavourable one, in the order of each box.
    Label47->setText(MansionRow(c.MaleGua, 1));
    Label48->setText(MansionRow(c.MaleGua, 2));
    Label53->setText(MansionRow(c.FemaleGua, 1));
    Label54->setText(MansionRow(c.FemaleGua, 2));
}
