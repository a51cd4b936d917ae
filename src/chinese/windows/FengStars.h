#pragma once
#include "FengStarsChart.h"

#include <QDialog>

class QCheckBox;
class TDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

// Flying Stars: the nine palaces with the period, mountain, water and annual stars for a
// facing azimuth and a date, and the Eight Mansions rows for men and women of that year.
class TFengStarsFrm : public QDialog {
    Q_OBJECT
public:
    explicit TFengStarsFrm(QWidget* parent = nullptr);

    // The main window's command: opens the window modally and frees it after it closes.
    static void Execute(QWidget* parent);

    QSpinBox* azimutSE = nullptr;
    TDateEdit* TargetDate = nullptr;
    QPushButton* Button1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QListWidget* ListBox1 = nullptr;  // the star table last read (not shown)
    QListWidget* FindGor = nullptr;   // the 24 mountains (not shown)
    // By palace (centre, north, north-east, east, south-east, south, south-west, west,
    // north-west): Label4..12, Label13..21, Label22..30, Label36..44.
    QLabel* PeriodLabels[FengStars::PalaceCount] = {};
    QLabel* MountainLabels[FengStars::PalaceCount] = {};
    QLabel* WaterLabels[FengStars::PalaceCount] = {};
    QLabel* AnnualLabels[FengStars::PalaceCount] = {};
    QLabel* Label31 = nullptr;  // compass letters: top S, bottom N, left E, right W
    QLabel* Label32 = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label47 = nullptr;  // men: favourable and unfavourable rows
    QLabel* Label48 = nullptr;
    QLabel* Label53 = nullptr;  // women
    QLabel* Label54 = nullptr;

    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void CalcFlyingStars();
    // The window as before its first computation: no table, stars or houses.
    void ClearStars();
};

extern TFengStarsFrm* FengStarsFrm;
