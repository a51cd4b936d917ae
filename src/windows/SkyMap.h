#pragma once
#include "Canvas.h"
#include "SkyMapLayout.h"
#include "calc.h"

#include <QWidget>

class ChartImageView;
class QBoxLayout;
class QLabel;
class QTabWidget;
class QPlainTextEdit;
class QScrollArea;
class TSkyMapStepping;

// The chart window: the chart image with its labels on the left, the stepping tabs and the
// side panel of the last chart on the right. Black, labels in $0AB7E2.
class TSkyMapFrm : public QWidget, public IChartWindowLabels {
    Q_OBJECT
public:
    explicit TSkyMapFrm(QWidget* parent = nullptr);
    ~TSkyMapFrm() override;

    // Writes the default chart data files where they are missing.
    void CalcRadixIni();
    // The horary data as the horary command writes it: the lines of the natal data file
    // (default files written where missing) with the present moment in universal time,
    // seconds 0, into `lines` and "zyq_horar_db.ini". Returns that moment.
    double WriteHoraryFile(TStrList& lines);
    // Sets the flag of mode 0..4 and clears the others; any other value changes nothing.
    void SetChartMode(int mode);
    // Draws the current mode again.
    void ReplayChartMode();
    // Fills the side panel from the lines of the last compute-and-draw call.
    void DrawPlanetSidePanel();
    // The start of the window: stepping dates, direction values, then the natal chart.
    void FormShow();

    void SetZodiacCaption(const QString& text) override;
    // The zodiac caption as it was built (its lines end in LF CR).
    const QString& ZodiacCaption() const { return m_zodiacCaption; }
    void SetDateLabel(const QString& text) override;

    TChartImage Image1{600, 600};
    TChartImage Image2{140, 600};  // glyph column
    TChartImage Image3{140, 600};  // name column

    QLabel* Label85 = nullptr;  // the date of the chart shown
    QLabel* Label11 = nullptr;  // "(GMT)"
    QLabel* Label1 = nullptr;   // zodiac caption
    QWidget* Panel4 = nullptr;
    QWidget* Panel5 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    ChartImageView* Image1View = nullptr;
    ChartImageView* Image2View = nullptr;
    ChartImageView* Image3View = nullptr;
    TSkyMapStepping* Stepping = nullptr;  // the stepping tabs

    // Natal moment (universal time) and the direction values, as date values.
    double myDate = 0;
    double Now_Direct = 0;
    double SumGradusDirect = 0;
    double Count_Year = 0;
    double Date1TwoDirect = 0;

    // Repaints the image views after a drawing.
    void RefreshImages();

signals:
    // The window's start is over: its natal chart drawn (or the empty wheel left where that failed).
    void Started();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Panel4Resize();
    void SetDirectionValues();
    // The chart frame without a chart.
    void DrawEmptyWheel();
    // Sizes the side panel's columns to the longest name and position, and the window so that
    // the side panel and the tab control fit.
    void LayOutSidePanel();
    // The side panel under the stepping tabs, or beside them where it shows whole only there.
    void ArrangeRightPart();
    // Where the image and the labels stand for the panel's size and the labels' texts.
    SkyMapLayout::Placement Placement() const;
    // Moves the labels to their places, and the image after them where it must move.
    void PlaceLabels();
    bool m_started = false;
    bool m_relayoutPending = false;
    QWidget* m_sidePanel = nullptr;
    QScrollArea* m_sideScroll = nullptr;
    QBoxLayout* m_rightLayout = nullptr;
    SkyMapLayout::RightPart m_rightPart;
    QString m_zodiacCaption;
};

// The stepping moments (universal time), one set for the process.
extern double TransitStepDate, HoraryStepDate, NatalStepDate;

extern TSkyMapFrm* SkyMapFrm;
