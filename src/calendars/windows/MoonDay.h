#pragma once
#include "MoonDayCalc.h"

#include <QDialog>

class QCheckBox;
class TDateEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TMoon;

namespace Cycles {
class MarkedRowDelegate;
class PlaceBox;
class ZoneChoice;
}

// The lunar-day window: the lunar days of the lunation, the current one marked, the Moon's
// sign, its phase, and five pages of descriptions.
class TMoonDayFrm : public QDialog {
    Q_OBJECT
public:
    explicit TMoonDayFrm(QWidget* parent = nullptr);
    ~TMoonDayFrm() override;

    // Reads the place from the natal data file and computes for today. Throws for a missing
    // or bad file; the caller shows the error.
    void FormShow();
    void Button1Click();
    // The window without a computation: the lunar days, the pages and the Moon picture empty.
    void ClearDays();

    Cycles::PlaceBox* Place = nullptr;
    QCheckBox* UseSysTimeZone = nullptr;
    QSpinBox* TimeZoneHours = nullptr;
    QSpinBox* TimeZoneMin = nullptr;
    TDateEdit* TargetDate = nullptr;
    TMoon* Moon1 = nullptr;
    QListWidget* Pmoon = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QPlainTextEdit *Pdescr = nullptr, *PZodiac = nullptr, *PMedic = nullptr, *Primet = nullptr, *Selhoz = nullptr;
    QPushButton* Button1 = nullptr;

    int CurrentDay() const { return m_currentDay; }
    int MoonSign() const { return m_sign; }
    int MarkedRow() const;

    // Test hook: the new moons and moonrises the window walks (the astronomy by default).
    std::function<MoonDays::MoonSource(double latitude, double longitudeWest)> Source = MoonDays::Astronomy;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MemoShowMoonDay(int index);
    // Brings the current lunar day's row into view.
    void ScrollToCurrentDay();

    Cycles::MarkedRowDelegate* m_marker = nullptr;
    int m_currentDay = 0;
    int m_sign = 1;
    Cycles::ZoneChoice* m_zone = nullptr;
};
