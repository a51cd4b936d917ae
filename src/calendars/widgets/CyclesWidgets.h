#pragma once
#include "CyclesCommon.h"

#include <QColor>
#include <QGroupBox>
#include <QStyledItemDelegate>

class QButtonGroup;
class QCheckBox;
class TDateEdit;
class QPushButton;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;

// Controls the calendar windows share.
namespace Cycles {

// Draws one row of a list, the marked one, in red on its own background.
class MarkedRowDelegate : public QStyledItemDelegate {
public:
    MarkedRowDelegate(QColor background, QObject* parent);
    void setMarkedRow(int row) { m_row = row; }
    int markedRow() const { return m_row; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QColor m_background;
    int m_row = -1;
};

// A list of fixed-pitch rows with a marked row.
QListWidget* MakeRowList(QWidget* parent, const QString& name, MarkedRowDelegate*& delegate, QColor background);
// A read-only memo with a vertical scroll bar.
QPlainTextEdit* MakeMemo(QWidget* parent, const QString& name);
void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines);

// Latitude and longitude in degrees, minutes and seconds with their hemispheres.
class PlaceBox : public QWidget {
public:
    explicit PlaceBox(QWidget* parent);
    QSpinBox *LatDeg, *LatMin, *LatSec, *LonDeg, *LonMin, *LonSec;
    QButtonGroup* HRGNS;  // 0 north, 1 south
    QButtonGroup* HRGEW;  // 0 east, 1 west
    void setPlace(const Place& place);
    Place place() const;
};

// The group "Дата": the date edit TargetDate and the button "Вычислить" (Button1).
QGroupBox* MakeDateBox(QWidget* parent, TDateEdit*& date, QPushButton*& compute);


// The zone of a window: the check box «Испол. систем. парам.» beside the zone fields. Ticked,
// the window follows the system zone (summer time included) and the fields show its offset at
// the window's moment; a zone the user sets in the fields unticks it, and ticking it again
// returns to the system zone. The tick changes the fields the user did not type, so it computes
// again (`recompute`): what the window shows is in the zone the fields show. A zone typed into
// the fields waits for the window's command, as every typed value does.
class ZoneChoice : public QObject {
public:
    // `momentUt` is the universal instant whose system-zone offset the fields show; `recompute`
    // runs after the user's tick has set the fields.
    ZoneChoice(QCheckBox* box, QSpinBox* hours, QSpinBox* minutes, std::function<double()> momentUt,
               std::function<void()> recompute);
    bool followsSystem() const;
    // While ticked, sets the fields to the system zone at the moment; else leaves them.
    void refresh();
    // The system zone while ticked, else the fields' zone by the zone rule.
    ZoneOffset zone() const;
    // Runs `restore` (the form storage setting the box and the fields) without taking its
    // changes for the user's, then refreshes.
    void restoreWith(const std::function<void()>& restore);

private:
    QCheckBox* m_box;
    QSpinBox* m_hours;
    QSpinBox* m_minutes;
    std::function<double()> m_momentUt;
    std::function<void()> m_recompute;
    bool m_setting = false;
};

// The group «Зона» of a window: the check box «Испол. систем. парам.» (UseSysTimeZone, ticked),
// the fields TimeZoneHours (-12..14, `hours` at first) and TimeZoneMin (0..45 in steps of 15) and
// their ZoneChoice, laid out as the window has them: in one row (Row), in one row with the
// labels "Hours:" and "Minutes:" (LabelledRow), or the labelled fields one under the other with
// the check box below them (LabelledColumn). `recompute` is the window's computation, run on the
// user's tick.
enum class ZoneLayout { Row, LabelledRow, LabelledColumn };
struct ZoneFields {
    QCheckBox*& useSystem;
    QSpinBox*& hours;
    QSpinBox*& minutes;
    ZoneChoice*& choice;
};
QGroupBox* MakeZoneBox(QWidget* parent, ZoneLayout layout, int hours, ZoneFields fields,
                       std::function<double()> momentUt, std::function<void()> recompute);

}  // namespace Cycles
