#pragma once
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMap>
#include <functional>
#include <memory>

class QLabel;
class QMdiArea;
class QToolBar;
class TSkyMapFrm;
namespace Messages {
class Hold;
}

// The main window: a multiple-document frame with the tool bar of commands, the main menu
// turned into a bar of drop-down buttons, the product panel and the control bar's pop-up menu.
class TMainFrm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainFrm(QWidget* parent = nullptr);
    ~TMainFrm() override;

    // The actions by their names: the tool buttons ("ToolButton2"), the menu items ("N6", "N81").
    QAction* Action(const QString& name) const { return m_actions.value(name); }

    QMdiArea* MdiArea = nullptr;
    QToolBar* ToolBarMenu = nullptr;
    QToolBar* ToolBar3 = nullptr;
    QToolBar* Panel1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QMenuBar* MainMenu = nullptr;  // detached: its menus live on ToolBarMenu's buttons
    QMenu* BarMenu = nullptr;

    // Pop-up menu of the control bar.
    void BarMenuClick(QAction* item);
    void BarMenuPopup();
    // Shows BarMenu at a point of the screen, its check marks set (right click on the control
    // bar or the chart window's side panel).
    void PopupBarMenu(const QPoint& globalPos);

    // Commands.
    void ToolButton2Click();   // natal chart
    void ToolButton5Click();   // horary chart
    void ToolButton8Click();   // natal data entry
    void ToolButton10Click();  // transit data entry
    void ToolButton20Click();  // About
    void ToolButton11Click();  // Arabic points table
    void ToolButton12Click();  // transit-to-natal aspect table
    void ToolButton23Click();  // compass chart
    void N1Click();            // settings
    void ToolButton4Click();   // the test form (no control opens it)

    // The compass chart of the natal data: the bearing dial turned so that the fourth cusp
    // stands at 12 o'clock, the Arabic points as numbered markers and the natal bodies.
    void ShowCompassChart();
    void ToolButton6Click();   // house rulers
    void N20Click();           // reports: planets in signs
    void N21Click();           // planets in houses
    void N22Click();           // houses in signs
    void ToolButton22Click();  // aspects of the planets
    void Exit1Click();

    // Draws again the chart the last chart command drew (natal or horary), at its moment.
    void RedrawLastChart();

    // The chart window, created again when it was closed.
    TSkyMapFrm* EnsureChartWindow();

    // Moves (and where needed shrinks) the restored window so that its frame, title bar
    // included, lies within the screen's available area.
    void KeepFrameOnScreen();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QMenu* createPopupMenu() override { return nullptr; }

private:
    // Connects a tool button (or menu item) to its command, run through RunCommand, and enables it.
    void Command(const QString& name, const std::function<void()>& run);
    enum class LastChart { None, Natal, Horary, Compass };
    void buildCommands();
    void DrawChartStep(TSkyMapFrm* sky, const QString& fileName);
    void FinishChart(TSkyMapFrm* sky, double momentUt);

    QMap<QString, QAction*> m_actions;
    LastChart m_lastChart = LastChart::None;
    bool m_replaying = false;  // a redraw after a resize reports nothing again
    QElapsedTimer m_restoredAt;  // since the window was last restored from full size
    // What the start tells (the window's construction, the chart window's first drawing) is
    // shown once the window and its chart are on screen.
    std::unique_ptr<Messages::Hold> m_startMessages;
};

extern TMainFrm* MainFrm;
