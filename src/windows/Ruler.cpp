#include "Ruler.h"

#include "ErrorGuard.h"
#include "GridStyle.h"
#include "Messages.h"
#include "Progress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TRulerFrm* RulerFrm = nullptr;

TRulerFrm::TRulerFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Управители куспидов домов  (test mode)"));
    resize(916, 617);
    MGrid = new QTableWidget(13, 8, this);
    MGrid->setObjectName(QStringLiteral("MGrid"));
    MGrid->horizontalHeader()->hide();
    MGrid->verticalHeader()->hide();
    MGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    MGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    MGrid->setWordWrap(false);
    for (int c = 0; c < 7; ++c)
        MGrid->setColumnWidth(c, 88);
    MGrid->setColumnWidth(7, 274);
    for (int r = 0; r < 13; ++r)
        MGrid->setRowHeight(r, r == 1 ? 25 : 24);
    QPalette pal = MGrid->palette();
    pal.setColor(QPalette::Base, QColor(242, 239, 227));
    pal.setColor(QPalette::Text, Qt::black);
    MGrid->setPalette(pal);
    QFont gf = MGrid->font();
    gf.setPixelSize(13);
    MGrid->setFont(gf);

    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mf(QStringLiteral("DejaVu Serif"));
    mf.setPixelSize(16);
    Memo2->setFont(mf);
    QPalette mp = Memo2->palette();
    mp.setColor(QPalette::Base, QColor(225, 215, 193));
    Memo2->setPalette(mp);
    Memo1 = new QPlainTextEdit(this);
    Memo1->hide();

    Button1 = new QPushButton(QStringLiteral("Управители"), this);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Справка"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MGrid, 3);
    layout->addWidget(Memo2, 2);
    layout->addLayout(buttons);

    connect(MGrid, &QTableWidget::cellClicked, this, [this] { RunCommand([this] { PlanetClick(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { PlanetClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        Messages::info(QStringLiteral("Для получения описания выберите планету в доме и кликните по ней левой клавишей мышки!"),
                       this);
    });
}

TRulerFrm::~TRulerFrm()
{
    if (RulerFrm == this)
        RulerFrm = nullptr;
}

void TRulerFrm::Fill(const RulerTable::Table& table)
{
    m_table = table;
    auto put = [this](int r, int c, const QString& text) { MGrid->setItem(r, c, new QTableWidgetItem(text)); };
    for (int c = 0; c < 8; ++c)
        put(0, c, RulerTable::Headers[c]);
    for (int h = 1; h <= 12; ++h) {
        const RulerTable::Row& row = table.rows[std::size_t(h - 1)];
        const QString cells[8] = {row.house,  row.cusp,   row.modern,    row.classical,
                                  row.exalted, row.fall, row.detriment, row.bodies};
        for (int c = 0; c < 8; ++c)
            put(h, c, cells[c]);
    }
    Memo1->setPlainText(table.workLines.join(QLatin1Char('\n')));
    GridStyle::FitColumns(MGrid, this);
}

void TRulerFrm::PlanetClick()
{
    const int row = MGrid->currentRow();
    if (row >= 1 && row <= 12 && RulerTable::HasBodies(m_table.rows[std::size_t(row - 1)])) {
        DescrRulerHouse();
        return;
    }
    Messages::info(QStringLiteral("В выбранном доме нет планет! "), this);
}

int TRulerFrm::DescrRulerHouse()
{
    QCoreApplication::processEvents();
    const int house = MGrid->currentRow();
    if (house < 1 || house > 12)
        return 0;
    ProgressRunGuard guard;
    Memo2->clear();
    const QStringList lines = RulerTable::Describe(m_table, house, [](int step, int count, const QString& descr) {
        TProgressFrm::Execute(step, count, QStringLiteral(" Информация"), descr);
    });
    Memo2->setPlainText(lines.join(QLatin1Char('\n')));
    return 0;
}
