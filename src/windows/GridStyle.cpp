#include "GridStyle.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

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

void SetCell(QTableWidget* grid, int row, int column, const QString& text)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
    if (row == 0 || column == 0) {
        item->setBackground(QColor(212, 208, 200));
        item->setFlags(Qt::ItemIsEnabled);
    }
}

}  // namespace GridStyle
