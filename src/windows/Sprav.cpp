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
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

TSpravFrm* SpravFrm = nullptr;

namespace {
// The text of a record in a column of the grid: country, city, longitude, latitude.
QString columnText(const Sprav::CityRecord& r, int column)
{
    switch (column) {
    case 0: return r.country;
    case 1: return r.city;
    case 2: return r.lon;
    default: return r.lat;
    }
}
}  // namespace

// The grid's rows: the records that pass the atlas filter.
class CityTableModel : public QAbstractTableModel {
public:
    explicit CityTableModel(const Sprav::CityAtlas& atlas, QObject* parent) : QAbstractTableModel(parent), m_atlas(atlas) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_atlas.Visible().size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_atlas.Visible().size())
            return {};
        const Sprav::CityRecord& r = m_atlas.Record(m_atlas.Visible().at(index.row()));
        return columnText(r, index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return {};
        static const char16_t* titles[] = {u"Страна", u"Город", u"Долгота", u"Широта"};
        return section >= 0 && section < 4 ? QString::fromUtf16(titles[section]) : QString();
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
    DBGrid1 = new QTableView(this);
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
}

void TSpravFrm::MeasureColumns()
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
    m_columnWidths = m_titleWidths;
    // A text is no wider than its length times the widest character the column holds, so
    // the texts of the rows shown are measured longest first, until no shorter one can be wider.
    for (int c = 0; c < m_columnWidths.size(); ++c) {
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
            if (t.size() * widestChar + cellMargin <= m_columnWidths[c])
                break;
            m_columnWidths[c] = std::max(m_columnWidths[c], cells.horizontalAdvance(t) + cellMargin);
        }
    }
}

void TSpravFrm::FitColumns()
{
    // Every column in view at the grid's size: the coordinates always whole, the names sharing
    // the rest in the measure of their texts, each at least as wide as its title. A name
    // longer than its column ends in an ellipsis.
    QVector<int> widths = m_columnWidths;
    if (widths.size() != 4 || m_titleWidths.size() != 4)
        return;
    const QSize viewport = DBGrid1->maximumViewportSize();
    int room = viewport.width();
    if (m_model->rowCount() * DBGrid1->verticalHeader()->defaultSectionSize() > viewport.height())
        room -= DBGrid1->verticalScrollBar()->sizeHint().width();
    const int names = widths[0] + widths[1];
    const int left = room - widths[2] - widths[3];
    if (names > left && names > 0) {
        widths[0] = std::max(m_titleWidths[0], int(qint64(left) * widths[0] / names));
        widths[1] = std::max(m_titleWidths[1], left - widths[0]);
    }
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
    m_model->reset();
    // A reset gives every column the default width again.
    MeasureColumns();
    FitColumns();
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
