#pragma once
#include "PlanetHourCalc.h"

#include <QDialog>

class QCheckBox;
class TDateEdit;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace Cycles {
class MarkedRowDelegate;
class PlaceBox;
class ZoneChoice;
}

// The planetary-hours window: the 24 hours of a planetary day with their rulers, the current
// hour marked, the descriptions of its planet and of the weekday.
class TPlanetHourFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPlanetHourFrm(QWidget* parent = nullptr);

    // Reads the place from the natal data file and computes today's planetary day (yesterday's
    // before sunrise). Throws for a missing or bad file; the caller shows the error.
    void FormShow();
    void Button1Click();
    // The window as before its first computation: no rulers, hours or descriptions.
    void ClearHours();
    // The local sunrise (rise 0) or sunset of a date by the window's place and zone.
    double ShowSunTime(double targetDate, int rise) const;

    Cycles::PlaceBox* Place = nullptr;
    QCheckBox* UseSysTimeZone = nullptr;
    QSpinBox* TimeZoneHours = nullptr;
    QSpinBox* TimeZoneMin = nullptr;
    TDateEdit* TargetDate = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* Phour = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QPlainTextEdit* pdescr = nullptr;
    QPlainTextEdit* pDescrDay = nullptr;
    QPushButton* Button1 = nullptr;

    const PlanetHours::Day& LastDay() const { return m_day; }
    int MarkedRow() const;

private:
    Cycles::ZoneOffset zone() const;
    PlanetHours::SunTimeFn sunTimeUt() const;  // sunrises and sunsets at the place, universal time
    double targetDate() const;
    void MemoShowPlanetHour(int index);

    Cycles::MarkedRowDelegate* m_marker = nullptr;
    Cycles::ZoneChoice* m_zone = nullptr;
    PlanetHours::Day m_day;
    double m_now = 0;  // the local moment whose hour is marked
    bool m_showing = false;
};
