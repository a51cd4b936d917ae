#include "FourPillars.h"

#include "DateEdit.h"
#include "DateValue.h"
#include "FourPillarsPages.h"
#include "PillarDials.h"
#include "SunTime.h"
#include "TaoClock.h"
#include "calc.h"

#include <QLabel>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace FourPillarsPages;

namespace {

// The Tao clock's date labels by position (TaoClock::Position): day, year, lunation; its sector
// numbers by position.
const int kDialLabels[6][3] = {{26, 27, 28}, {23, 24, 25}, {36, 37, 38}, {39, 40, 41}, {32, 33, 34}, {29, 30, 31}};
const int kSectorLabels[6] = {47, 42, 43, 44, 45, 46};
// Labels 42 .. 47: the numbers of the six sectors, part of the dial before any computation.
const char* const kSectorNumbers[6] = {"3", "4", "2", "6", "1", "5"};

// A page that lays out its children itself whenever its size changes.
class ResizeAwarePage : public QWidget {
public:
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (onResize)
            onResize();
    }
};

QString dateTimeText(double value)
{
    if (value == 0)
        return QString();
    const double rounded = std::round(value * 1440.0) / 1440.0;
    if (rounded == std::floor(rounded))
        return DateValue::formatDate(rounded);
    return DateValue::formatDate(rounded) + QLatin1Char(' ') + DateValue::formatTime(rounded).left(5);
}

}  // namespace

QWidget* TFourPillarsFrm::buildTimerPage()
{
    constexpr int kDial = 316;
    auto* page = new ResizeAwarePage;
    RxGIFAnimator2 = new QLabel(page);
    RxGIFAnimator2->setObjectName(QStringLiteral("RxGIFAnimator2"));
    RxGIFAnimator2->setPixmap(QPixmap::fromImage(PillarDials::TaoDialFace(kDial)));
    m_hands = QImage(53, 51, QImage::Format_ARGB32_Premultiplied);
    m_hands.fill(Qt::transparent);
    Image66 = new QLabel(page);
    Image66->setObjectName(QStringLiteral("Image66"));
    Image66->setAttribute(Qt::WA_TranslucentBackground);

    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(10);
    const QColor colours[3] = {kMaroon, QColor(150, 120, 0), QColor(0, 0, 200)};
    for (int pos = 0; pos < 6; ++pos)
        for (int k = 0; k < 3; ++k) {
            auto* l = new QLabel(page);
            const int number = kDialLabels[pos][k];
            l->setObjectName(QStringLiteral("Label%1").arg(number));
            l->setFont(small);
            l->setAlignment(Qt::AlignCenter);
            l->setStyleSheet(QStringLiteral("color: %1;").arg(colours[k].name()));
            m_dialLabels.insert(number, l);
        }
    // Sector numbers in red on white and the compass letters.
    for (int pos = 0; pos < 6; ++pos) {
        auto* l = new QLabel(page);
        l->setObjectName(QStringLiteral("Label%1").arg(kSectorLabels[pos]));
        l->setText(QLatin1String(kSectorNumbers[pos]));
        l->setStyleSheet(QStringLiteral("color: red; background: white;"));
        l->setAlignment(Qt::AlignCenter);
        m_dialLabels.insert(kSectorLabels[pos], l);
    }
    QFont compass(QStringLiteral("DejaVu Serif"));
    compass.setPixelSize(19);
    compass.setBold(true);
    const struct { int number; const char* text; const char16_t* hint; bool shown; } letters[] = {
        {50, "E", u"ЗАПАД", true}, {51, "W", u"ВОСТОК", true}, {48, "S", u"ЮГ", false}, {49, "N", u"СЕВЕР", false}};
    for (const auto& c : letters) {
        auto* l = new QLabel(QLatin1String(c.text), page);
        l->setObjectName(QStringLiteral("Label%1").arg(c.number));
        l->setFont(compass);
        l->setAlignment(Qt::AlignCenter);
        l->setToolTip(QString::fromUtf16(c.hint));
        l->setVisible(c.shown);
        m_dialLabels.insert(c.number, l);
    }
    Image66->raise();
    DayNote = new QLabel(page);
    DayNote->setObjectName(QStringLiteral("DayNote"));
    DayNote->setFont(small);
    DayNote->setWordWrap(true);
    DayNote->setStyleSheet(QStringLiteral("color: %1;").arg(kMaroon.name()));

    // A date label holds the longest date and time text. The page is at least as large as
    // everything laid out round its centre.
    const QFontMetrics fm(small);
    const QSize dateLabel(fm.horizontalAdvance(QStringLiteral("00.00.0000 00:00")) + 6, fm.lineSpacing() + 1);
    const QSize sectorLabel(14, 16);
    const QSize letter(24, 24);
    {
        const TaoClock::PageLayout l = TaoClock::LayOutPage(QSize(0, 0), kDial, dateLabel, sectorLabel, letter);
        QRect all = l.dial | l.west | l.east;
        for (const auto& stack : l.dates)
            for (const QRect& r : stack)
                all |= r;
        page->setMinimumSize(2 * std::max(-all.left(), all.right() + 1), 2 * std::max(-all.top(), all.bottom() + 1));
    }
    page->onResize = [this, page, dateLabel, sectorLabel, letter] {
        const TaoClock::PageLayout l = TaoClock::LayOutPage(page->size(), kDial, dateLabel, sectorLabel, letter);
        RxGIFAnimator2->setGeometry(l.dial);
        Image66->setGeometry(QRect(QPoint(0, 0), m_hands.size()).translated(l.dial.center() - QPoint(53 / 2, 51 / 2)));
        for (int pos = 0; pos < 6; ++pos) {
            for (int k = 0; k < 3; ++k)
                DialLabel(kDialLabels[pos][k])->setGeometry(l.dates[pos][k]);
            DialLabel(kSectorLabels[pos])->setGeometry(l.sectors[pos]);
        }
        DialLabel(50)->setGeometry(l.east);
        DialLabel(51)->setGeometry(l.west);
        DialLabel(48)->setGeometry(l.south);
        DialLabel(49)->setGeometry(l.north);
        // The top left corner, clear of the stack of dates at the top.
        DayNote->setGeometry(4, 4, std::max(0, l.dates[TaoClock::Top][0].left() - 8), 3 * dateLabel.height());
    };
    page->resize(page->minimumSize());
    page->onResize();
    return page;
}

double TFourPillarsFrm::clockMoment() const
{
    return targetDateValue() + HourP->value() / 24.0 + MinP->value() / 1440.0;
}

void TFourPillarsFrm::clearTaoClock()
{
    for (QLabel* l : {DayNote, Image66})
        l->clear();
    for (int pos = 0; pos < 6; ++pos)
        for (int k = 0; k < 3; ++k)
            DialLabel(kDialLabels[pos][k])->clear();
    m_hands.fill(Qt::transparent);
    DayAngle.reset();
    YearAngle.reset();
    MoonAngle.reset();
}

void TFourPillarsFrm::Button5Click()
{
    TargetDate->TakenDate();  // a date that does not exist is told, and nothing is computed
    m_hands.fill(Qt::transparent);
    const int inset = TaoClock::HandInset(m_hands.width());
    const double t = clockMoment();
    const double date = targetDateValue();

    for (int pos = 0; pos < 6; ++pos)
        DialLabel(kSectorLabels[pos])->setText(QLatin1String(kSectorNumbers[pos]));

    auto sunEvent = [this](double day, bool sunset) {
        TSunTime sun(day);
        Cycles::SetSunTimePlace(sun, m_natalPlace);
        sun.SetUseSysTimeZone(true);
        return sunset ? sun.Sunset() : sun.Sunrise();
    };
    const TaoClock::SunEvents sun{sunEvent(date, false), sunEvent(date, true), sunEvent(date - 1, true),
                                  sunEvent(date + 1, false)};
    const TaoClock::Dial day = TaoClock::DayCycle(t, sun);
    // Without a sunrise or a sunset the day ring is empty and the note says why.
    DayNote->setText(sun.rise == 0 || sun.set == 0 ? Cycles::PolarText(Cycles::SunDayKindOf(date, m_natalPlace))
                                                   : QString());
    const TaoClock::Dial year = TaoClock::YearCycle(t, calc::GetSysTimeZoneHours().toInt());
    const QStringList zone = calc::GetSysTimeZoneText().split(QLatin1Char(':'));
    const double zoneHours = zone.value(0).toInt() + zone.value(1).toInt() / 60.0;
    const TaoClock::Dial moon = TaoClock::MoonCycle(t, zoneHours);

    const TaoClock::Dial* dials[3] = {&day, &year, &moon};
    for (int pos = 0; pos < 6; ++pos)
        for (int k = 0; k < 3; ++k)
            DialLabel(kDialLabels[pos][k])->setText(dateTimeText(dials[k]->dates[pos]));
    DayAngle = day.angle;
    YearAngle = year.angle;
    MoonAngle = moon.angle;
    if (day.angle)
        TaoClock::DrawClockHand(m_hands, kMaroon, 130, inset, *day.angle);
    if (year.angle)
        TaoClock::DrawClockHand(m_hands, QColor(0xFF, 0xFF, 0), 95, inset, *year.angle);
    if (moon.angle)
        TaoClock::DrawClockHand(m_hands, QColor(0, 0, 0xFF), 115, inset, *moon.angle);
    Image66->setPixmap(QPixmap::fromImage(m_hands));
}
