/*
 * Builds the Qt controls the calendar windows share: row lists with a marked row, read-only memos,
 * the latitude and longitude box, the date group and the zone group. The factory functions parent
 * each widget to the caller's widget, set object names and hand the inner pointers back through
 * reference parameters. ZoneChoice ties the system-zone check box to the hours and minutes fields.
 * An edit of the fields unticks the box, and a tick refills the fields from the system zone and
 * runs the window's computation. m_setting marks changes made by the code so they are not taken
 * for the user's.
 */
#include "CyclesWidgets.h"

#include "DateEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QScopedValueRollback>
#include <array>

namespace Cycles {

MarkedRowDelegate::MarkedRowDelegate(QColor background, QObject* parent)
    : QStyledItemDelegate(parent), m_background(background)
{
}

void MarkedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only the marked row is drawn here; the default -1 matches no row.
    if (index.row() != m_row) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Saving and restoring keeps the red pen and the font from reaching the rows drawn after this
    // one.
    painter->save();
    painter->fillRect(option.rect, m_background);
    painter->setPen(Qt::red);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    painter->restore();
}

QListWidget* MakeRowList(QWidget* parent, const QString& name, MarkedRowDelegate*& delegate, QColor background)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    // A fixed-pitch font keeps the space-padded columns of the row texts aligned.
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The delegate belongs to the list and goes with it; the pointer is handed back so the caller
    // can mark a row.
    delegate = new MarkedRowDelegate(background, list);
    list->setItemDelegate(delegate);
    return list;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const QString& name)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines) { memo->setPlainText(lines.join(QLatin1Char('\n'))); }

namespace {
QSpinBox* spin(QWidget* parent, const QString& name, int lo, int hi)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(lo, hi);
    return s;
}

QButtonGroup* hemisphere(QWidget* parent, QBoxLayout* layout, const QString& name, const QString& a, const QString& b)
{
    auto* group = new QButtonGroup(parent);
    group->setObjectName(name);
    int id = 0;
    for (const QString& caption : {a, b}) {
        auto* r = new QRadioButton(caption, parent);
        // Ids follow the captions, 0 for the first and 1 for the second; PlaceBox reads 1 as south
        // or west.
        group->addButton(r, id++);
        layout->addWidget(r);
    }
    group->button(0)->setChecked(true);
    return group;
}
}  // namespace

namespace {
// One angle: degrees, minutes and seconds, and the two hemispheres.
QGroupBox* angleGroup(QWidget* parent, const QString& caption, const QString& prefix, int maxDegrees,
                      std::array<QSpinBox*, 3>& parts, QButtonGroup*& hemispheres, const QString& groupName,
                      const QString& first, const QString& second)
{
    auto* box = new QGroupBox(caption, parent);
    auto* row = new QHBoxLayout(box);
    const char* suffixes[] = {"Deg", "Min", "Sec"};
    for (int i = 0; i < 3; ++i) {
        // Object names are the prefix plus Deg, Min or Sec; degrees run up to maxDegrees, minutes
        // and seconds to 59.
        parts[i] = spin(box, prefix + QLatin1String(suffixes[i]), 0, i == 0 ? maxDegrees : 59);
        row->addWidget(parts[i]);
    }
    hemispheres = hemisphere(box, row, groupName, first, second);
    return box;
}
}  // namespace

PlaceBox::PlaceBox(QWidget* parent) : QWidget(parent)
{
    auto* grid = new QHBoxLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    std::array<QSpinBox*, 3> lat{}, lon{};
    grid->addWidget(angleGroup(this, QStringLiteral("Широта"), QStringLiteral("Lat"), 90, lat, HRGNS,
                               QStringLiteral("HRGNS"), QStringLiteral("С.Ш."), QStringLiteral("Ю.Ш.")));
    grid->addWidget(angleGroup(this, QStringLiteral("Долгота"), QStringLiteral("Lon"), 180, lon, HRGEW,
                               QStringLiteral("HRGEW"), QStringLiteral("В.Д."), QStringLiteral("З.Д.")));
    LatDeg = lat[0], LatMin = lat[1], LatSec = lat[2];
    LonDeg = lon[0], LonMin = lon[1], LonSec = lon[2];
}

void PlaceBox::setPlace(const Place& p)
{
    LatDeg->setValue(p.latDeg);
    LatMin->setValue(p.latMin);
    LatSec->setValue(p.latSec);
    LonDeg->setValue(p.lonDeg);
    LonMin->setValue(p.lonMin);
    LonSec->setValue(p.lonSec);
    // Button 1 is the second caption, Ю.Ш. or З.Д.
    HRGNS->button(p.south ? 1 : 0)->setChecked(true);
    HRGEW->button(p.west ? 1 : 0)->setChecked(true);
}

Place PlaceBox::place() const
{
    Place p;
    p.latDeg = LatDeg->value();
    p.latMin = LatMin->value();
    p.latSec = LatSec->value();
    p.lonDeg = LonDeg->value();
    p.lonMin = LonMin->value();
    p.lonSec = LonSec->value();
    p.south = HRGNS->checkedId() == 1;
    p.west = HRGEW->checkedId() == 1;
    return p;
}

QGroupBox* MakeDateBox(QWidget* parent, TDateEdit*& date, QPushButton*& compute)
{
    auto* box = new QGroupBox(QStringLiteral("Дата"), parent);
    auto* row = new QHBoxLayout(box);
    date = new TDateEdit(box);
    date->setObjectName(QStringLiteral("TargetDate"));
    row->addWidget(date);
    compute = new QPushButton(QStringLiteral("Вычислить"), box);
    compute->setObjectName(QStringLiteral("Button1"));
    date->setEnterButton(compute);
    row->addWidget(compute);
    return box;
}

ZoneChoice::ZoneChoice(QCheckBox* box, QSpinBox* hours, QSpinBox* minutes, std::function<double()> momentUt,
                       std::function<void()> recompute)
    : QObject(box), m_box(box), m_hours(hours), m_minutes(minutes), m_momentUt(std::move(momentUt)),
      m_recompute(std::move(recompute))
{
    // Any change of either field not made by this object unticks the box, which switches zone() to
    // the fields' fixed zone.
    for (QSpinBox* field : {hours, minutes})
        connect(field, &QSpinBox::valueChanged, this, [this] {
            if (!m_setting)
                m_box->setChecked(false);
        });
    connect(box, &QCheckBox::toggled, this, [this](bool on) {
        // Unticking leaves the fields as they are and computes nothing; only the user's tick
        // refills and recomputes.
        if (on && !m_setting) {
            refresh();
            if (m_recompute)
                m_recompute();
        }
    });
}

bool ZoneChoice::followsSystem() const { return m_box->isChecked(); }

void ZoneChoice::refresh()
{
    if (!followsSystem())
        return;
    int h = 0, m = 0;
    // The offset is that of the window's moment, so summer time shows in the fields.
    SplitOffset(SystemZone()(m_momentUt()), h, m);
    // Setting the fields under the guard keeps their valueChanged from unticking the box; the
    // rollback restores the earlier value of m_setting.
    const QScopedValueRollback<bool> guard(m_setting, true);
    m_hours->setValue(h);
    m_minutes->setValue(m);
}

ZoneOffset ZoneChoice::zone() const
{
    return followsSystem() ? SystemZone() : FixedZone(m_hours->value(), m_minutes->value());
}

void ZoneChoice::restoreWith(const std::function<void()>& restore)
{
    {
        // The guard covers only restore, so its toggles and edits neither untick nor recompute.
        // The refresh that follows then refills the fields if the restored box is ticked.
        const QScopedValueRollback<bool> guard(m_setting, true);
        restore();
    }
    refresh();
}

QGroupBox* MakeZoneBox(QWidget* parent, ZoneLayout layout, int hours, ZoneFields fields,
                       std::function<double()> momentUt, std::function<void()> recompute)
{
    auto* box = new QGroupBox(QStringLiteral("Зона"), parent);
    // The members of fields are references, so these assignments fill the caller's own pointers.
    fields.useSystem = new QCheckBox(QStringLiteral("Испол. систем. парам."), box);
    fields.useSystem->setObjectName(QStringLiteral("UseSysTimeZone"));
    fields.useSystem->setChecked(true);
    fields.hours = spin(box, QStringLiteral("TimeZoneHours"), -12, 14);
    fields.hours->setValue(hours);
    // Offsets in quarters of an hour: 0, 15, 30 and 45.
    fields.minutes = spin(box, QStringLiteral("TimeZoneMin"), 0, 45);
    fields.minutes->setSingleStep(15);
    fields.choice =
        new ZoneChoice(fields.useSystem, fields.hours, fields.minutes, std::move(momentUt), std::move(recompute));
    const QString hoursLabel = QStringLiteral("Hours:"), minutesLabel = QStringLiteral("Minutes:");
    if (layout == ZoneLayout::LabelledColumn) {
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(4, 4, 4, 4);
        grid->addWidget(new QLabel(hoursLabel, box), 0, 0);
        grid->addWidget(fields.hours, 0, 1);
        grid->addWidget(new QLabel(minutesLabel, box), 1, 0);
        grid->addWidget(fields.minutes, 1, 1);
        // Its caption whole: the box takes the room the other boxes of its row leave.
        fields.useSystem->setMinimumWidth(fields.useSystem->sizeHint().width());
        grid->addWidget(fields.useSystem, 2, 0, 1, 2);
        return box;
    }
    // Row and LabelledRow share one horizontal line, and the labels appear only in LabelledRow.
    auto* row = new QHBoxLayout(box);
    row->addWidget(fields.useSystem);
    if (layout == ZoneLayout::LabelledRow)
        row->addWidget(new QLabel(hoursLabel, box));
    row->addWidget(fields.hours);
    if (layout == ZoneLayout::LabelledRow)
        row->addWidget(new QLabel(minutesLabel, box));
    row->addWidget(fields.minutes);
    return box;
}

}  // namespace Cycles
