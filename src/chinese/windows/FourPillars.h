#pragma once
#include "CyclesCommon.h"
#include "FourPillarsCalc.h"

#include <QDialog>
#include <QImage>
#include <QMap>

class FormStorage;
namespace Cycles {
class ZoneChoice;
}
class QCheckBox;
class TDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// The Four Pillars calculator: the pillars of the entered moment beside those of the natal
// data, the luck pillars and symbolic stars, the solar term of the date, the Easter dates, the
// Tao clock and the Taoist holidays of the year.
class TFourPillarsFrm : public QDialog {
    Q_OBJECT
public:
    explicit TFourPillarsFrm(QWidget* parent = nullptr);
    ~TFourPillarsFrm() override;

    // Top panel.
    TDateEdit* TargetDate = nullptr;
    QSpinBox* HourP = nullptr;
    QSpinBox* MinP = nullptr;
    QSpinBox* TimeZoneHours = nullptr;
    QSpinBox* TimeZoneMin = nullptr;
    QCheckBox* UseSysTimeZone = nullptr;
    QGroupBox* RGMW = nullptr;
    QSpinBox* LonDeg = nullptr;
    QTabWidget* PageControl1 = nullptr;
    // Pages "Сезоны", "Пасха", "Таймер", "Даосизм".
    QLabel* Image99 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QGroupBox* Rgp1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QLabel* RxGIFAnimator2 = nullptr;
    QLabel* Image66 = nullptr;
    QLabel* DayNote = nullptr;  // polar day or night, where the day hand has no place
    QPlainTextEdit* MemoHoliday = nullptr;
    QLabel* Label22 = nullptr;
    QListWidget* HdayLb = nullptr;
    // Bottom panel.
    QProgressBar* Gauge1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // The sex chosen (0 man, 1 woman) and the Easter kind (0..2).
    int RGMWItemIndex() const;
    void SetRGMWItemIndex(int index);
    int Rgp1ItemIndex() const;
    void SetRgp1ItemIndex(int index);

    // A text edit or a picture by its name ("ys_", "hb_t", "lp1_", "Image4").
    QLineEdit* Edit(const QString& name) const { return m_edits.value(name); }
    QLabel* Picture(const QString& name) const { return m_pictures.value(name); }
    QLabel* DialLabel(int number) const { return m_dialLabels.value(number); }
    // The pictures behind the hands of the season dial and of the Tao clock.
    const QImage& Image77Picture() const { return m_seasonHand; }
    const QImage& Image66Picture() const { return m_hands; }
    // The angles the last Tao clock drawing gave its hands (none: no hand).
    std::optional<int> DayAngle, YearAngle, MoonAngle;

    // Handlers.
    void FormShow();
    void Button1Click();
    void TargetDateChange();
    void PageControl1Change(int index);
    void Rgp1Click();
    void Button2Click();  // the solar term
    void Button3Click();  // the Taoist holidays
    void Button4Click();  // Easter
    void Button5Click();  // the Tao clock

    void CalcTargetPillars();
    // False when the natal data cannot be read (the reason in *why): the natal column is then
    // blank.
    bool CalcNatalPillars(QString* why = nullptr);
    double CalcSeasonTerm();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildTopPanel(QWidget* panel);
    // The stems and branches of both columns above the pages.
    QWidget* buildPictureStrip();
    QWidget* buildPillarPage(const QString& suffix);
    QWidget* buildStarsPage();
    QWidget* buildSeasonPage();
    QWidget* buildEasterPage();
    QWidget* buildTimerPage();
    QWidget* buildHolidayPage();
    QLineEdit* addEdit(const QString& name, QWidget* parent);
    QLabel* addPicture(const QString& name, QWidget* parent, int size = 50);
    void showPillars(const FourPillars::PillarResult& r, bool natal);
    void clearColumn(bool natal);
    // Every value computed from the date (the target column, the pages of the date), as
    // before the first computation; the natal column stays.
    void clearDateResults();
    void clearTaoClock();
    void showStars(const FourPillars::Stars& stars, bool natal);
    void clearStars(bool natal);
    void setPicture(const QString& control, const QString& resource);
    void loadNatalPlace();
    // The fields kept between openings and runs.
    FormStorage storage();
    FourPillars::PillarInput windowInput() const;
    QDate targetDay() const;
    double clockMoment() const;
    double targetDateValue() const;

    QMap<QString, QLineEdit*> m_edits;
    QMap<QString, QLabel*> m_pictures;
    QMap<int, QLabel*> m_dialLabels;
    QRadioButton* m_sex[2] = {};
    QRadioButton* m_easter[3] = {};
    QImage m_seasonHand;
    QImage m_hands;
    Cycles::Place m_natalPlace{55, 45, 0, 37, 35, 0, false, false};
    Cycles::ZoneChoice* m_zone = nullptr;
    bool m_shown = false;
};
