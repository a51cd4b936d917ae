#pragma once
#include "BiorCalc.h"

#include <QDialog>

class QChart;
class QChartView;
class TDateEdit;
class QPushButton;

// The biorhythm window: three curves of the birth date over 41 days round the reference date.
class TBiorFrm : public QDialog {
    Q_OBJECT
public:
    explicit TBiorFrm(QWidget* parent = nullptr);

    // The birth date from the settings (today when there is no settings file), today as the
    // reference, and the curves.
    void FormShow();
    void Button1Click();
    // The chart as before the first computation: no curves, no axes.
    void ClearCurves();
    // Stores a valid birth date in the settings and closes the window.
    void BitBtn1Click();

    QChartView* Chart1 = nullptr;
    TDateEdit* DEBirth = nullptr;
    TDateEdit* DENow = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    const std::array<Bior::Curve, 4>& Curves() const { return m_curves; }

private:
    std::array<Bior::Curve, 4> m_curves;
    bool m_showing = false;
};
