/*
 * Builds a dialog that holds a Hebrew year planner inside a frameless panel, with six-pixel
 * margins around the planner. The constructor sets the planner's colours, turns on the today
 * marker and hints, and gives one font to its days, hints, months, selection, year, and print
 * header and footer. When the program shows the dialog, showEvent calls FormShow, which moves the
 * planner to the system clock's current year. Execute passes the shared JewishFrm pointer to
 * ExecuteModal.
 */
#include "Jewish.h"

#include "Colors.h"
#include "HebrewYearplan.h"
#include "ModalWindow.h"
#include "SystemClock.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

TJewishFrm* JewishFrm = nullptr;

TJewishFrm::TJewishFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("JewishFrm"));
    setWindowTitle(QStringLiteral("Jewish Holidays"));
    setSizeGripEnabled(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    outer->addWidget(Panel1);
    auto* inner = new QVBoxLayout(Panel1);
    inner->setContentsMargins(6, 6, 6, 6);

    HebrewYearPlanner1 = new THebrewYearPlanner(Panel1);
    HebrewYearPlanner1->setObjectName(QStringLiteral("HebrewYearPlanner1"));
    inner->addWidget(HebrewYearPlanner1);
    THebrewYearPlanner& p = *HebrewYearPlanner1;
    p.SetColor(10733532);
    p.SetDayColor(12376032);
    p.SetFlatCells(false);
    p.SetHeadingColor(10733532);
    p.SetMonthColor(12376032);
    p.SetNoDayColor(10733532);
    p.SetSelectionColor(8454143);
    p.SetShowHint(true);
    p.SetParentShowHint(false);
    p.SetShowToday(true);
    p.SetTodayCircleColour(Colors::clYellow);
    p.SetTodayTextColour(Colors::clRed);
    p.SetWeekendColor(9613756);
    p.SetWeekendHeadingColor(10733532);
    p.SetYearColor(9613756);
    QFont sans(QStringLiteral("DejaVu Sans"));
    sans.setPixelSize(11);
    const TPlannerFont font{sans, Colors::clWindowText};
    p.SetDayFont(font);
    p.SetHintFont(font);
    p.SetMonthFont(font);
    p.SetSelectionFont(font);
    p.SetYearFont(font);
    p.PrintOptions().PrintHeader.SetFont(font);
    p.PrintOptions().PrintFooter.SetFont(font);
    // Only a starting year: FormShow replaces it with the current year before the window is first
    // seen.
    p.SetYear(2012);

    resize(852, 540);
    // The dialog is centred on the primary screen's free area; with no primary screen it keeps its
    // default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TJewishFrm::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, such as a restore after minimising. They keep
    // the year the user browsed to, so only shows made by the program reset it.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TJewishFrm::FormShow() { HebrewYearPlanner1->SetYear(SystemClock::today().year()); }

void TJewishFrm::Execute(QWidget* parent) { ExecuteModal(parent, JewishFrm); }
