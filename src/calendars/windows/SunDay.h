#pragma once
#include "SunDayCalc.h"

#include <QDialog>
#include <memory>

class TDateEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace Cycles {
class MarkedRowDelegate;
}

// The solar-day window: 30 dates with their solar days, the Sun's sign with sunrise and
// sunset, and the descriptions of the solar day, month and year of the chosen date.
class TSunDayFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSunDayFrm(QWidget* parent = nullptr);
    ~TSunDayFrm() override;

    // Reads the natal data file and computes 30 dates from today. Throws for a missing or
    // bad file; the caller shows the error.
    void FormShow();
    void Button1Click();
    // The window as before its first computation: both lists and the descriptions empty.
    void ClearDays();
    void Button2Click();

    TDateEdit* DateEdit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QListWidget* RiseSetLb = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr, *Memo2 = nullptr, *Memo3 = nullptr;

    int MarkedRow() const;
    // The natal zone of lines 20 and 21 as last read (computing uses the system zone).
    int NatalZoneHours() const { return m_natalZoneHours; }
    int NatalZoneMinutes() const { return m_natalZoneMinutes; }

private:
    Cycles::MarkedRowDelegate* m_marker = nullptr;
    Cycles::MarkedRowDelegate* m_riseSetMarker = nullptr;
    Cycles::Place m_place;
    int m_natalZoneHours = 0, m_natalZoneMinutes = 0;
    std::unique_ptr<SunDays::SolarCalendar> m_calendar;
};
