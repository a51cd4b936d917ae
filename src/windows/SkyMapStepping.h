#pragma once
#include <QObject>
#include <QString>

class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;
class TSkyMapFrm;
class TWholeNumberEdit;

// The chart window's five stepping tabs: the horary, natal and transit charts stepped by
// minutes to years, profections, and primary and secondary directions drawn as a second ring
// inside the natal ring. Each button recomputes its chart from the chart data files.
class TSkyMapStepping : public QObject {
    Q_OBJECT
public:
    explicit TSkyMapStepping(TSkyMapFrm* sky);

    // The routines; unit 0 minutes .. 4 years (profections: 0 days, 1 months, 2 years);
    // direction -1 back, 1 forward, 0 the same moment again.
    void StepTransitChart(int unit, int direction);
    void StepHoraryChart(int unit, int direction);
    void StepNatalChart(int unit, int direction);
    void StepProfections(int unit, int direction);
    void StepPrimaryDirections(int direction);
    void StepSecondaryDirections(int direction);

    // Draws the chart of the last stepping button again, at the moment it shows (after a
    // resize); reports nothing.
    void Replay();
    // What a chart command has just told the user about its chart: a step that has the same
    // to tell does not tell it again.
    void NoteShownWarning(const QString& text) { m_lastWarning = text; }
    // Another chart is drawn: the arc of the last profection («Градус=») belongs to none shown.
    // Before the first profection the label keeps its designed text.
    void ClearProfectionArc();

    // "Хорар", "Натал", "Транзит", "Профекции", "Дирекции".
    QToolButton *SpeedButton11 = nullptr, *SpeedButton12 = nullptr;  // horary back / forward
    QToolButton *SpeedButton9 = nullptr, *SpeedButton10 = nullptr;   // natal
    QToolButton *SpeedButton2 = nullptr, *SpeedButton1 = nullptr;    // transit
    QToolButton *SpeedButton3 = nullptr, *SpeedButton4 = nullptr;    // profections
    QToolButton *SpeedButton7 = nullptr, *SpeedButton8 = nullptr;    // primary directions
    QToolButton *SpeedButton5 = nullptr, *SpeedButton6 = nullptr;    // secondary directions
    QGroupBox *RadioGroup4 = nullptr, *RadioGroup3 = nullptr, *RadioGroup1 = nullptr, *RadioGroup2 = nullptr;
    TWholeNumberEdit *RxCalcEdit6 = nullptr, *RxCalcEdit5 = nullptr, *RxCalcEdit1 = nullptr, *RxCalcEdit2 = nullptr;
    TWholeNumberEdit *RxCalcEdit4 = nullptr, *RxCalcEdit3 = nullptr;
    QLabel* Label8 = nullptr;

    // The item index of a unit group.
    static int UnitOf(QGroupBox* group);
    static void SetUnit(QGroupBox* group, int index);

private:
    enum class Routine { None, Horary, Natal, Transit, Profections, Primary, Secondary };
    void Click(Routine routine, int direction);
    void Run(Routine routine, int direction);
    QWidget* stepPage(QGroupBox*& units, const QStringList& unitNames, int designedUnit, TWholeNumberEdit*& amount,
                      QToolButton*& back, QToolButton*& forward, Routine routine);

    TSkyMapFrm* m_sky;
    Routine m_last = Routine::None;
    bool m_replaying = false;
    bool m_arcShown = false;  // Label8 holds the arc of a profection
    QString m_lastWarning;
};
