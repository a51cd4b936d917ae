/*
 * The settings dialog: a zodiac tab of four radio groups kept in INI keys, a bodies grid whose two
 * switch columns toggle on double click, and an editable aspect grid with colour cells, add, edit,
 * delete and print. FormShow runs once, on the first show: it sets the choices from the INI, reads
 * both DBF tables into the row copies m_bodies and m_aspects, and fills the grids from them.
 * Edits, toggles and colour choices change a row copy and its cell together, with m_filling set so
 * that gridEdited ignores cells written by code. OK writes back only the tables whose rows differ
 * from the files, then the four choices, then accepts. Printing turns both grids into PrintedTable
 * lists, fits each to the page width and paints its rows across pages.
 */
#include "setup.h"

#include "Colors.h"
#include "Convert.h"
#include "Dm.h"
#include "ErrorGuard.h"
#include "Errors.h"
#include "Folders.h"
#include "Messages.h"
#include "StrFunct.h"
#include "Zyqini.h"
#include "calc.h"

#include <QApplication>
#include <QButtonGroup>
#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <numeric>

TSetupFrm* SetupFrm = nullptr;

namespace {
// The header's text margins and sort-arrow room.
constexpr int kHeaderPadding = 12;

// The window's two pictures: a switched-on value (picture 0) and a switched-off one (picture 2).
QIcon switchPicture(bool on)
{
    // A transparent 14-pixel square, so that only the circle (and, when on, the white check mark)
    // covers the cell's background.
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(on ? QColor(0, 110, 0) : QColor(128, 128, 128), 1.2));
    p.setBrush(on ? QColor(60, 180, 60) : QColor(220, 220, 220));
    p.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    if (on) {
        p.setPen(QPen(Qt::white, 1.8));
        p.drawPolyline(QPolygonF({QPointF(4, 7.5), QPointF(6.2, 9.8), QPointF(10, 4.6)}));
    }
    return QIcon(pm);
}

// The three flag fields: their cells hold "1" or other text, show a picture in place of the text,
// and lose their editable flag in fillGrid, so only a double click changes them.
bool isSwitchField(const QString& f)
{
    return f == QLatin1String("IN") || f == QLatin1String("OUT") || f == QLatin1String("CHK");
}

// An INI section and key, kept as UTF-16 literals and turned into QString on each read and write.
struct SwitchKey {
    const char16_t* section;
    const char16_t* key;
};
// One key per radio group; the zodiac and the wheel direction share a section.
const SwitchKey kZodiac{u"Зодиак", u"Индекс"}, kAyanamsa{u"Айанамса", u"Индекс"}, kWheel{u"Зодиак", u"Направление"},
    kAspect{u"Аспект", u"Цвета"};

// Returns the raw INI text; SwitchValue turns it into a button index.
QString read(const SwitchKey& k) { return ReadIniValue(QString::fromUtf16(k.section), QString::fromUtf16(k.key)); }
// Stores the group's button index as decimal text, the same form SwitchValue reads back.
void write(const SwitchKey& k, int v)
{
    WriteIniValue(QString::fromUtf16(k.section), QString::fromUtf16(k.key), QString::number(v));
}

// A new aspect record that every chart can read: no angle, no orbs, black solid line, off.
QStringList newAspectRow(const DbfRows& rows)
{
    // One value per field, in the table's field order, so that the row lines up with rows.fields
    // the way fieldIndex expects. The colour field is matched here without regard to case.
    QStringList row;
    for (const DbfTable::FieldDef& f : rows.fields) {
        if (f.name.compare(QLatin1String("COLORSTR"), Qt::CaseInsensitive) == 0)
            row << QStringLiteral("clBlack");
        else if (f.type == DbfTable::FieldType::String)
            row << QString();
        else
            row << QStringLiteral("0");
    }
    return row;
}

// Integer and Double fields are the numeric ones; every other type passes through as text.
bool isNumberField(const DbfTable::FieldDef& f)
{
    return f.type == DbfTable::FieldType::Integer || f.type == DbfTable::FieldType::Double;
}

// A value as the grid shows it: numbers with the decimal comma; the table keeps the point.
QString shownValue(const DbfTable::FieldDef& f, const QString& stored)
{
    // The copy is needed because replace changes its string in place; a stored "1.5" is shown as
    // "1,5".
    return isNumberField(f) ? QString(stored).replace(QLatin1Char('.'), QLatin1Char(',')) : stored;
}

// A typed value as the table stores it: a number (typed with a point or a comma) with the
// point and the field's decimals, so that the cell shows what the file will hold. `error`
// tells why a value does not fit its field.
struct TypedValue {
    QString stored;
    QString error;
};

// A colour must parse, but is then kept as it was typed (trimmed) and falls through to the width
// test at the end. A number is parsed, checked and written again in the field's own form: in a
// Double field with 2 decimals, "3,5" becomes "3.50", which fits a width of 4 but not of 3.
TypedValue takeTyped(const DbfTable::FieldDef& f, const QString& text)
{
    const QString typed = text.trimmed();
    const QString name = f.name.toUpper();
    if (name == QLatin1String("COLORSTR")) {
        Colors::TColor c = 0;
        if (!Colors::tryStringToColor(typed, c))
            return {{}, QStringLiteral("«%1» не цвет: введите имя цвета (clRed) или число ($0000FF)").arg(text.left(40))};
    } else if (isNumberField(f)) {
        double v = 0;
        if (!Convert::tryToDouble(typed, v))
            return {{}, QStringLiteral("Поле %1: «%2» не число").arg(f.name, text.left(40))};
        // Refuses a fractional part in an Integer field: 7 passes, 7.25 does not.
        if (f.type == DbfTable::FieldType::Integer && v != double(qint64(v)))
            return {{}, QStringLiteral("Поле %1: нужно целое число").arg(f.name)};
        // Fixed-point text with the field's decimals (none for Integer), so the width test
        // measures the exact text that the file will hold.
        const QString stored = QString::number(v, 'f', f.type == DbfTable::FieldType::Integer ? 0 : f.decimals);
        if (stored.size() > f.width)
            return {{}, QStringLiteral("Поле %1: число %2 не умещается в %3 знаков")
                            .arg(f.name, shownValue(f, stored))
                            .arg(f.width)};
        return {stored, {}};
    }
    // Plain text and colour text are limited to the field's width in characters.
    if (typed.size() > f.width)
        return {{}, QStringLiteral("Поле %1: не более %2 знаков").arg(f.name).arg(f.width)};
    return {typed, {}};
}

// The COLORSTR cells: the colour swatch, and the ellipsis button at the right edge that
// opens the colour dialog.
class ColourCellDelegate : public QStyledItemDelegate {
public:
    // The callback gets the row of the cell whose button was clicked.
    ColourCellDelegate(std::function<void(int row)> onButton, QObject* parent)
        : QStyledItemDelegate(parent), m_onButton(std::move(onButton))
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The button rect comes from the same static function that editorEvent uses, so the drawn
        // button and the area that takes the click match.
        const QRect button = TSetupFrm::EllipsisButtonRect(option.rect);
        // The swatch alone: the colour's name would be cut over it.
        QStyleOptionViewItem swatch = option;
        // initStyleOption picks up the item's background, set by paintSwitchCells, and this is
        // what paints the swatch.
        initStyleOption(&swatch, index);
        swatch.text.clear();
        swatch.rect.setRight(button.left() - 1);
        const QWidget* view = option.widget;
        QStyle* viewStyle = view ? view->style() : QApplication::style();
        viewStyle->drawControl(QStyle::CE_ItemViewItem, &swatch, painter, view);
        QStyleOptionButton b;
        b.rect = button;
        b.text = QStringLiteral("…");
        // Drawn sunken only while this cell is the one whose button was pressed and not yet
        // released.
        b.state = QStyle::State_Enabled | (m_pressed == QPersistentModelIndex(index) ? QStyle::State_Sunken
                                                                                     : QStyle::State_Raised);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &b, painter, widget);
    }

    // Only mouse presses, releases and double clicks are handled here; every other event goes to
    // the base delegate. Returning true on the button keeps the view from treating the mouse event
    // as its own.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only the left button, and only within this cell's ellipsis rect, counts as a hit on the
        // button.
        const bool onButton = mouse->button() == Qt::LeftButton &&
                              TSetupFrm::EllipsisButtonRect(option.rect).contains(mouse->position().toPoint());
        // A press remembers the cell only when it lands on the button; a press elsewhere forgets
        // any earlier one.
        if (type == QEvent::MouseButtonPress) {
            m_pressed = onButton ? QPersistentModelIndex(index) : QPersistentModelIndex();
            return onButton;
        }
        // A click needs the release on the button of the same cell that was pressed: pressing row
        // 2's button and releasing over row 3's calls nothing. The pressed cell is cleared on each
        // release or double click.
        const bool clicked = onButton && type == QEvent::MouseButtonRelease && m_pressed == QPersistentModelIndex(index);
        m_pressed = QPersistentModelIndex();
        if (clicked)
            m_onButton(index.row());
        return onButton;
    }

private:
    std::function<void(int)> m_onButton;
    QPersistentModelIndex m_pressed;
};

}  // namespace

// Only builds the widgets and sets the default choices below; the INI values and the tables are
// loaded by FormShow on the first show.
TSetupFrm::TSetupFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetupFrm"));
    setWindowTitle(QStringLiteral("Настройки"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    auto* zodiacPage = new QWidget;
    auto* zl = new QVBoxLayout(zodiacPage);
    Rg1Zodiak = makeGroup(QStringLiteral("Rg1Zodiak"), QStringLiteral("Зодиак"),
                          {QStringLiteral("Тропический"), QStringLiteral("Сидерический")});
    Rg4Ai = makeGroup(QStringLiteral("Rg4Ai"), QStringLiteral("Айанамса"),
                      {QStringLiteral("Лахири"), QStringLiteral("Фаган"), QStringLiteral("Раман"),
                       QStringLiteral("Кришнамурти")});
    RGWheel = makeGroup(QStringLiteral("RGWheel"), QStringLiteral("Направление "),
                        {QStringLiteral("По часовой стрелке"), QStringLiteral("Против часовой стрелки")});
    RGAspect = makeGroup(QStringLiteral("RGAspect"), QStringLiteral("Цвета аспектов"),
                         {QStringLiteral("Классические"), QStringLiteral("Системные")});
    for (QGroupBox* g : {Rg1Zodiak, Rg4Ai, RGWheel, RGAspect})
        zl->addWidget(g);
    zl->addStretch();
    // Hidden, but its choice is still set from the INI in FormShow and written back on OK.
    RGAspect->setVisible(false);
    SetChoice(Rg1Zodiak, 0);
    SetChoice(Rg4Ai, 0);
    SetChoice(RGWheel, 1);
    SetChoice(RGAspect, 1);
    // Only the zodiac buttons are connected, so the ayanamsa group's visibility follows the zodiac
    // choice.
    for (QAbstractButton* b : Rg1Zodiak->findChild<QButtonGroup*>()->buttons())
        connect(b, &QAbstractButton::clicked, this, [this] { Rg1ZodiakClick(); });
    PageControl1->addTab(zodiacPage, QStringLiteral("Зодиак"));

    // No edit triggers: the bodies grid changes only through DBGrid1DblClick's switch toggling.
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->verticalHeader()->hide();
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { RunCommand([&] { DBGrid1DblClick(r, c); }); });
    PageControl1->addTab(DBGrid1, QStringLiteral("Планеты"));

    DBGrid2 = new QTableWidget(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    // Editing starts only from the keyboard; a double click goes to DBGrid2DblClick, which handles
    // the colour and CHK cells.
    DBGrid2->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    DBGrid2->verticalHeader()->hide();
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { RunCommand([&] { DBGrid2DblClick(r, c); }); });
    // itemChanged also fires when code writes a cell; gridEdited skips those while m_filling is
    // set.
    connect(DBGrid2, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { gridEdited(item); });
    // The delegate is parented to DBGrid2; FormShow puts it on the COLORSTR column once the
    // columns are known.
    m_colourDelegate = new ColourCellDelegate([this](int row) { RunCommand([&] { DBGrid2EditButtonClick(row); }); },
                                              DBGrid2);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The slot pointer is captured by value, so each menu action keeps its own member function.
    auto addItem = [this](const char* name, const QString& caption, void (TSetupFrm::*slot)()) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, slot] { RunCommand([&] { (this->*slot)(); }); });
    };
    addItem("N2", QStringLiteral("Добавить"), &TSetupFrm::N2Click);
    addItem("N1", QStringLiteral("Редактировать"), &TSetupFrm::N1Click);
    addItem("N3", QStringLiteral("Удалить"), &TSetupFrm::N3Click);
    PopupMenu1->addSeparator();
    addItem("N4", QStringLiteral("Печать"), &TSetupFrm::PrintClick);
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(DBGrid2->viewport()->mapToGlobal(pos)); });
    PageControl1->addTab(DBGrid2, QStringLiteral("Аспекты"));

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Отмена"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // OK goes through BitBtn1Click, which accepts only after its writes; Cancel rejects at once
    // and leaves the files and the INI as they were.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunCommand([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    resize(401, 621);
}

// Buttons get the ids 0, 1, 2… in list order; these ids are the indexes that Choice, SetChoice and
// the INI keys use. The button group is a child of the box, which is how findChild locates it
// later.
QGroupBox* TSetupFrm::makeGroup(const QString& name, const QString& caption, const QStringList& items)
{
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(name);
    auto* group = new QButtonGroup(box);
    auto* l = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        group->addButton(b, i);
        l->addWidget(b);
    }
    return box;
}

// QButtonGroup::checkedId gives -1 when no button is checked.
int TSetupFrm::Choice(QGroupBox* group) const { return group->findChild<QButtonGroup*>()->checkedId(); }

// An index with no button leaves the current check as it was.
void TSetupFrm::SetChoice(QGroupBox* group, int index)
{
    if (QAbstractButton* b = group->findChild<QButtonGroup*>()->button(index))
        b->setChecked(true);
}

// Empty text gives `designed`; a number from 0 to items-1 gives that number; anything else gives
// `fallback`. With items 4: "2" gives 2, "7" and "x" give the fallback, "" gives the designed
// value.
int TSetupFrm::SwitchValue(const QString& text, int designed, int fallback, int items)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return designed;
    int v = 0;
    if (IsNumeric(t) && Convert::tryToInt(t, v) && v >= 0 && v < items)
        return v;
    return fallback;
}

// m_shown makes FormShow run only on the first show; later shows keep the grids and choices as
// they were, without reading the files again.
void TSetupFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        RunCommand([this] { FormShow(); });
    }
}

// Each FormShow call passes the same value as designed and fallback, so an empty key and a bad one
// end the same way.
void TSetupFrm::FormShow()
{
    SetChoice(RGAspect, SwitchValue(read(kAspect), 1, 1, 2));
    SetChoice(RGWheel, SwitchValue(read(kWheel), 1, 1, 2));
    SetChoice(Rg1Zodiak, SwitchValue(read(kZodiac), 0, 0, 2));
    SetChoice(Rg4Ai, SwitchValue(read(kAyanamsa), 0, 0, 4));
    // Called after the zodiac choice is set, so the ayanamsa group's visibility matches the loaded
    // value.
    Rg1ZodiakClick();

    m_bodies = ReadDbfRows(Folders::requireFile(AspectTableName));
    m_aspects = ReadDbfRows(Folders::requireFile(AspectLineTableName));
    // The bodies grid shows four fixed fields; the aspect grid shows every field, upper-cased so
    // that columnOf and the CHK and COLORSTR tests match whatever case the file uses.
    m_bodyColumns = {QStringLiteral("ID"), QStringLiteral("PLANETA"), QStringLiteral("IN"), QStringLiteral("OUT")};
    m_aspectColumns.clear();
    for (const DbfTable::FieldDef& f : m_aspects.fields)
        m_aspectColumns << f.name.toUpper();
    fillGrid(DBGrid1, m_bodies, m_bodyColumns);
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("№"), QStringLiteral("Обьект"), QStringLiteral("Натал"), QStringLiteral("Транзит")});
    // Widths total 351. If the "Натал" title measures 60 with padding, that column becomes 60 and
    // the name column loses 13, going to 209, so the total stays 351.
    int widths[] = {35, 222, 47, 47};
    // The two switch columns fit their titles in this font; the wide name column gives the room.
    for (int c = 2; c < 4; ++c) {
        const int title = DBGrid1->horizontalHeader()->fontMetrics().horizontalAdvance(
                              DBGrid1->horizontalHeaderItem(c)->text()) + kHeaderPadding;
        if (title > widths[c]) {
            widths[1] -= title - widths[c];
            widths[c] = title;
        }
    }
    for (int c = 0; c < 4; ++c)
        DBGrid1->horizontalHeader()->resizeSection(c, widths[c]);
    fillGrid(DBGrid2, m_aspects, m_aspectColumns);
    QStringList titles = m_aspectColumns;
    // The flag column gets a one-letter title and an 18-pixel width.
    const int chk = titles.indexOf(QStringLiteral("CHK"));
    if (chk >= 0) {
        titles[chk] = QStringLiteral("H");
        DBGrid2->horizontalHeader()->resizeSection(chk, 18);
    }
    DBGrid2->setHorizontalHeaderLabels(titles);
    const int colour = m_aspectColumns.indexOf(QStringLiteral("COLORSTR"));
    if (colour >= 0) {
        DBGrid2->horizontalHeader()->resizeSection(colour, 63);
        DBGrid2->setItemDelegateForColumn(colour, m_colourDelegate);
    }
}

// The button's side is half the cell's width, capped at 18: a 63-pixel cell gets 18, a 20-pixel
// cell gets 10. It sits at the right edge, inset one pixel at the top and the bottom.
QRect TSetupFrm::EllipsisButtonRect(const QRect& cell)
{
    const int side = std::min(18, std::max(0, cell.width() / 2));
    return QRect(cell.right() - side + 1, cell.top() + 1, side, std::max(0, cell.height() - 2));
}

// QColorDialog::getColor returns an invalid colour when the dialog is cancelled.
QColor TSetupFrm::ChooseColour(const QColor& current) { return QColorDialog::getColor(current, this); }

// Cells are looked up by field name, so the grid's column order follows `columns` and not the
// file. A name the table lacks gives -1, and value(-1) yields an empty cell. clear() drops the
// header labels as well, so callers set them after this.
void TSetupFrm::fillGrid(QTableWidget* grid, const DbfRows& rows, const QStringList& columns)
{
    m_filling = true;
    grid->clear();
    grid->setColumnCount(columns.size());
    grid->setRowCount(rows.rows.size());
    for (int r = 0; r < rows.rows.size(); ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            const int f = rows.fieldIndex(columns[c]);
            auto* item = new QTableWidgetItem(shownValue(rows.fields.value(f), rows.rows[r].value(f)));
            if (isSwitchField(columns[c]))
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid->setItem(r, c, item);
        }
    }
    m_filling = false;
    // Pictures and swatches are set again for both grids, not just this one.
    paintSwitchCells();
}

// Gives -1 for a field the grid lacks; item() then returns null, so cellText gives empty text and
// setCellText does nothing.
int TSetupFrm::columnOf(QTableWidget* grid, const QString& field) const
{
    return (grid == DBGrid1 ? m_bodyColumns : m_aspectColumns).indexOf(field);
}

QString TSetupFrm::cellText(QTableWidget* grid, int row, const QString& field) const
{
    const QTableWidgetItem* item = grid->item(row, columnOf(grid, field));
    return item ? item->text() : QString();
}

void TSetupFrm::setCellText(QTableWidget* grid, int row, const QString& field, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, columnOf(grid, field)))
        item->setText(text);
}

// Switch cells show their picture, colour cells a swatch of their colour.
void TSetupFrm::paintSwitchCells()
{
    // Switch text is made transparent rather than removed, since toggleSwitch, the refresh and
    // printing still read the 0 or 1 from it.
    m_filling = true;
    for (QTableWidget* grid : {DBGrid1, DBGrid2}) {
        const QStringList& columns = grid == DBGrid1 ? m_bodyColumns : m_aspectColumns;
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int c = 0; c < columns.size(); ++c) {
                QTableWidgetItem* item = grid->item(r, c);
                if (!item)
                    continue;
                if (isSwitchField(columns[c])) {
                    item->setIcon(switchPicture(item->text().trimmed() == QLatin1String("1")));
                    item->setForeground(Qt::transparent);
                } else if (columns[c] == QLatin1String("COLORSTR")) {
                    Colors::TColor colour = Colors::clWhite;
                    // Text that is not a colour shows a white cell.
                    item->setBackground(Colors::tryStringToColor(item->text().trimmed(), colour)
                                            ? QBrush(Colors::toQColor(colour))
                                            : QBrush(Qt::white));
                }
            }
        }
    }
    m_filling = false;
}

// Only user edits in the aspect grid reach past this test; a column or a row the row copy lacks is
// ignored.
void TSetupFrm::gridEdited(QTableWidgetItem* item)
{
    if (m_filling || item->tableWidget() != DBGrid2)
        return;
    const int f = m_aspects.fieldIndex(m_aspectColumns.value(item->column()));
    if (f < 0 || item->row() >= m_aspects.rows.size())
        return;
    const DbfTable::FieldDef field = m_aspects.fields[f];
    const TypedValue typed = takeTyped(field, item->text());
    if (!typed.error.isEmpty()) {
        // Refused where it was typed: the cell goes back to its last good value.
        Messages::warning(typed.error, this);
        m_filling = true;
        // The restored text comes from the row copy, which still holds the last accepted value.
        item->setText(shownValue(field, m_aspects.rows[item->row()].value(f)));
        m_filling = false;
        return;
    }
    // On success the row copy takes the stored form, and the cell shows it back with the comma:
    // "3.5" typed into a 2-decimal field reads "3,50".
    m_aspects.rows[item->row()][f] = typed.stored;
    m_filling = true;
    item->setText(shownValue(field, typed.stored));
    m_filling = false;
    paintSwitchCells();
}

// The ayanamsa group is shown only for the second zodiac choice.
void TSetupFrm::Rg1ZodiakClick() { Rg4Ai->setVisible(Choice(Rg1Zodiak) == 1); }

// Any value other than "1" becomes "1", and "1" becomes "0"; an empty cell is switched on. The row
// copy changes first, then the cell under m_filling, then the pictures, and the clicked cell is
// made current again.
void TSetupFrm::toggleSwitch(QTableWidget* grid, DbfRows& rows, int row, int column, const QString& field)
{
    const int f = rows.fieldIndex(field);
    if (f < 0 || row < 0 || row >= rows.rows.size())
        return;
    QString& v = rows.rows[row][f];
    v = v.trimmed() == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    m_filling = true;
    setCellText(grid, row, field, v);
    m_filling = false;
    paintSwitchCells();
    grid->setCurrentCell(row, column);
}

// Double clicks on the number or name columns do nothing.
void TSetupFrm::DBGrid1DblClick(int row, int column)
{
    const QString field = m_bodyColumns.value(column);
    if (field == QLatin1String("IN") || field == QLatin1String("OUT"))
        toggleSwitch(DBGrid1, m_bodies, row, column, field);
}

// Other columns are edited from the keyboard; the double click leaves them alone.
void TSetupFrm::DBGrid2DblClick(int row, int column)
{
    const QString field = m_aspectColumns.value(column);
    if (field == QLatin1String("COLORSTR"))
        DBGrid2EditButtonClick(row);
    else if (field == QLatin1String("CHK"))
        toggleSwitch(DBGrid2, m_aspects, row, column, field);
}

void TSetupFrm::DBGrid2EditButtonClick(int row)
{
    const int f = m_aspects.fieldIndex(QStringLiteral("COLORSTR"));
    if (f < 0 || row < 0 || row >= m_aspects.rows.size())
        return;
    // A stored value that is not a colour opens the dialog on black.
    Colors::TColor current = Colors::clBlack;
    Colors::tryStringToColor(m_aspects.rows[row][f], current);
    const QColor chosen = ChooseColour(Colors::toQColor(current));
    if (!chosen.isValid())
        return;  // cancelled: the record stays as it was
    // The colour is stored in colorToString's form, which can differ from the way it was typed
    // before.
    m_aspects.rows[row][f] = Colors::colorToString(Colors::fromQColor(chosen));
    m_filling = true;
    setCellText(DBGrid2, row, QStringLiteral("COLORSTR"), m_aspects.rows[row][f]);
    m_filling = false;
    paintSwitchCells();
}

// The whole grid is rebuilt, since fillGrid sets every row and column again; the new last row is
// selected.
void TSetupFrm::N2Click()
{
    m_aspects.rows << newAspectRow(m_aspects);
    fillGrid(DBGrid2, m_aspects, m_aspectColumns);
    DBGrid2->setCurrentCell(DBGrid2->rowCount() - 1, 0);
}

// Switch cells have no editable flag, so this does nothing on them.
void TSetupFrm::N1Click()
{
    if (QTableWidgetItem* item = DBGrid2->currentItem())
        if (item->flags() & Qt::ItemIsEditable)
            DBGrid2->editItem(item);
}

// The selection moves to the same row index, or to the new last row; once the table is empty it
// goes to row -1.
void TSetupFrm::N3Click()
{
    const int row = DBGrid2->currentRow();
    if (row < 0 || row >= m_aspects.rows.size())
        return;
    m_aspects.rows.removeAt(row);
    fillGrid(DBGrid2, m_aspects, m_aspectColumns);
    DBGrid2->setCurrentCell(std::min(row, DBGrid2->rowCount() - 1), 0);
}

void TSetupFrm::PrintClick()
{
    QPrinter printer;
    // The aspect table has twenty columns: across a landscape page they stay readable.
    printer.setPageOrientation(QPageLayout::Landscape);
    // The dialog can still change the orientation set above.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintTables(printer);
}

// Titles come from the tab labels and hidden columns are skipped. A flag cell becomes picture 0
// (on) or 2 (off), a colour cell becomes a swatch (white when its text is not a colour), and every
// other cell becomes text.
QList<TSetupFrm::PrintedTable> TSetupFrm::PrintedTables() const
{
    QList<PrintedTable> tables;
    for (QTableWidget* grid : {DBGrid1, DBGrid2}) {
        PrintedTable t;
        t.title = PageControl1->tabText(PageControl1->indexOf(grid));
        // Grid column c and fields[c] refer to the same field, because fillGrid built the columns
        // from this same list.
        const QStringList& fields = grid == DBGrid1 ? m_bodyColumns : m_aspectColumns;
        QList<int> columns;
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            columns << c;
            const QTableWidgetItem* title = grid->horizontalHeaderItem(c);
            t.headers << (title ? title->text() : fields.value(c));
        }
        for (int r = 0; r < grid->rowCount(); ++r) {
            QList<PrintedCell> row;
            for (int c : columns) {
                const QTableWidgetItem* item = grid->item(r, c);
                const QString text = item ? item->text().trimmed() : QString();
                PrintedCell cell;
                if (isSwitchField(fields.value(c))) {
                    cell.picture = text == QLatin1String("1") ? 0 : 2;
                } else if (fields.value(c) == QLatin1String("COLORSTR")) {
                    Colors::TColor colour = Colors::clWhite;
                    cell.swatch = Colors::tryStringToColor(text, colour) ? Colors::toQColor(colour) : QColor(Qt::white);
                } else {
                    cell.text = text;
                }
                row << cell;
            }
            t.rows << row;
        }
        tables << t;
    }
    return tables;
}

// Tries font sizes from 10 points down to 3 in quarter-point steps and keeps the first whose
// natural widths fit `width`; if none fits, the 3-point layout is kept and squeezed. Each column
// is as wide as its widest header or cell, plus padding on both sides.
TSetupFrm::PrintedLayout TSetupFrm::LayOutTable(const PrintedTable& table, const QPaintDevice& device, int width)
{
    PrintedLayout layout;
    layout.font = QFont(QStringLiteral("DejaVu Sans"));
    QList<double> natural;
    double sum = 0;
    for (double points = 10; points >= 3; points -= 0.25) {
        layout.font.setPointSizeF(points);
        const QFontMetricsF m(layout.font, &device);
        // Padding is 30 % of the line height, and the row height is the line plus this padding.
        layout.padding = int(std::ceil(m.height() * 0.3));
        layout.rowHeight = int(std::ceil(m.height())) + layout.padding;
        natural.clear();
        for (int c = 0; c < table.headers.size(); ++c) {
            double w = m.horizontalAdvance(table.headers[c]);
            for (const QList<PrintedCell>& row : table.rows) {
                const PrintedCell& cell = row.value(c);
                // A picture column is at least one row height wide, a swatch column two.
                if (cell.picture >= 0)
                    w = std::max(w, double(layout.rowHeight));
                else if (cell.swatch.isValid())
                    w = std::max(w, 2.0 * layout.rowHeight);
                else
                    w = std::max(w, m.horizontalAdvance(cell.text));
            }
            natural << std::ceil(w) + 2 * layout.padding;
        }
        sum = std::accumulate(natural.cbegin(), natural.cend(), 0.0);
        if (sum <= width)
            break;
    }
    // The room left over is shared in proportion, so that the table spans the page.
    layout.widths.clear();
    int given = 0;
    for (int c = 0; c < natural.size(); ++c) {
        // Each column gets its share of the page, rounded down, and the last takes what is left,
        // so the widths add up to exactly `width`. Naturals 100, 200 and 100 on a width of 800
        // give 200, 400 and the rest, 200.
        const int w = c + 1 < natural.size() ? int(natural[c] * width / std::max(1.0, sum)) : width - given;
        layout.widths << w;
        given += w;
    }
    return layout;
}

// y is the pen's vertical position in device pixels on the current page.
void TSetupFrm::PrintTables(QPagedPaintDevice& device) const
{
    QPainter p(&device);
    const int width = device.width();
    const int height = device.height();
    int y = 0;
    bool first = true;
    for (const PrintedTable& table : PrintedTables()) {
        const PrintedLayout layout = LayOutTable(table, device, width);
        QFont titleFont = layout.font;
        titleFont.setBold(true);
        titleFont.setPointSizeF(layout.font.pointSizeF() * 1.3);
        const int titleHeight = int(std::ceil(QFontMetricsF(titleFont, &device).height())) + layout.padding;
        if (!first) {
            // A gap of one row separates a table from the one before it.
            y += layout.rowHeight;
            // A table that a page holds whole starts on a new page rather than be split.
            const int whole = titleHeight + int(table.rows.size() + 1) * layout.rowHeight;
            // A new page is started when the title, the header and two rows would not fit. Height
            // 1000, y 700, title 40, row 30 and 10 rows give whole = 370: it fits a page but not
            // the 300 pixels left, so the table starts on the next page.
            if (y + titleHeight + 3 * layout.rowHeight > height || (whole <= height && y + whole > height)) {
                device.newPage();
                y = 0;
            }
        }
        first = false;
        p.setFont(titleFont);
        p.setPen(Qt::black);
        p.drawText(QRect(0, y, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, table.title);
        y += titleHeight;
        // The border grows with the padding, at least one pixel.
        const int pen = std::max(1, layout.padding / 6);
        // Each cell is filled first, then its content is drawn, then its border, which goes on
        // top; y moves down one row at the end.
        auto drawRow = [&](const QList<PrintedCell>& cells, bool header) {
            int x = 0;
            for (int c = 0; c < layout.widths.size(); ++c) {
                const QRect cell(x, y, layout.widths[c], layout.rowHeight);
                // The header row is drawn as text cells made from the column titles.
                const PrintedCell content = header ? PrintedCell{table.headers.value(c), -1, QColor()} : cells.value(c);
                p.setPen(Qt::NoPen);
                p.setBrush(header ? QColor(230, 230, 230) : QColor(Qt::white));
                p.drawRect(cell);
                if (content.swatch.isValid()) {
                    p.setBrush(content.swatch);
                    p.setPen(QPen(Qt::black, pen));
                    p.drawRect(cell.adjusted(layout.padding, layout.padding / 2, -layout.padding, -layout.padding / 2));
                } else if (content.picture >= 0) {
                    const int side = layout.rowHeight - layout.padding;
                    const QRect icon(cell.center().x() - side / 2, cell.top() + layout.padding / 2, side, side);
                    // The picture is rendered at 64 pixels and scaled into the icon square, so it
                    // is not blurred at printer resolution.
                    p.drawPixmap(icon, switchPicture(content.picture == 0).pixmap(64, 64));
                } else {
                    p.setPen(Qt::black);
                    p.drawText(cell.adjusted(layout.padding, 0, -layout.padding, 0),
                               Qt::AlignVCenter | Qt::TextSingleLine | (header ? Qt::AlignHCenter : Qt::AlignLeft),
                               content.text);
                }
                p.setPen(QPen(Qt::black, pen));
                p.setBrush(Qt::NoBrush);
                p.drawRect(cell);
                x += layout.widths[c];
            }
            y += layout.rowHeight;
        };
        p.setFont(layout.font);
        drawRow({}, true);
        for (const QList<PrintedCell>& row : table.rows) {
            // A table can break across pages; its header is drawn again at the top of each new
            // page.
            if (y + layout.rowHeight > height) {
                device.newPage();
                y = 0;
                drawRow({}, true);
            }
            drawRow(row, false);
        }
    }
}

void TSetupFrm::BitBtn1Click()
{
    // The tables first: a table that cannot be written leaves the switches as they were too.
    if (DMFrm) {
        // Both tables are closed before their files are written, and pointed again at their files
        // after the writes.
        DMFrm->HDS1.close();
        DMFrm->aspectclr.close();
    }
    // Each table is compared with the file as it stands now; one whose rows are unchanged is not
    // written.
    const DbfRows bodiesBefore = ReadDbfRows(Folders::requireFile(AspectTableName));
    if (bodiesBefore.rows != m_bodies.rows)
        WriteDbfRows(Folders::userPath(AspectTableName), m_bodies);
    const DbfRows aspectsBefore = ReadDbfRows(Folders::requireFile(AspectLineTableName));
    if (aspectsBefore.rows != m_aspects.rows)
        WriteDbfRows(Folders::userPath(AspectLineTableName), m_aspects);
    if (DMFrm) {
        DMFrm->HDS1.setPath(Folders::findFile(AspectTableName));
        DMFrm->aspectclr.setPath(Folders::findFile(AspectLineTableName));
    }

    // The four choices are written after the tables, in the order the groups appear.
    write(kZodiac, Choice(Rg1Zodiak));
    write(kAyanamsa, Choice(Rg4Ai));
    write(kWheel, Choice(RGWheel));
    write(kAspect, Choice(RGAspect));
    // Called after the four keys are written and before the dialog closes.
    calc::ShowZodiacCaption();
    accept();
}
