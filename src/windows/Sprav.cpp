#include "Sprav.h"

#include "Folders.h"
#include "Messages.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

TSpravFrm* SpravFrm = nullptr;

namespace {
// The grid's columns: country, city, longitude, latitude, and the region that tells cities of
// one name apart.
enum Column { CountryColumn, CityColumn, LonColumn, LatColumn, RegionColumn, ColumnCount };
constexpr int NameColumns[] = {CountryColumn, CityColumn, RegionColumn};

QString columnText(const Sprav::CityRecord& r, int column)
{
    switch (column) {
    case CountryColumn: return r.country;
    case CityColumn: return r.city;
    case LonColumn: return r.lon;
    case LatColumn: return r.lat;
    default: return r.region;
    }
}

// The city table: while it has the focus, its frame is drawn as that of a field with the focus.
class CityGrid : public QTableView {
public:
    using QTableView::QTableView;

protected:
    bool event(QEvent* e) override
    {
        const bool done = QTableView::event(e);
        if (e->type() == QEvent::Paint && hasFocus()) {
            QPainter p(this);
            QStyleOptionFrame frame;
            frame.initFrom(this);
            frame.rect = frameRect();
            frame.lineWidth = frameWidth();
            frame.midLineWidth = 0;
            frame.state |= QStyle::State_Sunken | QStyle::State_HasFocus;
            // The frame ring only: the cells, header and scroll bars lie on top of it.
            p.fillRect(frame.rect, palette().window());
            style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &p, this);
        }
        return done;
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QTableView::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QTableView::focusOutEvent(e);
        update();
    }
};
}  // namespace

// The grid's rows: the records that pass the atlas filter.
class CityTableModel : public QAbstractTableModel {
public:
    explicit CityTableModel(const Sprav::CityAtlas& atlas, QObject* parent) : QAbstractTableModel(parent), m_atlas(atlas) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_atlas.Visible().size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_atlas.Visible().size())
            return {};
        const Sprav::CityRecord& r = m_atlas.Record(m_atlas.Visible().at(index.row()));
        if (role == Qt::DisplayRole)
            return columnText(r, index.column());
        if (role == Qt::ToolTipRole && index.column() == CityColumn)
            return Sprav::CityHint(r);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return {};
        static const char16_t* titles[] = {u"Страна", u"Город", u"Долгота", u"Широта", u"Регион"};
        return section >= 0 && section < ColumnCount ? QString::fromUtf16(titles[section]) : QString();
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const Sprav::CityAtlas& m_atlas;
};

TSpravFrm::TSpravFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SpravFrm"));
    setWindowTitle(QStringLiteral("Справочник городов"));
    setFixedSize(570, 438);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    setFont(f);

    auto* layout = new QVBoxLayout(this);
    DBGrid1 = new CityGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new CityTableModel(m_atlas, this);
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The columns fill the grid: the last takes the room the others leave.
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the grid for the next control; the arrows move the row.
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBGrid1, 1);

    auto* bottom = new QHBoxLayout;
    auto* countryBox = new QVBoxLayout;
    countryBox->addWidget(new QLabel(QStringLiteral("Страна"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMinimumWidth(170);
    countryBox->addWidget(ComboBox1);
    bottom->addLayout(countryBox);
    auto* cityBox = new QVBoxLayout;
    cityBox->addWidget(new QLabel(QStringLiteral("Город"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Wide enough for a long city name, such as «Санкт-Петербург», shown whole.
    {
        QStyleOptionFrame frame;
        frame.initFrom(Edit1);
        frame.lineWidth = Edit1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, Edit1);
        frame.state |= QStyle::State_Sunken;
        const QMargins margins = Edit1->textMargins();
        // The edit's own margin of 2 pixels on each side, and a blank's room for the cursor.
        const QFontMetrics fm = Edit1->fontMetrics();
        const int text = fm.horizontalAdvance(QStringLiteral("Санкт-Петербург")) + 2 * 2 + margins.left() +
                         margins.right() + fm.horizontalAdvance(QLatin1Char(' '));
        Edit1->setMinimumWidth(
            Edit1->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(text, Edit1->sizeHint().height()), Edit1).width());
    }
    cityBox->addWidget(Edit1);
    bottom->addLayout(cityBox);
    Button1 = new QPushButton(QStringLiteral("Поиск"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    bottom->addWidget(Button1, 0, Qt::AlignBottom);
    bottom->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("Отмена"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    bottom->addWidget(BitBtn1, 0, Qt::AlignBottom);
    bottom->addWidget(BitBtn2, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    // Tab goes round the search fields, the table and the buttons.
    setTabOrder(ComboBox1, Edit1);
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, DBGrid1);
    setTabOrder(DBGrid1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] {
        if (!m_filling)
            ComboBox1Change();
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // A column the user widens or narrows keeps that width; the last one fills the rest.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (!m_settingWidths && column >= 0 && column < m_keptWidths.size() && column != ColumnCount - 1)
            m_keptWidths[column] = size;
    });
}

TSpravFrm::~TSpravFrm()
{
    if (SpravFrm == this)
        SpravFrm = nullptr;
}

void TSpravFrm::FormShow()
{
    m_atlas.Load(Folders::findFile(Sprav::MasterFileName));
    const QStringList countries = Sprav::LoadCountryList(Folders::findFile(Sprav::CountryListFileName));
    m_filling = true;
    ComboBox1->clear();
    ComboBox1->addItems(countries);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    m_filling = false;
    Refresh();
    // The widths of the opening, from every city of the table; searches keep them.
    m_openingWidths = m_shownWidths;
    FitColumns();
}

QVector<int> TSpravFrm::MeasureColumns()
{
    // The cell and header margins of the style, as the grid lays its texts out, and the grid
    // line that each cell gives up.
    const int grid = DBGrid1->showGrid() ? 1 : 0;
    const int cellMargin =
        2 * (DBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DBGrid1) + 1) + grid + 1;
    const int titleMargin = 2 * DBGrid1->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, DBGrid1) + grid + 1;
    const QFontMetrics cells(DBGrid1->font());
    const QFontMetrics titles(DBGrid1->horizontalHeader()->font());
    const QVector<int>& shown = m_atlas.Visible();
    m_titleWidths.fill(0, m_model->columnCount());
    for (int c = 0; c < m_titleWidths.size(); ++c)
        m_titleWidths[c] = titles.horizontalAdvance(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) +
                           titleMargin;
    QVector<int> widths = m_titleWidths;
    // A text is no wider than its length times the widest character the column holds, so
    // the texts of the rows shown are measured longest first, until no shorter one can be wider.
    for (int c = 0; c < widths.size(); ++c) {
        QStringList texts;
        texts.reserve(shown.size());
        for (int i : shown)
            texts << columnText(m_atlas.Record(i), c);
        std::vector<bool> seen(0x10000, false);
        int widestChar = 0;
        for (const QString& t : texts)
            for (const QChar ch : t)
                if (!seen[ch.unicode()]) {
                    seen[ch.unicode()] = true;
                    widestChar = std::max(widestChar, cells.horizontalAdvance(ch));
                }
        std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        for (const QString& t : texts) {
            if (t.size() * widestChar + cellMargin <= widths[c])
                break;
            widths[c] = std::max(widths[c], cells.horizontalAdvance(t) + cellMargin);
        }
    }
    return widths;
}

void TSpravFrm::FitColumns()
{
    // Every column in view at the grid's size: the coordinates always whole, the names sharing
    // the rest in the measure of their texts at the opening, each at least as wide as its
    // title; the region, last, takes what the others leave. A name longer than its column ends
    // in an ellipsis.
    QVector<int> widths = m_openingWidths;
    if (widths.size() != ColumnCount || m_titleWidths.size() != ColumnCount)
        return;
    const int room = GridRoom();
    int names = 0;
    for (int c : NameColumns)
        names += widths[c];
    const int left = room - widths[LonColumn] - widths[LatColumn];
    if (names > left && names > 0) {
        widths[CountryColumn] = std::max(m_titleWidths[CountryColumn], int(qint64(left) * widths[CountryColumn] / names));
        widths[CityColumn] = std::max(m_titleWidths[CityColumn], int(qint64(left) * widths[CityColumn] / names));
    }
    m_keptWidths = widths;
    SetColumnWidths();
}

int TSpravFrm::GridRoom() const
{
    const QSize viewport = DBGrid1->maximumViewportSize();
    int room = viewport.width();
    if (m_model->rowCount() * DBGrid1->verticalHeader()->defaultSectionSize() > viewport.height())
        room -= DBGrid1->verticalScrollBar()->sizeHint().width();
    return room;
}

void TSpravFrm::SetColumnWidths()
{
    // A name of the rows shown that its column would cut takes the room that the other name
    // columns do not need for their own texts: the columns keep their sum and fill the grid.
    QVector<int> widths = m_keptWidths;
    const QVector<int>& need = m_shownWidths;
    if (widths.size() != ColumnCount || need.size() != ColumnCount)
        return;
    int others = 0;
    for (int c = 0; c < RegionColumn; ++c)
        others += widths[c];
    widths[RegionColumn] = std::max(m_titleWidths[RegionColumn], GridRoom() - others);
    for (int c : NameColumns)
        for (int o : NameColumns) {
            if (widths[c] >= need[c])
                break;
            const int spare = widths[o] - need[o];
            if (o != c && spare > 0) {
                const int take = std::min(spare, need[c] - widths[c]);
                widths[o] -= take;
                widths[c] += take;
            }
        }
    const QScopedValueRollback setting(m_settingWidths, true);
    for (int c = 0; c < widths.size(); ++c)
        DBGrid1->setColumnWidth(c, widths[c]);
}

void TSpravFrm::ComboBox1Change()
{
    m_atlas.FilterByCountry(ComboBox1->currentText());
    Refresh();
}

void TSpravFrm::Button1Click()
{
    m_atlas.Search(Edit1->text(), ComboBox1->currentText());
    Refresh();
    // A search that finds nothing says so; the texts stay, to be corrected.
    const QString none = Sprav::NoCityFoundText(Edit1->text(), ComboBox1->currentText());
    if (m_atlas.Visible().isEmpty() && !none.isEmpty()) {
        Messages::warning(none, this);
        QWidget* field = Edit1->text().trimmed().isEmpty() ? static_cast<QWidget*>(ComboBox1) : Edit1;
        field->setFocus();
    }
}

void TSpravFrm::DBGrid1DblClick() { BitBtn1->click(); }

void TSpravFrm::BitBtn1Click()
{
    if (!CurrentRecord()) {
        if (m_atlas.Visible().isEmpty()) {
            Messages::warning(QStringLiteral("Ни один город не показан: измените страну или город поиска"), this);
            return;
        }
        DBGrid1->selectRow(0);
    }
    accept();
}

void TSpravFrm::Refresh()
{
    {
        // A reset gives every column the default width again.
        const QScopedValueRollback setting(m_settingWidths, true);
        m_model->reset();
    }
    m_shownWidths = MeasureColumns();
    SetColumnWidths();
    SelectFirstRow();
}

void TSpravFrm::SelectFirstRow()
{
    // The first row shown is the current one, drawn selected: OK takes the row the user sees.
    DBGrid1->clearSelection();
    if (m_model->rowCount() > 0) {
        DBGrid1->setCurrentIndex(m_model->index(0, 0));
        DBGrid1->selectRow(0);
        DBGrid1->scrollToTop();
    } else {
        DBGrid1->setCurrentIndex(QModelIndex());
    }
}

bool TSpravFrm::eventFilter(QObject* watched, QEvent* event)
{
    // The columns fit the grid as it is laid out.
    if (watched == DBGrid1 && event->type() == QEvent::Resize)
        FitColumns();
    // Enter on a row of the grid takes it, as OK does.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BitBtn1->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<Sprav::CityRecord> TSpravFrm::CurrentRecord() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    const QVector<int>& visible = m_atlas.Visible();
    if (!current.isValid() || current.row() < 0 || current.row() >= visible.size() ||
        !DBGrid1->selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return std::nullopt;
    return m_atlas.Record(visible.at(current.row()));
}
