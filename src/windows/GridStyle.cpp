/*
 * Builds the read-only table dialogs. MakeGrid makes the headerless, non-editable table with its
 * colours and font, and MakeTitle makes the caption. LayOut stacks the caption, the grid and a
 * centred OK button. SetCell fills the cells and greys the first row and column as headings.
 * FitColumns, run once the cells are filled, widens the columns to their texts and grows the
 * dialog by the same amount.
 */
#include "GridStyle.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLabel>
#include <QTableWidget>

#include <algorithm>

namespace GridStyle {

QTableWidget* MakeGrid(QWidget* parent, int rows, int columns, int columnWidth, int rowHeight)
{
    auto* grid = new QTableWidget(rows, columns, parent);
    grid->setObjectName(QStringLiteral("MGrid"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(columnWidth);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // One line per cell: a long title is widened for (FitColumns), never wrapped out of sight.
    grid->setWordWrap(false);
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, QColor(242, 239, 227));
    pal.setColor(QPalette::Text, Qt::black);
    grid->setPalette(pal);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    grid->setFont(f);
    return grid;
}

QLabel* MakeTitle(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Label1"));
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(19);
    label->setFont(f);
    return label;
}

QPushButton* LayOut(QWidget* dialog, QLabel* title, QTableWidget* grid)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    // Only a QDialog is closed by the button; for any other widget the button is left unconnected.
    if (auto* d = qobject_cast<QDialog*>(dialog))
        QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(title);
    // Stretch factor 1: the grid takes all the extra height, the title and button row keep theirs.
    layout->addWidget(grid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addStretch();
    layout->addLayout(bottom);
    return ok;
}

void SetCell(QTableWidget* grid, int row, int column, const QString& text)
{
    QTableWidgetItem* item = grid->item(row, column);
    // Cells are created on first use, so a grid can be filled in any order.
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
    if (row == 0 || column == 0) {
        item->setBackground(QColor(212, 208, 200));
        // Only enabled: heading cells cannot be selected, unlike the body cells.
        item->setFlags(Qt::ItemIsEnabled);
    }
}

namespace {
// The cell's text margins and grid line.
constexpr int kCellPadding = 10;
}  // namespace

void FitColumns(QTableWidget* grid, QWidget* dialog)
{
    QHeaderView* header = grid->horizontalHeader();
    int grown = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        int need = 0;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (const QTableWidgetItem* item = grid->item(r, c))
                need = std::max(need, grid->fontMetrics().horizontalAdvance(item->text()) + kCellPadding);
        // Columns only grow, never shrink: a column 64 wide whose widest text needs 90 is set to
        // 90, and grown rises by 26.
        if (need > header->sectionSize(c)) {
            grown += need - header->sectionSize(c);
            header->resizeSection(c, need);
        }
    }
    // The dialog widens by the columns' total growth, so the wider grid still fits; a null dialog
    // is left alone.
    if (grown > 0 && dialog)
        dialog->resize(dialog->width() + grown, dialog->height());
}

}  // namespace GridStyle
